#pragma once

#include "JXNet/Core/NetObjct.h"

#include <QObject>
#include <QThread>
#include <atomic>

class cActionTickParent;
class cActionTickDriver;

// Lives in the action-tick thread and owns its precise timer.
class cActionTickObject : public QObject
{
    Q_OBJECT
public:
    cActionTickObject(cActionTickDriver* driver, int periodMs);
    ~cActionTickObject() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    cActionTickDriver* mDriver;
    int mTimerId;
};

// Queues a tick for the dispatch thread every period (20 ms), unless ticks are off, two
// are already outstanding or the queue is long: a busy system skips ticks, never piles them up.
// The driver is its thread's object, so it cannot go while the thread runs: it is deleted
// through Delete, which never waits longer than its bound.
class cActionTickDriver : public QThread, public cNetObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_PERIOD_MS = 20;
    static constexpr ULONG QUEUE_LIMIT = 4999;
    static constexpr unsigned long STOP_TIMEOUT_MS = 5000;

    explicit cActionTickDriver(cActionTickParent* parent, int periodMs = DEFAULT_PERIOD_MS);

    // Stops the thread and deletes the driver. A thread that has not ended within the bound
    // (its tick hook is stuck) is reported and left to finish: the driver leaves the registry
    // at once and deletes itself, on the thread it was made on, once its thread has ended.
    static void Delete(cActionTickDriver* driver, unsigned long timeoutMs = STOP_TIMEOUT_MS);
    struct sDeleter
    {
        void operator()(cActionTickDriver* driver) const { Delete(driver); }
    };

    void Start();
    void ActionTick() override;

    int GetOutstandingTicks() const { return mOutstandingTicks.load(); }

    // The timer's work, on the action-tick thread.
    void timerEvent(QTimerEvent* event) override;

protected:
    ~cActionTickDriver() override;
    void run() override;

private:
    // False when the thread has not ended within the bound (reported).
    bool Stop(unsigned long timeoutMs);

    cJXNetMessage mTickMessage;
    cActionTickParent* mTickParent;
    std::atomic<bool> mStop{false};
    std::atomic<int> mOutstandingTicks{0};
    int mPeriodMs;
};
