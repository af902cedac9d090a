#pragma once

// The in-process hand-off that the benchmarks measure and compare against: one life of
// the framework with its dispatch thread and a net object that counts what reaches it.
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/SyscallThread.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
constexpr int kBatch = 10000;

class cCounter : public cNetObject
{
public:
    cCounter(const char* name, UWORD parameters = 0) : cNetObject(name, parameters) {}
    ~cCounter() override { UnregisterNetworkObject(); }
    void EntrypointMessage(cJXNetMessage& message) override
    {
        mBytes += message.mLength;
        mCount.fetch_add(1, std::memory_order_release);
    }
    std::atomic<long> mCount{0};
    long mBytes = 0;
};

inline void WaitUntil(const std::atomic<long>& counter, long target)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (counter.load(std::memory_order_acquire) < target && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

// One life of the framework with its dispatch thread.
struct sFramework
{
    sFramework()
    {
        InitSyscall(0, false);
        mCounter = std::make_unique<cCounter>("Counter");
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
    }
    ~sFramework()
    {
        mDispatch->Stop();
        mDispatch.reset();
        mCounter.reset();
        ShutdownSyscall();
    }
    std::unique_ptr<cCounter> mCounter;
    std::unique_ptr<cSyscallThread> mDispatch;
};

// Seconds to hand kBatch messages of the given size to the dispatch thread.
inline double JXNetBatch(sFramework& framework, cJXNetMessage& message)
{
    const long start = framework.mCounter->mCount.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i)
        Send(message);
    WaitUntil(framework.mCounter->mCount, start + kBatch);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline cJXNetMessage PayloadMessage(UWORD destination, UWORD bytes)
{
    cJXNetMessage message(bytes);
    for (UWORD i = 0; i < bytes; ++i)
        message.mData[i] = static_cast<UBYTE>(i);
    message.mConnectionId = 0;
    message.mDestination = destination;
    message.mSource = 0;
    message.mMethod = 300;
    return message;
}
} // namespace
