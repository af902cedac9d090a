#include "QtGUIComponents/Widgets/DraggableWidget.h"

cDraggableWidget::cDraggableWidget(QWidget* parent) : QWidget(parent)
{
}

QRect cDraggableWidget::GetDropRect()
{
    return geometry();
}
