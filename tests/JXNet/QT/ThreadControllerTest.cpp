#include "JXNet/QT/ThreadController.h"
#include "JXNet/QT/ThreadWorker.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

struct sWorkerLog
{
    std::atomic<int> mDeleted{0};
    std::atomic<QThread*> mDeletedOn{nullptr};
    std::atomic<QThread*> mInitOn{nullptr};
    std::atomic<QThread*> mChildThread{nullptr};
};

class cProbeWorker : public cThreadWorker
{
public:
    explicit cProbeWorker(sWorkerLog* log) : mLog(log) {}
    ~cProbeWorker() override
    {
        mLog->mDeletedOn = QThread::currentThread();
        ++mLog->mDeleted;
    }

protected:
    void InitOnThread() override
    {
        mLog->mInitOn = QThread::currentThread();
        // Created here, so it must belong to the worker's thread.
        QTimer* timer = new QTimer(this);
        mLog->mChildThread = timer->thread();
    }

private:
    sWorkerLog* mLog;
};

} // namespace

TEST(ThreadController, WorkerRunsAndDiesOnItsOwnThreadExactlyOnce)
{
    sWorkerLog log;
    QThread* workerThread = nullptr;
    {
        cThreadController controller(QThread::HighPriority);
        EXPECT_FALSE(controller.IsStarted());
        controller.Start(new cProbeWorker(&log));
        workerThread = controller.GetThread();
        ASSERT_TRUE(WaitFor([&] { return log.mInitOn.load() != nullptr; }));
        EXPECT_EQ(log.mInitOn.load(), workerThread);
        EXPECT_EQ(log.mChildThread.load(), workerThread);
        EXPECT_NE(log.mInitOn.load(), QThread::currentThread());
        EXPECT_EQ(log.mDeleted.load(), 0);
    }
    // The destructor returned only after the worker was gone, deleted on its thread.
    EXPECT_EQ(log.mDeleted.load(), 1);
    EXPECT_EQ(log.mDeletedOn.load(), workerThread);
}

TEST(ThreadController, IdleControllerAndSecondStartAreHarmless)
{
    sWorkerLog first;
    sWorkerLog second;
    {
        cThreadController idle;
    }
    {
        cThreadController controller;
        controller.Start(new cProbeWorker(&first));
        controller.Start(new cProbeWorker(&second)); // refused: deleted, never run
        EXPECT_EQ(second.mDeleted.load(), 1);
        EXPECT_EQ(second.mInitOn.load(), nullptr);
    }
    EXPECT_EQ(first.mDeleted.load(), 1);
    EXPECT_EQ(second.mDeleted.load(), 1);
}

TEST(ThreadController, SleepMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    SleepMilliseconds(0);
    SleepMilliseconds(-5);
    EXPECT_LT(timer.elapsed(), 5);
    timer.restart();
    SleepMilliseconds(20);
    EXPECT_GE(timer.elapsed(), 19);
}

namespace {

// Holds its thread in InitOnThread until released (bounded, so a failing test still ends).
class cStuckWorker : public cThreadWorker
{
public:
    cStuckWorker(std::atomic<bool>* release, std::atomic<int>* deleted) : mRelease(release), mDeleted(deleted) {}
    ~cStuckWorker() override { ++*mDeleted; }

protected:
    void InitOnThread() override
    {
        for (int i = 0; i < 5000 && !mRelease->load(); ++i)
            SleepMilliseconds(1);
    }

private:
    std::atomic<bool>* mRelease;
    std::atomic<int>* mDeleted;
};

} // namespace

TEST(ThreadController, DestructorWaitIsBoundedAndTheLateWorkerStillGoesOnce)
{
    cLogCapture log;
    std::atomic<bool> release{false};
    std::atomic<int> deleted{0};
    QPointer<QThread> thread;
    {
        cThreadController controller;
        controller.SetFinishTimeoutMs(30);
        controller.Start(new cStuckWorker(&release, &deleted));
        thread = controller.GetThread();
    }
    EXPECT_TRUE(log.Contains("Thread did not finish within 30 ms"));
    EXPECT_EQ(deleted.load(), 0);
    release = true;
    EXPECT_TRUE(WaitFor([&] { return deleted.load() == 1 && thread.isNull(); }));
    EXPECT_EQ(deleted.load(), 1);
}
