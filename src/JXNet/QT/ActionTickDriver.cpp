#include "JXNet/QT/ActionTickDriver.h"

#include "JXNet/Core/LogFunctions.h"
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
    // Through Delete: the thread has ended, or was never started, by now.
    Stop(STOP_TIMEOUT_MS);
    UnregisterNetworkObject();
}

bool cActionTickDriver::Stop(unsigned long timeoutMs)
{
    mStop.store(true);
    if (!isRunning())
    {
        // A finished thread has done all it will do.
        TakeOver(this);
        return true;
    }
    HandOff(this);
    quit();
    if (!wait(timeoutMs))
    {
        LogError(JX_HERE, "Action tick thread did not stop within %lu ms", timeoutMs);
        return false;
    }
    TakeOver(this);
    return true;
}

void cActionTickDriver::Delete(cActionTickDriver* driver, unsigned long timeoutMs)
{
    if (driver == nullptr)
        return;
    if (driver->Stop(timeoutMs))
    {
        delete driver;
        return;
    }
    // Destroying a running thread's object would take the program down; the stuck hook may
    // well be waiting for a lock our caller holds. Nobody ticks or finds the driver from now.
    driver->UnregisterNetworkObject();
    // Asked for on the finishing thread, whose last use of the driver this is.
    connect(
        driver, &QThread::finished, driver,
        [driver] {
            // Read before the hand-off: the connection goes with the driver.
            cActionTickDriver* self = driver;
            HandOff(self);
            self->deleteLater();
        },
        Qt::DirectConnection);
    // Finished before the connection was made: its signal may have gone. A second
    // deleteLater is harmless.
    if (driver->isFinished())
        driver->deleteLater();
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
