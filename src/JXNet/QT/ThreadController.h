#pragma once

#include <QObject>
#include <QThread>

class cThreadWorker;

// Blocks the calling thread for the given number of milliseconds; 0 or less returns at once.
void SleepMilliseconds(int milliseconds);

// Owns one thread and runs a worker on it. Priorities are QThread's
// (1 lowest, 2 low, 3 normal, 4 high).
class cThreadController : public QObject
{
    Q_OBJECT
public:
    // Long enough for a link's 30 s goodbye to finish before the destructor gives up.
    static constexpr int DEFAULT_FINISH_TIMEOUT_MS = 40000;

    explicit cThreadController(QThread::Priority priority = QThread::NormalPriority, QObject* parent = nullptr);
    // Quits the thread's event loop and waits (bounded) for it to finish; the worker is
    // deleted on its own thread as the thread finishes.
    ~cThreadController() override;

    cThreadController(const cThreadController&) = delete;
    cThreadController& operator=(const cThreadController&) = delete;

    // Hands the worker to the thread and starts it. The worker is owned by the thread
    // from then on; a second call, or a call after the thread was lost, deletes the worker.
    void Start(cThreadWorker* worker);

    // Ends the thread now (the destructor does the same); true when it has finished.
    bool StopThread();

    bool IsStarted() const { return mStarted; }
    QThread* GetThread() const { return mThread; }
    QThread::Priority GetPriority() const { return mPriority; }

    // For tests: a shorter bound on the wait for the thread to finish.
    void SetFinishTimeoutMs(int milliseconds) { mFinishTimeoutMs = milliseconds; }

private:
    bool StopThread(QThread* thread);

    QThread* mThread;
    QThread::Priority mPriority;
    bool mStarted = false;
    int mFinishTimeoutMs = DEFAULT_FINISH_TIMEOUT_MS;
};
