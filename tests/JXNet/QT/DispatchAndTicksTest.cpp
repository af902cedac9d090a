#include "JXNet/QT/ActionTickDriver.h"
#include "JXNet/QT/ActionTickParent.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>
#include <QPointer>
#include <atomic>
#include <condition_variable>

namespace
{
class DispatchAndTicks : public cRegistryFixture
{
protected:
    void TearDown() override
    {
        EnableActionTicks(false);
        {
            cRegistryLocker lock;
            mTicks.reset();
        }
        cRegistryFixture::TearDown();
    }
    void CreateTicks(cActionTickParent* parent = nullptr, int periodMs = cActionTickDriver::DEFAULT_PERIOD_MS)
    {
        cRegistryLocker lock;
        mTicks.reset(new cActionTickDriver(parent, periodMs));
    }
    std::unique_ptr<cActionTickDriver, cActionTickDriver::sDeleter> mTicks;
};

class cHookCounter : public cActionTickParent
{
public:
    void ActionTickHook() override { ++mCalls; }
    std::atomic<int> mCalls{0};
};

// Holds whoever comes through until released, as a wait for a lock would, and tells when
// somebody is inside.
class cGate
{
public:
    void PassThrough()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mInside = true;
        mCondition.notify_all();
        mCondition.wait_for(lock, std::chrono::seconds(10), [this] { return mRelease; });
    }
    bool WaitUntilInside()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mCondition.wait_for(lock, std::chrono::seconds(5), [this] { return mInside; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRelease = true;
        mCondition.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mInside = false;
    bool mRelease = false;
};

// Holds the dispatch thread inside its handler until released.
class cStallObject : public cRecordingObject
{
public:
    using cRecordingObject::cRecordingObject;
    void EntrypointMessage(cJXNetMessage& message) override
    {
        mGate.PassThrough();
        cRecordingObject::EntrypointMessage(message);
    }
    cGate mGate;
};

// A tick hook that is stuck until released.
class cStuckHook : public cActionTickParent
{
public:
    void ActionTickHook() override { mGate.PassThrough(); }
    cGate mGate;
};
} // namespace

TEST_F(DispatchAndTicks, MessagesFromThisThreadAreHandledOnTheDispatchThreadInOrder)
{
    cRecordingObject target("Target");
    StartDispatch();
    for (UWORD m = 300; m < 400; ++m)
        Send(MakeMessage(target.GetHandle(), m));
    ASSERT_TRUE(WaitFor([&] { return target.Received().size() == 100; }));
    std::vector<UWORD> expected;
    for (UWORD m = 300; m < 400; ++m)
        expected.push_back(m);
    EXPECT_EQ(target.ReceivedMethods(), expected);
    std::lock_guard<std::mutex> lock(target.mMutex);
    for (const std::thread::id& id : target.mThreads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(DispatchAndTicks, TicksComeEveryPeriodAndTockFollows)
{
    cRecordingObject ticked("Ticked", 0, true, true);
    CreateTicks();
    StartDispatch();
    mTicks->Start();
    EnableActionTicks(true);
    ASSERT_TRUE(WaitFor([&] { return ticked.mTicks.load() >= 2; }));
    QElapsedTimer timer;
    timer.start();
    const int first = ticked.mTicks.load();
    ASSERT_TRUE(WaitFor([&] { return ticked.mTicks.load() >= first + 25; }));
    const double period = double(timer.elapsed()) / (ticked.mTicks.load() - first);
    EXPECT_GT(period, 15.0);
    EXPECT_LT(period, 35.0) << "a loaded machine may stretch ticks a little, never skip most of them";
    EXPECT_TRUE(WaitFor([&] { return ticked.mTocks.load() >= ticked.mTicks.load() - 1; }));
}

TEST_F(DispatchAndTicks, DisabledTicksStillCallTheHookButQueueOnlyTheFirstTick)
{
    cHookCounter hook;
    cRecordingObject ticked("Ticked", 0, true, false);
    CreateTicks(&hook, 5);
    EXPECT_EQ(GetNumberOfQueuedMessages(), 1u) << "the constructor queues the first tick";
    mTicks->Start();
    ASSERT_TRUE(WaitFor([&] { return hook.mCalls.load() >= 10; }));
    EXPECT_EQ(GetNumberOfQueuedMessages(), 1u);
    StartDispatch();
    ASSERT_TRUE(WaitFor([&] { return ticked.mTicks.load() == 1; }));
    const int calls = hook.mCalls.load();
    ASSERT_TRUE(WaitFor([&] { return hook.mCalls.load() >= calls + 5; }));
    EXPECT_EQ(ticked.mTicks.load(), 1);
}

TEST_F(DispatchAndTicks, AStalledDispatchHoldsAtMostTwoTicks)
{
    cStallObject staller("Staller");
    CreateTicks(nullptr, 5);
    // Stall the dispatch thread first, then let the ticks run against it.
    Send(MakeMessage(staller.GetHandle(), 300));
    StartDispatch();
    ASSERT_TRUE(staller.mGate.WaitUntilInside());
    EnableActionTicks(true);
    mTicks->Start();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
    {
        EXPECT_LE(mTicks->GetOutstandingTicks(), 2);
        // The stalled message, the first tick's tock and at most two ticks.
        EXPECT_LE(GetNumberOfQueuedMessages(), 4u);
        QThread::msleep(5);
    }
    EXPECT_EQ(mTicks->GetOutstandingTicks(), 2);
    EXPECT_EQ(GetNumberOfQueuedMessages(), 4u);
    staller.mGate.Release();
    EXPECT_TRUE(WaitFor([&] { return mTicks->GetOutstandingTicks() <= 1; }));
}

TEST_F(DispatchAndTicks, NoTickIsQueuedWhileALongQueueWaits)
{
    cRecordingObject ticked("Ticked", 0, true, false);
    cRecordingObject sink("Sink");
    CreateTicks(nullptr, 5);
    GetRegistryRouter()->ProcessMessageBuffer(); // runs the constructor's tick
    ASSERT_EQ(ticked.mTicks.load(), 1);
    for (int i = 0; i < 5000; ++i)
        Send(MakeMessage(sink.GetHandle(), 300));
    EnableActionTicks(true);
    mTicks->Start();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100)
    {
        EXPECT_EQ(GetNumberOfQueuedMessages(), 5000u);
        QThread::msleep(5);
    }
    // Once the queue drains, ticks resume.
    StartDispatch();
    EXPECT_TRUE(WaitFor([&] { return ticked.mTicks.load() >= 3; }));
}

// Deleting the driver waits for its thread only so long; a thread that has not ended by then
// is reported and left to finish, and its driver goes by itself once it has.
TEST_F(DispatchAndTicks, DeletingADriverWhoseHookIsStuckReportsAndDoesNotWaitForIt)
{
    cLogCapture log;
    cStuckHook hook;
    CreateTicks(&hook, 5);
    mTicks->Start();
    ASSERT_TRUE(hook.mGate.WaitUntilInside());

    QPointer<cActionTickDriver> driver = mTicks.get();
    QElapsedTimer timer;
    timer.start();
    {
        cRegistryLocker lock;
        cActionTickDriver::Delete(mTicks.release(), 100);
    }
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(log.Contains("Action tick thread did not stop within 100 ms"));
    EXPECT_FALSE(driver.isNull());
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Action Tick Driver"));

    hook.mGate.Release();
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return driver.isNull();
    }));
}

// A handler that never returns cannot be waited for at shutdown, nor can the objects be torn
// down under it: the stop ends the program after its bound instead of hanging.
TEST_F(DispatchAndTicks, StoppingWhileAHandlerIsStuckEndsTheProgramAfterTheBound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            cSyscallThread::SetStopTimeout(100);
            cStallObject target("Stuck");
            StartDispatch();
            Send(MakeMessage(target.GetHandle(), 300));
            if (target.mGate.WaitUntilInside())
                mDispatch->Stop();
            std::exit(0);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
}
