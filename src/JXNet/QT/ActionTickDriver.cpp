#include "JXNet/QT/ActionTickDriver.h"

#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/ActionTickParent.h"
#include "JXNet/QT/ThreadHandOff.h"

#include <QTimerEvent>

cActionTickObject::cActionTickObject(cActionTickDriver* driver, int periodMs)
    : mDriver(driver)
    , mTimerId(startTimer(periodMs, Qt::PreciseTimer))
{
}

cActionTickObject::~cActionTickObject()
{
    killTimer(mTimerId);
}

void cActionTickObject::timerEvent(QTimerEvent* event)
{
    mDriver->timerEvent(event);
}

cActionTickDriver::cActionTickDriver(cActionTickParent* parent, int periodMs)
    : cNetObject("Action Tick Driver", 0, true, false)
    , mTickParent(parent)
    , mPeriodMs(periodMs > 0 ? periodMs : DEFAULT_PERIOD_MS)
{
    mTickMessage.SetLength(0);
    mTickMessage.mConnectionId = 0;
    mTickMessage.mDestination = REGISTRY_HANDLE;
    mTickMessage.mSource = ACTION_TICK_SOURCE;
    mTickMessage.mMethod = M_REG_TICK;
    setObjectName("ActionTickThread");
    mOutstandingTicks.store(1);
    Send(mTickMessage);
}

cActionTickDriver::~cActionTickDriver()
{
    mStop.store(true);
    HandOff(this);
    quit();
    wait();
    TakeOver(this);
    UnregisterNetworkObject();
}

void cActionTickDriver::Start()
{
    start(QThread::InheritPriority);
}

void cActionTickDriver::run()
{
    cActionTickObject* tickObject = new cActionTickObject(this, mPeriodMs);
    setPriority(QThread::HighPriority);
    TakeOver(this);
    exec();
    delete tickObject;
    HandOff(this);
}

void cActionTickDriver::ActionTick()
{
    mOutstandingTicks.fetch_sub(1);
}

void cActionTickDriver::timerEvent(QTimerEvent*)
{
    if (mStop.load())
        return;
    if (mTickParent != nullptr)
        mTickParent->ActionTickHook();
    if (AreActionTicksEnabled() && mOutstandingTicks.load() <= 1 && GetNumberOfQueuedMessages() <= QUEUE_LIMIT)
    {
        mOutstandingTicks.fetch_add(1);
        Send(mTickMessage);
    }
}
