#include "QtGUIComponents/Widgets/ReceiverLayoutListener.h"

#include "QtGUIComponents/Widgets/DragAndDropFramework.h"

#include <QEvent>

cReceiverLayoutListener::cReceiverLayoutListener(cDragAndDropFramework* framework)
    : QObject(framework), mFramework(framework)
{
}

bool cReceiverLayoutListener::eventFilter(QObject* object, QEvent* event)
{
    Q_UNUSED(object);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        mFramework->ScheduleReceiverGeometryUpdate();
    return false;
}
