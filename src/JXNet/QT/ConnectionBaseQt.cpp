#include "JXNet/QT/ConnectionBaseQt.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/ConnectionTableListener.h"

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

cConnectionBaseQt::cConnectionBaseQt(QObject* parent)
    : QObject(parent)
{
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt() = default;

size_t cConnectionBaseQt::GetQueuedFrames() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mQueue.size();
}

bool cConnectionBaseQt::EnqueueFrame(sFrame&& frame)
{
    bool schedule = false;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        if (mQueue.size() >= MAX_QUEUED_FRAMES)
        {
            if (!mFullReported)
            {
                mFullReported = true;
                LogError(JX_HERE, "Transmit queue full on connection %d, frames dropped", mConnectionId);
            }
            schedule = mRetryPending.load();
        }
        else
        {
            mFullReported = false;
            mQueue.push_back(std::move(frame));
            queued = true;
            schedule = mQueue.size() == 1 || mRetryPending.load();
        }
        // Emitted under the lock so a concurrent Transmit() cannot see the frame and then
        // miss the schedule; the connection is queued, so the slot never runs in here.
        if (schedule)
            emit Send();
    }
    return queued;
}

bool cConnectionBaseQt::TakeFrame(sFrame& frame)
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (mQueue.empty())
        return false;
    frame = std::move(mQueue.front());
    mQueue.pop_front();
    return true;
}

void cConnectionBaseQt::DropQueuedFrames(const char* reason)
{
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        dropped = mQueue.size();
        mQueue.clear();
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
