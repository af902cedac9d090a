#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXTypes.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class cNetObject;
class cNetObjectHashMap;
class cJXNetMessagePool;

// The one registry of the process: handles, names, the message queue and its dispatch,
// and the tick and tock rounds. It owns handles, names and queued messages, never objects.
class cRegistryRouter
{
public:
    static constexpr ULONG NUMBER_OF_HANDLES = 60000;
    static constexpr size_t NAME_SIZE = 64;

    cRegistryRouter();
    virtual ~cRegistryRouter();
    cRegistryRouter(const cRegistryRouter&) = delete;
    cRegistryRouter& operator=(const cRegistryRouter&) = delete;

    // False when the name is refused (too long, not unique) or no handle is free.
    bool RegisterNetworkObject(cNetObject* object, const char* name);
    void UnregisterNetworkObject(cNetObject* object);
    void AddToTickList(cNetObject* object);
    void AddToTockList(cNetObject* object);

    // Objects unregistered so far: a link command notes the count when it is queued.
    uint64_t GetUnregistrationCount() const { return mUnregistrations.load(std::memory_order_relaxed); }
    // While at least one watcher (a builder with commands queued) is present, the registry
    // remembers the count at each name's last unregistration; with none it forgets them all.
    void WatchUnregistrations(bool watch);
    // True when no object has the name now and the last one that had it was unregistered
    // after the given count.
    bool WasUnregisteredAfter(const char* name, uint64_t count);

    const char* GetObjectName(UWORD handle) const;
    cNetObject* FindObject(const char* name);
    cNetObject* GetObject(UWORD handle);

    void PostToMessageBuffer(const cJXNetMessage& message);
    void AddMessageToMessageBuffer(const cJXNetMessage& message);
    void ProcessMessageBuffer();
    void DispatchMessage(cJXNetMessage& message);
    virtual void EntrypointMessage(cJXNetMessage& message);

    ULONG GetNumberOfQueuedMessages();
    // How many messages the static pool has created (it grows when it runs dry).
    ULONG GetStaticPoolCreatedCount();
    void SetDispatchEnabled(bool enabled);
    void RemoveConnectionFromObjects(UWORD connectionId, bool lostComms);

    void LockObjects() { mObjectLock.lock(); }
    void UnlockObjects() { mObjectLock.unlock(); }

    // Appends the queued messages to "Messpools.txt" in the working folder.
    void PrintMesspools();

    cNetObjectHashMap& NameMap() { return *mNameMap; }
    cJXNetMessagePool& Pool() { return *mPool; }

private:
    UWORD TakeHandle();
    void ReleaseHandle(UWORD handle);
    void TickObjects();
    void TockObjects();
    void FindNetworkObject(cJXNetMessage& request);
    void ReportPoolsFull(const cJXNetMessage& message);
    // Registry methods a peer may not use; reported once per link.
    bool RefusedFromConnection(const cJXNetMessage& message);
    static bool IsRemotePath(const cJXNetMessage& request);
    void Reply(const cJXNetMessage& request, UWORD method);
    void DescribeLocal(UWORD handle, char* out, size_t size);

    std::recursive_mutex mObjectLock;
    std::recursive_mutex mBufferLock;
    cNetObjectHashMap* mNameMap;
    std::vector<char> mNames;                 // (NUMBER_OF_HANDLES + 1) slots of NAME_SIZE
    std::vector<cNetObject*> mObjects;        // indexed by handle
    std::vector<UWORD> mFreeHandles;          // ring
    ULONG mTakePosition = 0;
    ULONG mReleasePosition = 0;
    std::vector<cNetObject*> mTickList;
    std::vector<cNetObject*> mTockList;
    cJXNetMessage mReplyMessage;
    std::deque<cJXNetMessage*> mMessageBuffer;
    // The batch being dispatched and the messages already handled; dispatch thread only.
    std::deque<cJXNetMessage*> mDispatching;
    std::deque<cJXNetMessage*> mHandled;
    // Changed under the buffer lock; read without it by the tick and dispatch threads.
    std::atomic<ULONG> mQueuedCount{0};
    cJXNetMessagePool* mPool;
    std::atomic<bool> mDispatchEnabled{true};
    // Changed under the object lock.
    std::atomic<uint64_t> mUnregistrations{0};
    int mUnregistrationWatchers = 0;
    std::unordered_map<std::string, uint64_t> mLastUnregistration;
    bool mPoolsFullReported = false;
    // Per connection id: a refused registry method has been reported. Dispatch thread and
    // link closing, both under the object lock.
    std::vector<bool> mRefusalReported = std::vector<bool>(0x10000, false);
};
