#include "JXNet/QT/SyscallThread.h"

#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"

cSyscallThread::cSyscallThread(QObject* parent)
    : QThread(parent)
{
    setObjectName("SyscallThread");
    SetDispatchWakeup(&mWakeup);
}

cSyscallThread::~cSyscallThread()
{
    Stop();
    SetDispatchWakeup(nullptr);
}

void cSyscallThread::Start()
{
    if (mRunning.exchange(true))
        return;
    start(QThread::NormalPriority);
}

void cSyscallThread::Stop()
{
    mRunning.store(false);
    if (cRegistryRouter* registry = GetRegistryRouter())
        registry->SetDispatchEnabled(false);
    {
        std::lock_guard<std::mutex> lock(mWakeup.mMutex);
        mWakeup.mCondition.notify_all();
    }
    wait();
    if (cSystemBuilder* builder = GetSystemBuilder())
        builder->ClearAllLinkCommands();
}

void cSyscallThread::run()
{
    cRegistryRouter* registry = GetRegistryRouter();
    if (registry == nullptr)
        return;
    while (mRunning.load())
    {
        registry->ProcessMessageBuffer();
        std::unique_lock<std::mutex> lock(mWakeup.mMutex);
        // Announce the wait before looking at the queue, so a post in between is not lost.
        mWakeup.mWaiting.store(true);
        if (mRunning.load() && registry->GetNumberOfQueuedMessages() == 0)
            mWakeup.mCondition.wait(lock);
        mWakeup.mWaiting.store(false);
    }
}
