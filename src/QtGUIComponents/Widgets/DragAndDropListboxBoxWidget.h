#pragma once

#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"

// The inner box of a drag-and-drop list: it can paint the row a drop would overwrite.
class cDragAndDropListboxBoxWidget : public cListboxBoxWidget
{
    Q_OBJECT
public:
    explicit cDragAndDropListboxBoxWidget(cListboxWidget* owner);
    ~cDragAndDropListboxBoxWidget() override = default;

    void RebuildPixmaps() override;
    const QPixmap* GetItemBackground(int index, cAbstractListItem* item, bool& selected, bool& touched,
                                     bool& inactive) override;

    const QPixmap& GetOverwriteItemPixmap() const { return mOverwriteItemPixmap; }

private:
    QPixmap mOverwriteItemPixmap;
};
