#pragma once

#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SeekObject.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class cConnectionTerminatedBehaviourDelegate;
class cRegistryRouter;

// The process's one queue of parameter links. Each command's source and destination are
// resolved in turn, then the destination is subscribed to (or unsubscribed from) the
// source's parameter. Links to objects that do not exist yet are made once they appear.
class cSystemBuilder : public cSeekObject
{
public:
    enum eSystemBuilderState
    {
        IDLE = 0,
        SEEKING_SOURCE = 1,
        SEEKING_DESTINATION = 2,
        SYSTEM_BUILDER_STATE_UNKNOWN = 3,
    };

    enum eSystemBuilderEvent
    {
        OBJECT_FOUND = 0,
        OBJECT_NOT_FOUND = 1,
        NEXT_COMMAND = 2,
    };

    // What a closed connection does to queued commands without a policy object.
    enum eRemovalPolicy
    {
        DROP_COMMANDS_FOR_LOST_HOST = 0,
        DROP_ALL_COMMANDS = 1,
    };

    // The longest wait before a host that could not be dialled is tried again.
    static constexpr ULONG kMaximumBackOffTicks = 256;

    cSystemBuilder(const char* name, UWORD numberOfParameters, UWORD cacheSize, int removalPolicy,
                   cConnectionTerminatedBehaviourDelegate* policyObject = nullptr);
    ~cSystemBuilder() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    // Paces the retry of an end that was not found: one registry round-trip per tick.
    void ActionTick() override;
    void RemoveConnection(UWORD connectionId, bool lostComms) override;

    // Any thread. The bidirectional argument replaces the command's own flag.
    void AddLinkCommandToList(const sParameterLinkingCommand& command, bool bidirectional);
    // The same from the command's parts, built in its place in the list.
    void AddLinkCommandToList(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                              UWORD destinationParameter, bool bidirectional, bool remove, bool sync);
    virtual void ClearAllLinkCommands();

    // Writes nothing while another thread is working on the list.
    void ReportCurrentLinkAsAnError();
    // Zeroed when no command is under way.
    void GetCurrentLinkCommand(sParameterLinkingCommand& out);
    // Every command still queued, the current one first: what a stalled builder waits for.
    std::vector<sParameterLinkingCommand> GetQueuedLinkCommands();

    // What the registry writes when its pools run dry. Called on whichever thread posted,
    // which may hold other locks, so it never waits for the builder lock.
    void ReportPoolsFullState();

    ULONG GetRequested() const { return mRequested.load(); }
    ULONG GetMade() const { return mMade.load(); }
    ULONG GetPending() const { return mPending.load(); }
    // Commands dropped because a local end was deleted after they were queued; they are
    // skipped commands, so they count among the made ones too.
    ULONG GetDroppedForDeletedEnd() const { return mDroppedForDeletedEnd.load(); }
    UWORD GetQueued() const { return mQueued.load(); }
    bool IsBusy() const { return mBusy.load(); }
    eSystemBuilderState GetState();

protected:
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    virtual void SetBusy();
    virtual void ClearBusy();

    // Guards the list and state below; subclasses take it around their own list changes.
    std::recursive_mutex mBuilderLock;

private:
    struct sCommandNode
    {
        sParameterLinkingCommand mCommand;
        sCommandNode* mNext;
        // The registry's unregistration count when the command was queued.
        uint64_t mQueuedAt;
    };
    // Nodes come from blocks of their own: a start-up queues thousands of links at once.
    static constexpr size_t NODES_PER_BLOCK = 64;
    struct sNodeBlock
    {
        alignas(sCommandNode) unsigned char mBytes[NODES_PER_BLOCK * sizeof(sCommandNode)];
    };
    struct sEvent
    {
        eSystemBuilderEvent mEvent;
        UWORD mConnectionId;
        UWORD mHandle;
    };

    void ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, UWORD handle);
    void RunEvent(const sEvent& event);
    void SeekSource();
    void SeekDestination();
    void Seek(const char* path);
    // An end resolved for the current command whose object has gone (or been replaced) since.
    bool ResolvedEndGone();
    // The current command's local end was deleted after the command was queued.
    bool EndDeletedSinceQueued(const char* path);
    // Asks the registry to remember deletions while commands are queued.
    void WatchUnregistrations(bool watch);
    void LinkOrUnlink();
    void SendInformRequest(UWORD method, UWORD toConnectionId, UWORD toHandle, UWORD subscriberConnectionId,
                           UWORD subscriberHandle, UWORD subscriberMethod, UWORD sourceMethod, UBYTE datagram,
                           UBYTE sync);
    void NextCommand();
    void SkipCommand();
    void ObjectNotFound(const char* path, UWORD connectionId, UWORD handle, bool quiet);
    // Drops the current command when it waits for a unit whose connection is closing.
    bool DropIfHostLost();
    // Ticks to wait before a missing end is sought again.
    ULONG RetryDelayTicks(const char* path);
    void FreeCommands();
    // Room for one node, and its return. With the list empty, all but one block go back.
    void* TakeNodeRoom();
    void ReturnNode(sCommandNode* node);
    void ReturnNodeBlocks();
    // Puts a new node at the end of the list and starts on it when the list was empty.
    void Append(sCommandNode* node);

    eSystemBuilderState mState = IDLE;
    sCommandNode* mHead = nullptr;
    sCommandNode* mTail = nullptr;
    std::vector<std::unique_ptr<sNodeBlock>> mNodeBlocks;
    size_t mNodesTakenFromLastBlock = 0;
    sCommandNode* mReturnedNodes = nullptr;
    UWORD mSourceConnectionId = 0xFFFF;
    UWORD mSourceHandle = 0xFFFF;
    UWORD mDestinationConnectionId = 0xFFFF;
    UWORD mDestinationHandle = 0xFFFF;
    int mRemovalPolicy;
    cConnectionTerminatedBehaviourDelegate* mPolicyObject;
    bool mErrorReported = false;
    std::vector<std::string> mLostHosts;
    UWORD mLostConnectionId = 0xFFFF;
    std::atomic<UWORD> mQueued{0};
    std::atomic<bool> mBusy{false};
    std::atomic<ULONG> mRequested{0};
    std::atomic<ULONG> mPending{0};
    std::atomic<ULONG> mMade{0};
    std::atomic<ULONG> mDroppedForDeletedEnd{0};
    // The registry watched for deletions while the list is not empty, or null.
    cRegistryRouter* mWatchedRegistry = nullptr;
    // Unregistration counts: when the path cache was last known good, and when the current
    // command's source was sought.
    uint64_t mCacheCheckedAt = 0;
    uint64_t mSourceSoughtAt = 0;

    // Events raised while an event is handled run after it, so long chains of dropped
    // commands do not nest.
    bool mProcessing = false;
    std::vector<sEvent> mDeferredEvents;
    std::atomic<bool> mRetryPending{false};
    std::atomic<ULONG> mRetryAtTick{0};
    std::atomic<ULONG> mTickCount{0};
    // Per host that could not be dialled: the wait, in ticks, before the next attempt.
    std::map<std::string, ULONG> mHostBackOff;
    ULONG mClearCount = 0;
};

// Builds a command and queues it on the process's system builder.
void QueueParameterLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                        UWORD destinationParameter, bool bidirectional, bool remove, bool sync);
