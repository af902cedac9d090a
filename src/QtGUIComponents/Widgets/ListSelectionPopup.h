#pragma once

#include "QtGUIComponents/Widgets/HelpLinkedObject.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class cListboxWidget;
class cListSelectionWidgetParent;
class cStyledPanel;

// The open state of a list selection widget: a panel centred on the hosting form that shows
// the widget's list box, on the form's local layer 13 over a blocking backdrop. A tap on an
// item or a press on the backdrop beside the panel closes it. GUI thread only.
class cListSelectionPopup : public QWidget, public cHelpLinkedObject
{
    Q_OBJECT
public:
    // parent is required: its size places the popup. The list box moves into the popup's panel.
    cListSelectionPopup(cListSelectionWidgetParent* parent, QWidget* parentWidget, cListboxWidget* listbox);
    ~cListSelectionPopup() override = default;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void Open();
    void Close();
    void SetListWidth(int width);
    void UpdatePanelGeometry();
    // A host went away first; when it is this popup's, the popup neither opens nor closes any more.
    void ParentDestroyed(cListSelectionWidgetParent* parent);

    bool IsOpen() const { return mOpen; }
    // In the host's coordinates.
    QRect GetRect() const { return mRect; }
    int GetListWidth() const { return mListWidth; }
    int GetMaxHeight() const { return mMaxHeight; }
    cStyledPanel* GetPanel() const { return mPanel; }

signals:
    void DisplayStateChanged(bool Visible);

public slots:
    // A press on the backdrop, in the host's coordinates.
    void ExternalCloseRequest(QPoint Point);
    void SelectionMade();
    void ListModified();

private:
    bool mOpen = false;
    bool mGeometryPending = true;
    cListSelectionWidgetParent* mParent;
    cListboxWidget* mListbox;
    cStyledPanel* mPanel = nullptr;
    QRect mRect;
    int mListWidth;
    int mParentHeight = 0;
    int mParentWidth = 0;
    int mMaxHeight = 0;
};
