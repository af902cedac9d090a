#pragma once

#include "JXNet/Core/ConnectionBase.h"

#include <QObject>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

// A run of encoded frames, whole frames only, in the order queued. Frames are appended to
// the newest block of the queue until it is full, so a burst costs a few allocations and
// one cross-thread signal, and the link thread hands the socket one block per write.
struct sTransmitBlock
{
    std::vector<UBYTE> mBytes;
    // Each frame's length, kept only where frames leave one by one (datagrams).
    std::vector<ULONG> mFrameLengths;
    ULONG mFrames = 0;
};

// A connection on a worker thread: the framing of cConnectionBase plus a transmit queue
// that any thread may fill and that Transmit() drains on the connection's own thread.
class cConnectionBaseQt : public QObject, public cConnectionBase
{
    Q_OBJECT
public:
    // Room of a new block; a longer frame gets a block of its own size.
    static constexpr size_t BLOCK_BYTES = 64 * 1024;

    explicit cConnectionBaseQt(bool keepFrameBoundaries, QObject* parent = nullptr);
    ~cConnectionBaseQt() override;

    // Frames and bytes waiting in the queue (not yet handed to the socket).
    size_t GetQueuedFrames() const;
    size_t GetQueuedBytes() const { return mQueuedBytes.load(); }

    // Both kinds of link stamp the local id on what they receive and post it locally.
    void MessageFrameReceived(cJXNetMessage& message) override;

signals:
    void Send();

protected slots:
    virtual void Transmit() = 0;

protected:
    // Append a frame and schedule Transmit() unless a run is already due. False (frame
    // refused) when QueueHasRoom says no.
    bool EnqueueMessageFrame(const cJXNetMessage& message);
    bool EnqueueUtilFrame(const UBYTE* payload, UWORD length);
    // Under the queue lock, before each frame: whether the queue may grow by a frame.
    virtual bool QueueHasRoom(size_t queuedBytes) const = 0;
    // A frame was refused (outside the lock); true schedules a Transmit() run.
    virtual bool QueueFull() = 0;

    // Takes the oldest block (its frames leave next). False when the queue is empty: the
    // next frame queued then schedules another run.
    bool TakeBlock(sTransmitBlock& block);
    // Gives a written block back for reuse.
    void RecycleBlock(sTransmitBlock&& block);
    // Transmit() left frames queued and will be run again without a signal (true), or
    // wants the next frame queued to schedule it (false).
    void SetTransmitDue(bool due);
    // Empties the queue; reports the loss with the reason (if any) when frames were waiting.
    void DropQueuedFrames(const char* reason);

private:
    template <typename Encode> bool Enqueue(ULONG frameLength, Encode encode);
    void ScheduleLocked();

    const bool mKeepFrameBoundaries;
    mutable std::mutex mQueueMutex;
    std::deque<sTransmitBlock> mQueue;
    ULONG mQueuedFrames = 0;
    std::atomic<size_t> mQueuedBytes{0};
    sTransmitBlock mSpare;
    bool mTransmitDue = false;
};
