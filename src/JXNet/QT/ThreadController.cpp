#include "JXNet/QT/ThreadController.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/QT/ThreadWorker.h"
#include "JXNet/QT/ThreadHandOff.h"

#include <QMetaObject>

void SleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QThread::usleep(static_cast<unsigned long>(milliseconds) * 1000UL);
}

cThreadController::cThreadController(QThread::Priority priority, QObject* parent)
    : QObject(parent)
    , mThread(new QThread())
    , mPriority(priority)
{
}

cThreadController::~cThreadController()
{
    QThread* thread = mThread;
    mThread = nullptr;
    if (thread == nullptr)
        return;
    if (StopThread(thread))
    {
        delete thread;
        return;
    }
    // A thread that did not finish in time is left to end by itself rather than destroyed
    // under itself; its object goes once it has finished (or now, if it just did).
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        delete thread;
}

bool cThreadController::StopThread()
{
    return StopThread(mThread);
}

bool cThreadController::StopThread(QThread* thread)
{
    if (thread == nullptr)
        return true;
    if (!thread->isRunning())
    {
        // A thread that already finished has run its deferred deletions.
        TakeOver(thread);
        return true;
    }
    if (QThread::currentThread() == thread)
    {
        LogError(JX_HERE, "Thread controller destroyed on its own thread");
        return false;
    }
    HandOff(thread);
    thread->quit();
    if (!thread->wait(static_cast<unsigned long>(mFinishTimeoutMs > 0 ? mFinishTimeoutMs : 0)))
    {
        LogError(JX_HERE, "Thread did not finish within %d ms", mFinishTimeoutMs);
        return false;
    }
    TakeOver(thread);
    return true;
}

void cThreadController::Start(cThreadWorker* worker)
{
    if (worker == nullptr)
    {
        LogError(JX_HERE, "Thread controller started without a worker");
        return;
    }
    if (mStarted || mThread == nullptr)
    {
        LogError(JX_HERE, "Thread controller already started");
        delete worker;
        return;
    }
    mStarted = true;
    if (worker->parent() != nullptr)
        worker->setParent(nullptr);
    worker->moveToThread(mThread);
    connect(mThread, &QThread::started, worker, &cThreadWorker::InitOnThread);
    // On the finishing thread, before the worker is deleted there: what was asked of
    // the thread before it ended comes first.
    QThread* thread = mThread;
    connect(mThread, &QThread::finished, worker, [thread] { TakeOver(thread); }, Qt::DirectConnection);
    connect(mThread, &QThread::finished, worker, &QObject::deleteLater);
    mThread->start(mPriority);
}
