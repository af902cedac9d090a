#include "QtGUIComponents/Widgets/DropReceiver.h"

#include <QWidget>

void cDropReceiver::ReceiverChanged()
{
}

QRect cDropReceiver::GetReceiverRect()
{
    QWidget* widget = GetReceiverWidget();
    return widget != nullptr ? widget->rect() : QRect();
}

bool cDropReceiver::AcceptsSource(cDragSource* source)
{
    Q_UNUSED(source);
    return true;
}
