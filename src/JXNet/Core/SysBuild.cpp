#include "JXNet/Core/SysBuild.h"

#include "JXNet/Core/ConnectionTerminatedBehaviourDelegate.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/Core/SystemBuilderFactory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace
{
constexpr size_t kHostNameLength = 63;
constexpr UWORD kLinkRequestLength = 10;
constexpr UWORD kUnlinkRequestLength = 8;

enum eSystemBuilderAction
{
    ACTION_ERROR,
    ACTION_SEEK_SOURCE,
    ACTION_STORE_SOURCE_SEEK_DESTINATION,
    ACTION_SEEK_DESTINATION,
    ACTION_STORE_DESTINATION_AND_LINK,
    ACTION_NONE,
};

struct sTransition
{
    cSystemBuilder::eSystemBuilderState mNextState;
    eSystemBuilderAction mAction;
};

// Rows: state; columns: OBJECT_FOUND, OBJECT_NOT_FOUND, NEXT_COMMAND.
constexpr sTransition kTransitions[4][3] = {
    {{cSystemBuilder::IDLE, ACTION_ERROR},
     {cSystemBuilder::IDLE, ACTION_ERROR},
     {cSystemBuilder::SEEKING_SOURCE, ACTION_SEEK_SOURCE}},
    {{cSystemBuilder::SEEKING_DESTINATION, ACTION_STORE_SOURCE_SEEK_DESTINATION},
     {cSystemBuilder::SEEKING_SOURCE, ACTION_SEEK_SOURCE},
     {cSystemBuilder::SEEKING_SOURCE, ACTION_SEEK_SOURCE}},
    {{cSystemBuilder::IDLE, ACTION_STORE_DESTINATION_AND_LINK},
     {cSystemBuilder::SEEKING_DESTINATION, ACTION_SEEK_DESTINATION},
     {cSystemBuilder::SEEKING_SOURCE, ACTION_SEEK_SOURCE}},
    {{cSystemBuilder::IDLE, ACTION_NONE}, {cSystemBuilder::IDLE, ACTION_NONE}, {cSystemBuilder::IDLE, ACTION_NONE}},
};

const char* TrueFalse(UBYTE flag)
{
    return flag != 0 ? "True" : "False";
}

// The host part of a path: what comes before the first "/", or the whole path.
std::string HostPart(const char* path)
{
    const char* slash = std::strchr(path, '/');
    return slash != nullptr ? std::string(path, slash) : std::string(path);
}

bool IsLocalPath(const char* path)
{
    return std::strchr(path, '/') == nullptr;
}

// A local end resolved to a handle that no object of its name holds any more.
bool LocalEndGone(cRegistryRouter& registry, const char* path, UWORD connectionId, UWORD handle)
{
    if (connectionId != 0 || !IsLocalPath(path))
        return false;
    cNetObject* object = registry.FindObject(path);
    return object == nullptr || object->GetHandle() != handle;
}
} // namespace

cSystemBuilder::cSystemBuilder(const char* name, UWORD numberOfParameters, UWORD cacheSize, int removalPolicy,
                               cConnectionTerminatedBehaviourDelegate* policyObject)
    : cSeekObject(name, numberOfParameters, true, cacheSize)
    , mRemovalPolicy(removalPolicy)
    , mPolicyObject(policyObject)
{
}

cSystemBuilder::~cSystemBuilder()
{
    UnregisterNetworkObject();
    cRegistryLocker registryLock;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    FreeCommands();
    mLostHosts.clear();
}

void cSystemBuilder::FreeCommands()
{
    for (; mHead != nullptr; mHead = mHead->mNext)
        --mPending;
    mTail = nullptr;
    ReturnNodeBlocks();
    WatchUnregistrations(false);
}

void* cSystemBuilder::TakeNodeRoom()
{
    if (mReturnedNodes != nullptr)
    {
        sCommandNode* node = mReturnedNodes;
        mReturnedNodes = node->mNext;
        return node;
    }
    if (mNodeBlocks.empty() || mNodesTakenFromLastBlock == NODES_PER_BLOCK)
    {
        // Left uninitialised: every node is built in place.
        mNodeBlocks.emplace_back(new sNodeBlock);
        mNodesTakenFromLastBlock = 0;
    }
    return mNodeBlocks.back()->mBytes + sizeof(sCommandNode) * mNodesTakenFromLastBlock++;
}

void cSystemBuilder::ReturnNode(sCommandNode* node)
{
    static_assert(std::is_trivially_destructible<sCommandNode>::value, "nodes are never destroyed one by one");
    node->mNext = mReturnedNodes;
    mReturnedNodes = node;
}

void cSystemBuilder::ReturnNodeBlocks()
{
    // One block stays for the links queued one at a time later on.
    if (mNodeBlocks.size() > 1)
        mNodeBlocks.resize(1);
    mNodesTakenFromLastBlock = 0;
    mReturnedNodes = nullptr;
}

void cSystemBuilder::WatchUnregistrations(bool watch)
{
    cRegistryRouter* registry = GetRegistryRouter();
    if (watch == (mWatchedRegistry != nullptr))
        return;
    if (watch)
    {
        if (registry != nullptr)
            registry->WatchUnregistrations(true);
        mWatchedRegistry = registry;
        return;
    }
    // A registry replaced meanwhile went with its watchers.
    if (registry != nullptr && registry == mWatchedRegistry)
        registry->WatchUnregistrations(false);
    mWatchedRegistry = nullptr;
}

cSystemBuilder::eSystemBuilderState cSystemBuilder::GetState()
{
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    return mState;
}

void cSystemBuilder::EntrypointMessage(cJXNetMessage& message)
{
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    cSeekObject::EntrypointMessage(message);
}

void cSystemBuilder::ActionTick()
{
    const ULONG tick = ++mTickCount;
    if (!mRetryPending.load() || static_cast<SLONG>(tick - mRetryAtTick.load()) < 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    if (!mRetryPending.exchange(false))
        return;
    if (mHead != nullptr)
        ProcessEvent(OBJECT_NOT_FOUND, 0xFFFF, 0xFFFF);
}

ULONG cSystemBuilder::RetryDelayTicks(const char* path)
{
    const char* slash = std::strchr(path, '/');
    if (slash == nullptr)
        return 1;
    const std::string host(path, slash);
    if (GetAnswerConnectionId() != 0)
    {
        // The unit answered over its link; only the object is missing there.
        mHostBackOff.erase(host);
        return 1;
    }
    // No link could be made: dialling a silent host every tick would only pile up
    // connect attempts, so each further failure doubles the wait, up to a few seconds.
    ULONG& delay = mHostBackOff[host];
    delay = delay == 0 ? 1 : std::min<ULONG>(delay * 2, kMaximumBackOffTicks);
    return delay;
}

void cSystemBuilder::SetBusy()
{
    mBusy.store(true);
}

void cSystemBuilder::ClearBusy()
{
    mBusy.store(false);
}

// Both take the registry lock first, as on the dispatch thread: a busy change may go out on
// a link while another thread closes a link and so waits for the builder.
void cSystemBuilder::AddLinkCommandToList(const sParameterLinkingCommand& command, bool bidirectional)
{
    cRegistryLocker registryLock;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    sCommandNode* node = new (TakeNodeRoom()) sCommandNode{command, nullptr, 0};
    node->mCommand.mBidirectional = bidirectional ? 1 : 0;
    Append(node);
}

void cSystemBuilder::AddLinkCommandToList(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                                          UWORD destinationParameter, bool bidirectional, bool remove, bool sync)
{
    cRegistryLocker registryLock;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    Append(new (TakeNodeRoom()) sCommandNode{sParameterLinkingCommand(sourcePath, sourceParameter, destinationPath,
                                                                      destinationParameter, bidirectional, remove, sync),
                                             nullptr, 0});
}

void cSystemBuilder::Append(sCommandNode* node)
{
    ++mQueued;
    ++mRequested;
    ++mPending;
    cRegistryRouter* registry = GetRegistryRouter();
    node->mQueuedAt = registry != nullptr ? registry->GetUnregistrationCount() : 0;
    const bool wasEmpty = mHead == nullptr;
    if (wasEmpty)
    {
        mHead = node;
        WatchUnregistrations(true);
    }
    else
        mTail->mNext = node;
    mTail = node;
    if (!wasEmpty)
        return;
    if (mState != IDLE)
    {
        LogError(JX_HERE, "Empty linking list but not idle");
        return;
    }
    // The cache serves one batch only: objects may have come and gone since the last one.
    InvalidatePathCache();
    SetBusy();
    ProcessEvent(NEXT_COMMAND, 0xFFFF, 0xFFFF);
}

void cSystemBuilder::ClearAllLinkCommands()
{
    cRegistryLocker registryLock;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    FreeCommands();
    mQueued.store(0);
    mState = IDLE;
    mSourceConnectionId = 0xFFFF;
    mSourceHandle = 0xFFFF;
    mDestinationConnectionId = 0xFFFF;
    mDestinationHandle = 0xFFFF;
    mErrorReported = false;
    mRetryPending = false;
    mHostBackOff.clear();
    mDeferredEvents.clear();
    ++mClearCount;
    ClearBusy();
    // An answer still on its way is then ignored.
    ClearSearching();
    mLostHosts.clear();
}

void cSystemBuilder::ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, UWORD handle)
{
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    if (mProcessing)
    {
        mDeferredEvents.push_back({event, connectionId, handle});
        return;
    }
    mProcessing = true;
    RunEvent({event, connectionId, handle});
    while (!mDeferredEvents.empty())
    {
        const sEvent next = mDeferredEvents.front();
        mDeferredEvents.erase(mDeferredEvents.begin());
        RunEvent(next);
    }
    mProcessing = false;
}

void cSystemBuilder::RunEvent(const sEvent& event)
{
    const int state = (mState >= IDLE && mState <= SYSTEM_BUILDER_STATE_UNKNOWN) ? mState : SYSTEM_BUILDER_STATE_UNKNOWN;
    const sTransition& row = kTransitions[state][event.mEvent];
    mState = row.mNextState;
    switch (row.mAction)
    {
    case ACTION_ERROR:
        LogError(JX_HERE, "ACTION_ERROR");
        break;
    case ACTION_SEEK_SOURCE:
        SeekSource();
        break;
    case ACTION_STORE_SOURCE_SEEK_DESTINATION:
        mSourceConnectionId = event.mConnectionId;
        mSourceHandle = event.mHandle;
        SeekDestination();
        break;
    case ACTION_SEEK_DESTINATION:
        SeekDestination();
        break;
    case ACTION_STORE_DESTINATION_AND_LINK:
        mDestinationConnectionId = event.mConnectionId;
        mDestinationHandle = event.mHandle;
        // An end deleted while the other was sought is sought again: found anew, or dropped.
        if (ResolvedEndGone())
            ProcessEvent(NEXT_COMMAND, 0xFFFF, 0xFFFF);
        else
            LinkOrUnlink();
        break;
    case ACTION_NONE:
        break;
    default:
        LogError(JX_HERE, "Unhandle action in system builder, %d", static_cast<int>(row.mAction));
        break;
    }
}

void cSystemBuilder::SeekSource()
{
    if (mHead == nullptr || DropIfHostLost())
        return;
    if (cRegistryRouter* registry = GetRegistryRouter())
        mSourceSoughtAt = registry->GetUnregistrationCount();
    Seek(mHead->mCommand.mSourcePath);
}

void cSystemBuilder::SeekDestination()
{
    if (mHead == nullptr || DropIfHostLost())
        return;
    Seek(mHead->mCommand.mDestinationPath);
}

void cSystemBuilder::Seek(const char* path)
{
    // A cached handle holds only while no object has been deleted since it was cached.
    if (cRegistryRouter* registry = GetRegistryRouter())
    {
        const uint64_t unregistrations = registry->GetUnregistrationCount();
        if (unregistrations != mCacheCheckedAt)
        {
            InvalidatePathCache();
            mCacheCheckedAt = unregistrations;
        }
    }
    FindObject(path);
}

bool cSystemBuilder::ResolvedEndGone()
{
    cRegistryRouter* registry = GetRegistryRouter();
    if (mHead == nullptr || registry == nullptr || registry->GetUnregistrationCount() == mSourceSoughtAt)
        return false;
    const sParameterLinkingCommand& c = mHead->mCommand;
    return LocalEndGone(*registry, c.mSourcePath, mSourceConnectionId, mSourceHandle)
           || LocalEndGone(*registry, c.mDestinationPath, mDestinationConnectionId, mDestinationHandle);
}

bool cSystemBuilder::EndDeletedSinceQueued(const char* path)
{
    cRegistryRouter* registry = GetRegistryRouter();
    return mHead != nullptr && registry != nullptr && IsLocalPath(path)
           && registry->WasUnregisteredAfter(path, mHead->mQueuedAt);
}

void cSystemBuilder::SendInformRequest(UWORD method, UWORD toConnectionId, UWORD toHandle,
                                       UWORD subscriberConnectionId, UWORD subscriberHandle, UWORD subscriberMethod,
                                       UWORD sourceMethod, UBYTE datagram, UBYTE sync)
{
    const bool link = method == M_OBJECT_ADD_TO_INFORM_LIST;
    mReplyMessage.mConnectionId = toConnectionId;
    mReplyMessage.mDestination = toHandle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = method;
    mReplyMessage.SetLength(link ? kLinkRequestLength : kUnlinkRequestLength);
    mReplyMessage.SetUWORD(subscriberConnectionId, 0);
    mReplyMessage.SetUWORD(subscriberHandle, 2);
    mReplyMessage.SetUWORD(subscriberMethod, 4);
    mReplyMessage.SetUWORD(sourceMethod, 6);
    if (link)
    {
        mReplyMessage.SetUBYTE(datagram, 8);
        mReplyMessage.SetUBYTE(sync, 9);
    }
    Send(mReplyMessage);
}

void cSystemBuilder::LinkOrUnlink()
{
    if (mHead == nullptr)
        return;
    const sParameterLinkingCommand& c = mHead->mCommand;
    const UWORD method = c.mRemove != 0 ? M_OBJECT_REMOVE_FROM_INFORM_LIST : M_OBJECT_ADD_TO_INFORM_LIST;
    SendInformRequest(method, mSourceConnectionId, mSourceHandle, mDestinationConnectionId, mDestinationHandle,
                      c.mDestinationParameter, c.mSourceParameter, c.mDatagram, c.mSync);
    if (c.mBidirectional != 0)
        SendInformRequest(method, mDestinationConnectionId, mDestinationHandle, mSourceConnectionId, mSourceHandle,
                          c.mSourceParameter, c.mDestinationParameter, c.mDatagram, 0);
    --mQueued;
    ++mMade;
    NextCommand();
}

void cSystemBuilder::NextCommand()
{
    if (mHead != nullptr)
    {
        sCommandNode* node = mHead;
        mHead = node->mNext;
        ReturnNode(node);
        if (mHead == nullptr)
        {
            mTail = nullptr;
            ReturnNodeBlocks();
        }
    }
    mErrorReported = false;
    mRetryPending = false;
    if (mHead != nullptr)
        ProcessEvent(NEXT_COMMAND, 0xFFFF, 0xFFFF);
    else
    {
        WatchUnregistrations(false);
        ClearBusy();
    }
}

void cSystemBuilder::SkipCommand()
{
    mState = IDLE;
    --mQueued;
    ++mMade;
    NextCommand();
}

void cSystemBuilder::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    if (handle == 0xFFFF)
    {
        ObjectNotFound(path, connectionId, handle, false);
        return;
    }
    if (!mHostBackOff.empty())
        if (const char* slash = std::strchr(path, '/'))
            mHostBackOff.erase(std::string(path, slash));
    ProcessEvent(OBJECT_FOUND, connectionId, handle);
}

void cSystemBuilder::ObjectNotFound(const char* path, UWORD connectionId, UWORD handle, bool quiet)
{
    if (mHead == nullptr)
    {
        ProcessEvent(OBJECT_NOT_FOUND, connectionId, handle);
        return;
    }
    if (mHead->mCommand.mNotFoundCallback != nullptr)
    {
        // The callback may queue or clear commands: skip only when its command is still current.
        const sCommandNode* current = mHead;
        const ULONG clearCount = mClearCount;
        const sParameterLinkingCommand command = mHead->mCommand;
        command.mNotFoundCallback(command);
        if (mClearCount == clearCount && mHead == current)
            SkipCommand();
        return;
    }
    if (!quiet && EndDeletedSinceQueued(path))
    {
        // A made link goes with its object; a queued one goes the same way rather than
        // wait for good, with every command behind it.
        LogNotification(JX_HERE, "Link end deleted = %s", path);
        ++mDroppedForDeletedEnd;
        SkipCommand();
        return;
    }
    if (!quiet)
    {
        if (!mErrorReported)
        {
            LogError(JX_HERE, "Can't find = %s", path);
            ReportCurrentLinkAsAnError();
            mErrorReported = true;
        }
        if (mHead->mCommand.mRemove == 0)
        {
            // Retried on a later tick, not at once: an object that is not there yet should
            // not keep the dispatch thread busy with lookups until it appears.
            mRetryAtTick = mTickCount.load() + RetryDelayTicks(path);
            mRetryPending = true;
            return;
        }
    }
    SkipCommand();
}

bool cSystemBuilder::DropIfHostLost()
{
    if (mLostHosts.empty() || mHead == nullptr)
        return false;
    const sParameterLinkingCommand& c = mHead->mCommand;
    const std::string sourceHost = HostPart(c.mSourcePath);
    const std::string destinationHost = HostPart(c.mDestinationPath);
    for (const std::string& host : mLostHosts)
    {
        const char* path = nullptr;
        if (sourceHost == host)
            path = c.mSourcePath;
        else if (destinationHost == host)
            path = c.mDestinationPath;
        if (path == nullptr)
            continue;
        const std::string lostPath(path);
        ClearSearching();
        ObjectNotFound(lostPath.c_str(), mLostConnectionId, 0xFFFF, true);
        return true;
    }
    return false;
}

void cSystemBuilder::RemoveConnection(UWORD connectionId, bool)
{
    const int policy = mPolicyObject != nullptr ? mPolicyObject->ConnectionTerminated(connectionId) : mRemovalPolicy;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    // Before the lost-host check, whose searches given up are then owed nothing.
    ForgetAnswersOver(connectionId);
    std::string host;
    if (cConnectionTableInterface* table = GetConnectionTable())
        host = table->GetHostName(connectionId);
    if (host.size() > kHostNameLength)
        host.resize(kHostNameLength);
    // An unnamed link matches no path.
    if (!host.empty())
        mLostHosts.push_back(host);
    mLostConnectionId = connectionId;
    if (policy == DROP_COMMANDS_FOR_LOST_HOST)
    {
        if (mHead != nullptr)
        {
            InvalidatePathCache();
            // Dropping moves on to the next command, whose seek runs the same check.
            DropIfHostLost();
        }
    }
    else if (policy == DROP_ALL_COMMANDS)
        ClearAllLinkCommands();
    mLostHosts.clear();
    mLostConnectionId = 0xFFFF;
}

void cSystemBuilder::ReportCurrentLinkAsAnError()
{
    std::unique_lock<std::recursive_mutex> lock(mBuilderLock, std::try_to_lock);
    if (!lock.owns_lock() || mHead == nullptr)
        return;
    const sParameterLinkingCommand& c = mHead->mCommand;
    LogError(JX_HERE, "mSourcePath = %s, mDestinationPath = %s", c.mSourcePath, c.mDestinationPath);
    LogError(JX_HERE, "SourceParam: %d,  DestParam: %d,  Remove: %s,  Sync: %s,  Bidirect: %s,  DataGram: %s,",
             c.mSourceParameter, c.mDestinationParameter, TrueFalse(c.mRemove), TrueFalse(c.mSync),
             TrueFalse(c.mBidirectional), TrueFalse(c.mDatagram));
}

void cSystemBuilder::GetCurrentLinkCommand(sParameterLinkingCommand& out)
{
    out = sParameterLinkingCommand();
    cRegistryLocker registryLock;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    if (mHead != nullptr)
        out = mHead->mCommand;
}

std::vector<sParameterLinkingCommand> cSystemBuilder::GetQueuedLinkCommands()
{
    std::vector<sParameterLinkingCommand> commands;
    cRegistryLocker registryLock;
    std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
    for (const sCommandNode* node = mHead; node != nullptr; node = node->mNext)
        commands.push_back(node->mCommand);
    return commands;
}

void cSystemBuilder::ReportPoolsFullState()
{
    if (mBusy.load())
    {
        LogError(JX_HERE, "SysBuild is busy. Current link is:");
        ReportCurrentLinkAsAnError();
    }
    LogError(JX_HERE, "SysBuild LinkPerformance:-  Requested: %lu   Made: %lu   Queued: %lu",
             static_cast<unsigned long>(mRequested.load()), static_cast<unsigned long>(mMade.load()),
             static_cast<unsigned long>(mQueued.load()));
}

void QueueParameterLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                        UWORD destinationParameter, bool bidirectional, bool remove, bool sync)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr)
    {
        LogError(JX_HERE, "No system builder for the link %s -> %s", sourcePath ? sourcePath : "",
                 destinationPath ? destinationPath : "");
        return;
    }
    builder->AddLinkCommandToList(sourcePath, sourceParameter, destinationPath, destinationParameter, bidirectional,
                                  remove, sync);
}

cSystemBuilder* CreateDefaultSystemBuilder(int removalPolicy)
{
    return new cSystemBuilder("JXNet System Builder", 0, 40, removalPolicy, nullptr);
}

void DeleteSystemBuilder(cSystemBuilder* builder)
{
    delete builder;
}
