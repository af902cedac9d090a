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
class cActionTickDriver : public QThread, public cNetObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_PERIOD_MS = 20;
    static constexpr ULONG QUEUE_LIMIT = 4999;

    explicit cActionTickDriver(cActionTickParent* parent, int periodMs = DEFAULT_PERIOD_MS);
    ~cActionTickDriver() override;

    void Start();
    void ActionTick() override;

    int GetOutstandingTicks() const { return mOutstandingTicks.load(); }

    // The timer's work, on the action-tick thread.
    void timerEvent(QTimerEvent* event) override;

protected:
    void run() override;

private:
    cJXNetMessage mTickMessage;
    cActionTickParent* mTickParent;
    std::atomic<bool> mStop{false};
    std::atomic<int> mOutstandingTicks{0};
    int mPeriodMs;
};
