#pragma once

#include "JXNet/Core/ConnectionBase.h"

#include <QObject>
#include <atomic>
#include <deque>
#include <mutex>

// A connection on a worker thread: the framing of cConnectionBase plus a transmit queue
// that any thread may fill and that Transmit() drains on the connection's own thread.
class cConnectionBaseQt : public QObject, public cConnectionBase
{
    Q_OBJECT
public:
    // A queue that cannot drain (a stalled socket) stops taking frames beyond this.
    static constexpr size_t MAX_QUEUED_FRAMES = 8192;

    explicit cConnectionBaseQt(QObject* parent = nullptr);
    ~cConnectionBaseQt() override;

    size_t GetQueuedFrames() const;

    // Both kinds of link stamp the local id on what they receive and post it locally.
    void MessageFrameReceived(cJXNetMessage& message) override;

signals:
    void Send();

protected slots:
    virtual void Transmit() = 0;

protected:
    // Appends a frame; schedules Transmit() when the queue was empty or a retry is due.
    // False (frame dropped) when the queue is full.
    bool EnqueueFrame(sFrame&& frame);
    bool TakeFrame(sFrame& frame);
    // Empties the queue; reports the loss with the reason (if any) when frames were waiting.
    void DropQueuedFrames(const char* reason);
    // Set when a Transmit() run ended with frames left behind: the next frame queued
    // schedules another run, so the queue drains as soon as the link can take it.
    void SetRetryPending(bool pending) { mRetryPending.store(pending); }

private:
    mutable std::mutex mQueueMutex;
    std::deque<sFrame> mQueue;
    std::atomic<bool> mRetryPending{false};
    bool mFullReported = false;
};
