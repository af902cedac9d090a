#include "JXNet/Core/RegRoutr.h"

#include "JXNet/Core/JXNetMessagePool.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/NetObjectHashMap.h"
#include "JXNet/Core/StaticMessPool.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"

#include <algorithm>
#include <cstring>

cRegistryRouter::cRegistryRouter()
    : mNameMap(new cNetObjectHashMap())
    , mNames((NUMBER_OF_HANDLES + 1) * NAME_SIZE, '\0')
    , mObjects(NUMBER_OF_HANDLES + 1, nullptr)
    , mFreeHandles(NUMBER_OF_HANDLES)
    , mPool(new cJXNetMessagePool())
{
    for (ULONG i = 0; i < NUMBER_OF_HANDLES; ++i)
        mFreeHandles[i] = static_cast<UWORD>(i + 1);
}

cRegistryRouter::~cRegistryRouter()
{
    mTickList.clear();
    mTockList.clear();
    {
        std::lock_guard<std::recursive_mutex> lock(mBufferLock);
        for (std::deque<cJXNetMessage*>* list : {&mHandled, &mDispatching, &mMessageBuffer})
        {
            for (cJXNetMessage* message : *list)
                mPool->ReleaseJXNetMessage(message);
            list->clear();
        }
        mQueuedCount = 0;
    }
    delete mPool;
    delete mNameMap;
}

UWORD cRegistryRouter::TakeHandle()
{
    const ULONG next = (mTakePosition + 1) % NUMBER_OF_HANDLES;
    if (next == mReleasePosition)
    {
        LogError(JX_HERE, "Not enough handles available!");
        return INVALID_HANDLE;
    }
    const UWORD handle = mFreeHandles[mTakePosition];
    mTakePosition = next;
    return handle;
}

void cRegistryRouter::ReleaseHandle(UWORD handle)
{
    if (mReleasePosition == mTakePosition)
    {
        LogError(JX_HERE, "There are no used handles to release!");
        return;
    }
    mFreeHandles[mReleasePosition] = handle;
    mReleasePosition = (mReleasePosition + 1) % NUMBER_OF_HANDLES;
}

bool cRegistryRouter::RegisterNetworkObject(cNetObject* object, const char* name)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    if (name == nullptr)
        name = "";
    const size_t length = std::strlen(name);
    if (length >= NAME_SIZE)
    {
        LogError(JX_HERE, "ObjectName length too long: %d", static_cast<int>(length));
        LogError(JX_HERE, "Name: \"%s\"", name);
        return false;
    }
    const UWORD handle = TakeHandle();
    if (handle == INVALID_HANDLE)
    {
        LogError(JX_HERE, "Registry is full");
        return false;
    }
    char* slot = &mNames[handle * NAME_SIZE];
    std::memcpy(slot, name, length + 1);
    if (mNameMap->Find(slot) != nullptr)
    {
        ReleaseHandle(handle);
        LogError(JX_HERE, "Net object name is not unique, %s", name);
        slot[0] = '\0';
        return false;
    }
    mNameMap->Insert(slot, object);
    mObjects[handle] = object;
    object->SetRegistration(handle, slot);
    return true;
}

void cRegistryRouter::UnregisterNetworkObject(cNetObject* object)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    const UWORD handle = object->GetHandle();
    if (handle == INVALID_HANDLE || handle == 0 || handle > NUMBER_OF_HANDLES || mObjects[handle] != object)
        return;
    auto drop = [object](std::vector<cNetObject*>& list) {
        list.erase(std::remove(list.begin(), list.end(), object), list.end());
    };
    drop(mTickList);
    drop(mTockList);
    const char* name = &mNames[handle * NAME_SIZE];
    const uint64_t count = mUnregistrations.load(std::memory_order_relaxed) + 1;
    mUnregistrations.store(count, std::memory_order_relaxed);
    if (mUnregistrationWatchers > 0)
        mLastUnregistration[name] = count;
    mNameMap->Remove(name);
    mObjects[handle] = nullptr;
    ReleaseHandle(handle);
}

void cRegistryRouter::WatchUnregistrations(bool watch)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    if (watch)
    {
        ++mUnregistrationWatchers;
        return;
    }
    if (mUnregistrationWatchers > 0)
        --mUnregistrationWatchers;
    // Nothing queued can have been waiting for an object that went before it was queued.
    if (mUnregistrationWatchers == 0)
        mLastUnregistration.clear();
}

bool cRegistryRouter::WasUnregisteredAfter(const char* name, uint64_t count)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    if (name == nullptr || mLastUnregistration.empty() || mNameMap->Find(name) != nullptr)
        return false;
    const auto entry = mLastUnregistration.find(name);
    return entry != mLastUnregistration.end() && entry->second > count;
}

void cRegistryRouter::AddToTickList(cNetObject* object)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    mTickList.push_back(object);
}

void cRegistryRouter::AddToTockList(cNetObject* object)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    mTockList.push_back(object);
}

const char* cRegistryRouter::GetObjectName(UWORD handle) const
{
    if (handle == 0 || handle > NUMBER_OF_HANDLES)
    {
        LogError(JX_HERE, "Invalid Handle %d", handle);
        return nullptr;
    }
    return &mNames[handle * NAME_SIZE];
}

cNetObject* cRegistryRouter::FindObject(const char* name)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    return mNameMap->Find(name);
}

cNetObject* cRegistryRouter::GetObject(UWORD handle)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    return (handle == 0 || handle > NUMBER_OF_HANDLES) ? nullptr : mObjects[handle];
}

void cRegistryRouter::PostToMessageBuffer(const cJXNetMessage& message)
{
    AddMessageToMessageBuffer(message);
    WakeDispatchThread();
}

void cRegistryRouter::AddMessageToMessageBuffer(const cJXNetMessage& message)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mBufferLock);
        cJXNetMessage* copy = mPool->GetJXNetMessage(message.mLength);
        if (copy != nullptr)
        {
            *copy = message;
            mMessageBuffer.push_back(copy);
            ++mQueuedCount;
            return;
        }
        if (mPoolsFullReported)
            return;
        mPoolsFullReported = true;
    }
    // Reported outside the buffer lock: the names live under the object lock, which is
    // always taken before the buffer lock, never after it.
    ReportPoolsFull(message);
}

void cRegistryRouter::ReportPoolsFull(const cJXNetMessage& message)
{
    LogError(JX_HERE, "Message Pools Full, Length: %d,  CID:%d, S:%d, D:%d, M:%d", message.mLength,
             message.mConnectionId, message.mSource, message.mDestination, message.mMethod);
    {
        std::lock_guard<std::recursive_mutex> lock(mObjectLock);
        auto registered = [this](UWORD handle) {
            return handle != 0 && handle <= NUMBER_OF_HANDLES && mObjects[handle] != nullptr;
        };
        if (registered(message.mSource))
            LogError(JX_HERE, "Possible Local Source = 0x%X :- \"%s\"", message.mSource,
                     &mNames[message.mSource * NAME_SIZE]);
        if (registered(message.mDestination))
            LogError(JX_HERE, "Possible Local Destination = 0x%X :- \"%s\"", message.mDestination,
                     &mNames[message.mDestination * NAME_SIZE]);
    }
    if (cSystemBuilder* builder = GetSystemBuilder())
        builder->ReportPoolsFullState();
}

// The dispatch thread takes the whole waiting queue in one step and hands its messages
// back to the pool in one step, so posters and the dispatcher meet on the buffer lock
// once per batch, not twice per message. A message still counts as queued until its
// handler has returned, and whatever is posted meanwhile follows the batch in order.
void cRegistryRouter::ProcessMessageBuffer()
{
    for (;;)
    {
        {
            std::lock_guard<std::recursive_mutex> lock(mBufferLock);
            for (cJXNetMessage* message : mHandled)
                mPool->ReleaseJXNetMessage(message);
            mHandled.clear();
            if (!mDispatchEnabled.load() || mMessageBuffer.empty())
                return;
            mDispatching.swap(mMessageBuffer);
        }
        while (!mDispatching.empty())
        {
            if (!mDispatchEnabled.load())
            {
                // Stopped: what was not delivered waits in the buffer again, first in line.
                std::lock_guard<std::recursive_mutex> lock(mBufferLock);
                mMessageBuffer.insert(mMessageBuffer.begin(), mDispatching.begin(), mDispatching.end());
                mDispatching.clear();
                break;
            }
            cJXNetMessage* message = mDispatching.front();
            DispatchMessage(*message);
            mDispatching.pop_front();
            mHandled.push_back(message);
            --mQueuedCount;
        }
    }
}

void cRegistryRouter::DispatchMessage(cJXNetMessage& message)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    if (message.mDestination == REGISTRY_HANDLE)
    {
        EntrypointMessage(message);
        return;
    }
    if (message.mDestination > NUMBER_OF_HANDLES)
        return;
    if (cNetObject* object = mObjects[message.mDestination])
        object->EntrypointMessage(message);
}

bool cRegistryRouter::RefusedFromConnection(const cJXNetMessage& message)
{
    const UWORD connectionId = message.mConnectionId;
    if (connectionId == 0)
        return false;
    // The ticks, tocks and the queue dump are this process's own business: a peer that
    // could send them would run every tick object at will or fill the disk.
    if (message.mMethod != M_REG_TICK && message.mMethod != M_REG_TOCK && message.mMethod != M_TEST_PRINT_MESS_POOLS
        && !(message.mMethod == M_REG_FIND_OBJECT && IsRemotePath(message)))
        return false;
    if (!mRefusalReported[connectionId])
    {
        mRefusalReported[connectionId] = true;
        LogError(JX_HERE, "Registry method %d refused from connection %d", message.mMethod, connectionId);
    }
    return true;
}

bool cRegistryRouter::IsRemotePath(const cJXNetMessage& request)
{
    return request.mLength != 0 && std::memchr(request.mData, '\0', request.mLength) != nullptr
           && std::strchr(reinterpret_cast<const char*>(request.mData), '/') != nullptr;
}

void cRegistryRouter::EntrypointMessage(cJXNetMessage& message)
{
    if (RefusedFromConnection(message))
    {
        if (message.mMethod == M_REG_FIND_OBJECT)
            Reply(message, M_REPLY_FAIL);
        return;
    }
    switch (message.mMethod)
    {
    case M_REG_TICK:
        TickObjects();
        break;
    case M_REG_FIND_OBJECT:
        FindNetworkObject(message);
        break;
    case M_TEST_PRINT_REGISTRY:
        break;
    case M_REG_TOCK:
        TockObjects();
        break;
    case M_TEST_PRINT_MESS_POOLS:
        PrintMesspools();
        break;
    default:
        LogError(JX_HERE,
                 "Reg EntrypointMessage unknown method 0x%X, Message->mSource = 0x%X, Message->mConnectionId = 0x%X",
                 message.mMethod, message.mSource, message.mConnectionId);
        break;
    }
}

void cRegistryRouter::TickObjects()
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    // An object may leave or join the list from its own tick: walk by index on a snapshot size check.
    for (size_t i = 0; i < mTickList.size(); ++i)
    {
        cNetObject* object = mTickList[i];
        object->ActionTick();
        if (i < mTickList.size() && mTickList[i] != object)
            --i; // the object removed itself; the next one moved into its place
    }
    cJXNetMessage tock;
    tock.mConnectionId = 0;
    tock.mDestination = REGISTRY_HANDLE;
    tock.mSource = 0;
    tock.mMethod = M_REG_TOCK;
    Send(tock);
}

void cRegistryRouter::TockObjects()
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    for (size_t i = 0; i < mTockList.size(); ++i)
    {
        cNetObject* object = mTockList[i];
        object->ActionTock();
        if (i < mTockList.size() && mTockList[i] != object)
            --i;
    }
}

void cRegistryRouter::Reply(const cJXNetMessage& request, UWORD method)
{
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mSource = 0;
    mReplyMessage.mMethod = method;
    if (method != M_REPLY_OK)
        mReplyMessage.SetLength(0);
    Send(mReplyMessage);
}

void cRegistryRouter::FindNetworkObject(cJXNetMessage& request)
{
    // The path must be terminated inside the payload before it is read as a string.
    const void* end = request.mLength != 0 ? std::memchr(request.mData, '\0', request.mLength) : nullptr;
    if (end == nullptr)
    {
        LogError(JX_HERE, "Find request without a terminated path, length %d", request.mLength);
        Reply(request, M_REPLY_FAIL);
        return;
    }
    const char* path = reinterpret_cast<const char*>(request.mData);
    const char* slash = std::strchr(path, '/');
    if (slash == nullptr)
    {
        cNetObject* object = mNameMap->Find(path);
        if (object == nullptr)
        {
            Reply(request, M_REPLY_FAIL);
            return;
        }
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUWORD(object->GetHandle(), 0);
        Reply(request, M_REPLY_OK);
        return;
    }
    // Only local askers get here (a peer's is refused above). A link that exists carries
    // the request at once; a new one is dialled off this thread and the table completes
    // the request when the connect has succeeded or failed.
    const std::string host(path, slash);
    cConnectionTableInterface* table = GetConnectionTable();
    if (table == nullptr)
    {
        Reply(request, M_REPLY_FAIL);
        return;
    }
    const UWORD connectionId = table->FindConnectionForHost(host);
    if (connectionId != INVALID_HANDLE)
        CompleteRemoteFind(request, connectionId);
    else
        table->ConnectThenCompleteFind(host, request);
}

ULONG cRegistryRouter::GetNumberOfQueuedMessages()
{
    return mQueuedCount.load();
}

ULONG cRegistryRouter::GetStaticPoolCreatedCount()
{
    std::lock_guard<std::recursive_mutex> lock(mBufferLock);
    return mPool->StaticPool().GetCreatedCount();
}

void cRegistryRouter::SetDispatchEnabled(bool enabled)
{
    std::lock_guard<std::recursive_mutex> lock(mBufferLock);
    mDispatchEnabled = enabled;
}

void cRegistryRouter::RemoveConnectionFromObjects(UWORD connectionId, bool lostComms)
{
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    // The next link on this id is a new peer: its first refusal is reported again.
    mRefusalReported[connectionId] = false;
    for (ULONG handle = 1; handle <= NUMBER_OF_HANDLES; ++handle)
    {
        if (cNetObject* object = mObjects[handle])
            object->RemoveConnection(connectionId, lostComms);
    }
}
