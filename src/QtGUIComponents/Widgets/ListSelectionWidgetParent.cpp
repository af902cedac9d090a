#include "QtGUIComponents/Widgets/ListSelectionWidgetParent.h"

#include "QtGUIComponents/Widgets/ListSelectionWidget.h"

cListSelectionWidgetParent::~cListSelectionWidgetParent()
{
    // A form's widgets are its children and outlive this part of it: they must not call back.
    const QList<cListSelectionWidget*> widgets = mListSelectionWidgets;
    mListSelectionWidgets.clear();
    for (cListSelectionWidget* widget : widgets)
        widget->ListSelectionParentDestroyed(this);
}

void cListSelectionWidgetParent::AddListSelectionWidget(cListSelectionWidget* widget)
{
    if (widget == nullptr || mListSelectionWidgets.contains(widget))
        return;
    mListSelectionWidgets.append(widget);
    widget->RegisteredWith(this);
}

void cListSelectionWidgetParent::RemoveListSelectionWidget(cListSelectionWidget* widget)
{
    if (mListSelectionWidgets.removeAll(widget) > 0)
        widget->UnregisteredFrom(this);
}

void cListSelectionWidgetParent::CloseListSelectionPopups()
{
    // A popup that closes may make its form change the list; walk a copy.
    const QList<cListSelectionWidget*> widgets = mListSelectionWidgets;
    for (cListSelectionWidget* widget : widgets)
    {
        if (mListSelectionWidgets.contains(widget))
            widget->ClosePopup();
    }
}
