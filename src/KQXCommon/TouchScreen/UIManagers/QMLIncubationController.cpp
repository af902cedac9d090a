#include "KQXCommon/TouchScreen/UIManagers/QMLIncubationController.h"

#include <QTimerEvent>

cQMLIncubationController::cQMLIncubationController(QObject* parent) : QObject(parent)
{
}

void cQMLIncubationController::timerEvent(QTimerEvent*)
{
    incubateFor(2);
}

void cQMLIncubationController::incubatingObjectCountChanged(int count)
{
    if (count > 0 && mTimerId == 0)
    {
        mTimerId = startTimer(0, Qt::CoarseTimer);
    }
    else if (count <= 0 && mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
}
