#include "KQXCommon/EventLog/EventLoggerController.h"

#include "JXNet/Core/EventLoggerInterface.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/EventLog/MemoryEventLogger.h"

#include <atomic>

namespace
{
std::atomic<tEventLoggerFactory> gFactory{nullptr};
std::atomic<QObject*> gLoggerObject{nullptr};
} // namespace

void SetEventLoggerFactory(tEventLoggerFactory factory)
{
    gFactory.store(factory);
}

cEventLoggerController::cEventLoggerController()
    : cThreadController(QThread::NormalPriority)
{
    tEventLoggerFactory factory = gFactory.load();
    mLogger = factory != nullptr ? factory() : nullptr;
    if (mLogger == nullptr)
        mLogger = new cMemoryEventLogger();
    SetEventLogger(mLogger);
    gLoggerObject.store(mLogger);
    Start(mLogger);
}

cEventLoggerController::~cEventLoggerController()
{
    // A late report must find no logger rather than a deleted one.
    QObject* expected = mLogger;
    if (gLoggerObject.compare_exchange_strong(expected, nullptr))
        SetEventLogger(nullptr);
    StopThread();
}

cEventLoggerController* CreateEventLoggerController(int startTimeoutMs)
{
    cEventLoggerController* controller = new cEventLoggerController();
    if (!controller->GetLogger()->WaitUntilInitialised(startTimeoutMs))
        LogError(JX_HERE, "Event logger did not start within %d ms", startTimeoutMs);
    return controller;
}

QObject* GetEventLoggerObject()
{
    return gLoggerObject.load();
}
