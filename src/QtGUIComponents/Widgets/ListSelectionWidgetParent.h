#pragma once

#include "QtGUIComponents/Widgets/LayeredParent.h"

#include <QList>

class cListSelectionWidget;

// A host of list selection widgets: it places their popups on its local layer and keeps the
// widgets registered with it, so that it can close their popups when it hides. The list
// holds plain pointers: a widget takes itself out when destroyed, and a host destroyed first
// tells its widgets to forget it. GUI thread only.
class cListSelectionWidgetParent : public cLayeredParent
{
public:
    cListSelectionWidgetParent() = default;
    cListSelectionWidgetParent(const cListSelectionWidgetParent&) = delete;
    cListSelectionWidgetParent& operator=(const cListSelectionWidgetParent&) = delete;
    ~cListSelectionWidgetParent() override;

    // Appends the widget unless it is listed already.
    void AddListSelectionWidget(cListSelectionWidget* widget);
    // Removes every occurrence of the widget.
    void RemoveListSelectionWidget(cListSelectionWidget* widget);
    const QList<cListSelectionWidget*>& GetListSelectionWidgets() const { return mListSelectionWidgets; }
    // Closes the open popup of every registered widget, in list order.
    void CloseListSelectionPopups();

private:
    QList<cListSelectionWidget*> mListSelectionWidgets;
};
