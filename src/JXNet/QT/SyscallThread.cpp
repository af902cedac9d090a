#include "JXNet/QT/SyscallThread.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/QT/ThreadHandOff.h"

#include <cstdio>
#include <cstdlib>

namespace
{
std::atomic<unsigned long> gStopTimeoutMs{cSyscallThread::DEFAULT_STOP_TIMEOUT_MS};
} // namespace

void cSyscallThread::SetStopTimeout(unsigned long timeoutMs)
{
    gStopTimeoutMs.store(timeoutMs);
}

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
    const unsigned long timeoutMs = gStopTimeoutMs.load();
    if (!wait(timeoutMs))
    {
        LogError(JX_HERE, "Dispatch thread did not stop within %lu ms: a handler is stuck, program ended", timeoutMs);
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    TakeOver(this);
    if (cSystemBuilder* builder = GetSystemBuilder())
        builder->ClearAllLinkCommands();
}

namespace
{
constexpr int kSpinsBeforeSleep = 2000;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
}
} // namespace

void cSyscallThread::run()
{
    cRegistryRouter* registry = GetRegistryRouter();
    if (registry == nullptr)
        return;
    while (mRunning.load())
    {
        registry->ProcessMessageBuffer();
        // A burst rarely ends with an empty queue for long: look again for a few
        // microseconds before paying for a sleep and the poster's wake-up.
        for (int spin = 0; spin < kSpinsBeforeSleep && registry->GetNumberOfQueuedMessages() == 0; ++spin)
            CpuRelax();
        if (registry->GetNumberOfQueuedMessages() != 0)
            continue;
        std::unique_lock<std::mutex> lock(mWakeup.mMutex);
        // Announce the wait before looking at the queue, so a post in between is not lost.
        mWakeup.mWaiting.store(true);
        if (mRunning.load() && registry->GetNumberOfQueuedMessages() == 0)
            mWakeup.mCondition.wait(lock);
        mWakeup.mWaiting.store(false);
    }
    HandOff(this);
}
