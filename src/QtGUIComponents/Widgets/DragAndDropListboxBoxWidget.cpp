#include "QtGUIComponents/Widgets/DragAndDropListboxBoxWidget.h"

#include "QtGUIComponents/Widgets/DragAndDropListboxWidget.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"

cDragAndDropListboxBoxWidget::cDragAndDropListboxBoxWidget(cListboxWidget* owner) : cListboxBoxWidget(owner)
{
}

void cDragAndDropListboxBoxWidget::RebuildPixmaps()
{
    cListboxBoxWidget::RebuildPixmaps();
    const QSize size = mDefaultItemPixmap.size();
    // A box not laid out yet has no rows to draw.
    if (size.isEmpty())
        mOverwriteItemPixmap = QPixmap();
    else
        mOverwriteItemPixmap = cGraphicsFactory::Instance()->GetListboxItem(size, QStringLiteral("OVERWRITE"));
}

const QPixmap* cDragAndDropListboxBoxWidget::GetItemBackground(int index, cAbstractListItem* item, bool& selected,
                                                               bool& touched, bool& inactive)
{
    const cDragAndDropListboxWidget* list = qobject_cast<const cDragAndDropListboxWidget*>(mListboxWidget);
    if (list != nullptr && list->mDropMode == 1 && list->GetDropIndicatorIndex() == index)
    {
        selected = true;
        touched = false;
        inactive = false;
        return &mOverwriteItemPixmap;
    }
    return cListboxBoxWidget::GetItemBackground(index, item, selected, touched, inactive);
}
