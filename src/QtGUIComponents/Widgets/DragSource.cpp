#include "QtGUIComponents/Widgets/DragSource.h"

cDragSource::cDragSource(QWidget* parent) : cSquishableWidget(parent)
{
}

int cDragSource::GetDragThreshold()
{
    return 10;
}

QString cDragSource::GetDragText()
{
    return QString();
}

QRect cDragSource::GetDragRect()
{
    return geometry();
}

void cDragSource::ReceiverHovered(cDropReceiver* receiver)
{
    Q_UNUSED(receiver);
}

void cDragSource::NoReceiverHovered()
{
}

void cDragSource::Dropped(cDropReceiver* receiver)
{
    Q_UNUSED(receiver);
}

bool cDragSource::IsDragEnabled()
{
    return true;
}
