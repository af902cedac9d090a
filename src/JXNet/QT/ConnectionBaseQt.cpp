#include "JXNet/QT/ConnectionBaseQt.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/ConnectionTableListener.h"

#include <algorithm>

namespace
{
std::atomic<cConnectionTableListener*> gConnectionTableListener{nullptr};
}

void SetConnectionTableListener(cConnectionTableListener* listener)
{
    gConnectionTableListener.store(listener);
}

cConnectionTableListener* GetConnectionTableListener()
{
    return gConnectionTableListener.load();
}

cConnectionBaseQt::cConnectionBaseQt(bool keepFrameBoundaries, QObject* parent)
    : QObject(parent)
    , mKeepFrameBoundaries(keepFrameBoundaries)
{
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt() = default;

size_t cConnectionBaseQt::GetQueuedFrames() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mQueuedFrames;
}

template <typename Encode> bool cConnectionBaseQt::Enqueue(ULONG frameLength, Encode encode)
{
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        const size_t queued = mQueuedBytes.load();
        if (QueueHasRoom(queued))
        {
            if (mQueue.empty() || mQueue.back().mBytes.size() + frameLength > mQueue.back().mBytes.capacity())
            {
                mQueue.emplace_back();
                sTransmitBlock& block = mQueue.back();
                if (frameLength <= BLOCK_BYTES && mSpare.mBytes.capacity() != 0)
                    std::swap(block, mSpare);
                else
                    block.mBytes.reserve(std::max<size_t>(BLOCK_BYTES, frameLength));
            }
            sTransmitBlock& block = mQueue.back();
            encode(block.mBytes);
            if (mKeepFrameBoundaries)
                block.mFrameLengths.push_back(frameLength);
            ++block.mFrames;
            ++mQueuedFrames;
            mQueuedBytes.store(queued + frameLength);
            ScheduleLocked();
            return true;
        }
    }
    // Refused: reported (and perhaps acted on) outside the queue lock. The run is asked for
    // even when one is due already: a run due at the transmit cap waits for the peer to read.
    if (QueueFull())
        emit Send();
    return false;
}

void cConnectionBaseQt::ScheduleLocked()
{
    if (mTransmitDue)
        return;
    mTransmitDue = true;
    // Emitted under the lock so a concurrent Transmit() cannot take the frame and then
    // miss the schedule; the connection is queued, so the slot never runs in here.
    emit Send();
}

bool cConnectionBaseQt::EnqueueMessageFrame(const cJXNetMessage& message)
{
    return Enqueue(message.mLength + MESSAGE_FRAME_OVERHEAD,
                   [&message](std::vector<UBYTE>& out) { AppendMessageFrame(out, message); });
}

bool cConnectionBaseQt::EnqueueUtilFrame(const UBYTE* payload, UWORD length)
{
    return Enqueue(length + UTIL_FRAME_OVERHEAD,
                   [payload, length](std::vector<UBYTE>& out) { AppendUtilFrame(out, payload, length); });
}

bool cConnectionBaseQt::TakeBlock(sTransmitBlock& block)
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (mQueue.empty())
    {
        mTransmitDue = false;
        return false;
    }
    block = std::move(mQueue.front());
    mQueue.pop_front();
    mQueuedFrames -= block.mFrames;
    mQueuedBytes.store(mQueuedBytes.load() - block.mBytes.size());
    return true;
}

void cConnectionBaseQt::RecycleBlock(sTransmitBlock&& block)
{
    if (block.mBytes.capacity() != BLOCK_BYTES)
        return;
    block.mBytes.clear();
    block.mFrameLengths.clear();
    block.mFrames = 0;
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mSpare = std::move(block);
}

void cConnectionBaseQt::SetTransmitDue(bool due)
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mTransmitDue = due;
}

void cConnectionBaseQt::DropQueuedFrames(const char* reason)
{
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        dropped = mQueuedFrames;
        mQueue.clear();
        mQueuedFrames = 0;
        mQueuedBytes.store(0);
    }
    if (dropped != 0 && reason != nullptr)
        LogError(JX_HERE, "%s: %lu queued frames dropped on connection %d", reason,
                 static_cast<unsigned long>(dropped), mConnectionId);
}

void cConnectionBaseQt::MessageFrameReceived(cJXNetMessage& message)
{
    message.mConnectionId = mConnectionId;
    // A subscription names its subscriber's link inside the payload too; the peer cannot
    // know our local id, so it is written here. Too short a payload is left to the handler.
    if ((message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message.mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST)
        && message.mLength >= 2)
        message.SetUWORD(mConnectionId, 0);
    if (cRegistryRouter* registry = GetRegistryRouter())
        registry->PostToMessageBuffer(message);
}
