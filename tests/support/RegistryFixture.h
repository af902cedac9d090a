#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/SyscallThread.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A fresh registry per test; the dispatch thread only when the test starts it.
class cRegistryFixture : public ::testing::Test
{
protected:
    void SetUp() override { InitSyscall(0, false); }
    void TearDown() override
    {
        if (mDispatch)
            mDispatch->Stop();
        mDispatch.reset();
        ShutdownSyscall();
    }

    void StartDispatch()
    {
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
    }

    // Runs the queue on the calling thread, for tests without a dispatch thread.
    static void Drain() { GetRegistryRouter()->ProcessMessageBuffer(); }

    std::unique_ptr<cSyscallThread> mDispatch;
};

// A net object that records what reaches it, with the thread it ran on.
class cRecordingObject : public cNetObject
{
public:
    cRecordingObject(const char* name, UWORD parameters = 0, bool tick = false, bool tock = false)
        : cNetObject(name, parameters, tick, tock)
    {
    }
    ~cRecordingObject() override { UnregisterNetworkObject(); }

    void EntrypointMessage(cJXNetMessage& message) override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mReceived.push_back(message);
            mThreads.push_back(std::this_thread::get_id());
        }
        if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + mNumberOfParameters)
        {
            if (mEchoSets)
                SendToInformList(message);
            return;
        }
        if (message.mMethod < NUMBER_OF_SYSTEM_METHODS)
            cNetObject::EntrypointMessage(message);
    }
    void ActionTick() override { ++mTicks; }
    void ActionTock() override { ++mTocks; }

    std::vector<cJXNetMessage> Received()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mReceived;
    }
    std::vector<UWORD> ReceivedMethods()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<UWORD> methods;
        for (const cJXNetMessage& m : mReceived)
            methods.push_back(m.mMethod);
        return methods;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.clear();
        mThreads.clear();
    }

    bool mEchoSets = true;
    std::atomic<int> mTicks{0};
    std::atomic<int> mTocks{0};
    std::mutex mMutex;
    std::vector<cJXNetMessage> mReceived;
    std::vector<std::thread::id> mThreads;
};

// A message with routing words filled in.
inline cJXNetMessage MakeMessage(UWORD destination, UWORD method, UWORD length = 0, UWORD source = 0,
                                 UWORD connectionId = 0)
{
    cJXNetMessage message(length);
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    return message;
}

// Subscribes one local object to a parameter of another, as a link would; with sync the source
// answers at once with its current value. The caller drains.
inline void SubscribeLocally(cNetObject* source, UWORD parameter, cNetObject* subscriber, bool sync = false)
{
    cJXNetMessage request = MakeMessage(source->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
    request.SetUWORD(0, 0);
    request.SetUWORD(subscriber->GetHandle(), 2);
    request.SetUWORD(parameter, 4);
    request.SetUWORD(parameter, 6);
    request.SetUBYTE(0, 8);
    request.SetUBYTE(sync ? 1 : 0, 9);
    Send(request);
}
