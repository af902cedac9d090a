#include "KQXCommon/SceneManager.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/Scene.h"
#include "KQXCommon/SceneData.h"
#include "KQXCommon/SceneHeader.h"
#include "KQXCommon/SceneStorageManagerBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

UWORD cSceneManager::mCrossfadeTicks = 0;

namespace
{
constexpr UWORD kMaximumPayload = 0xFFFF;

// One entry of scene data at an offset: its size, name and status.
struct sEntry
{
    ULONG mSize = 0;
    const char* mName = nullptr;
    const UBYTE* mStatus = nullptr;
    ULONG mStatusLength = 0;
};

// False when no whole entry starts at the offset.
bool ReadEntry(const cSceneData& data, ULONG offset, sEntry& entry)
{
    if (offset + 2 > data.GetLength())
        return false;
    const UBYTE* at = data.GetBuffer() + offset;
    const ULONG length = (static_cast<ULONG>(at[0]) << 8) | at[1];
    if (length == 0 || offset + 2 + length > data.GetLength())
        return false;
    const char* name = reinterpret_cast<const char*>(at + 2);
    const ULONG nameLength = static_cast<ULONG>(strnlen(name, length));
    if (nameLength >= length)
        return false;
    entry.mSize = 2 + length;
    entry.mName = name;
    entry.mStatus = at + 3 + nameLength;
    entry.mStatusLength = length - nameLength - 1;
    return true;
}

// Names compare whole, cut at 63 characters.
bool SameName(const char* entryName, const char* name)
{
    return std::strncmp(entryName, name, cSceneManager::OBJECT_NAME_SIZE - 1) == 0;
}

// The offset of the first entry of the name, or -1.
long FindEntry(const cSceneData& data, const char* name)
{
    sEntry entry;
    for (ULONG offset = 0; ReadEntry(data, offset, entry); offset += entry.mSize)
        if (SameName(entry.mName, name))
            return static_cast<long>(offset);
    return -1;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Name index

ULONG cSceneManager::cNameIndex::Hash(const char* name)
{
    ULONG h = 5381;
    for (int i = 0; i < OBJECT_NAME_SIZE - 1 && name[i] != '\0'; ++i)
        h = h * 33 + static_cast<UBYTE>(name[i]);
    return h;
}

void cSceneManager::cNameIndex::Build(const cSceneData& data)
{
    mEntries.clear();
    sEntry entry;
    for (ULONG offset = 0; ReadEntry(data, offset, entry); offset += entry.mSize)
        mEntries.emplace(Hash(entry.mName), offset);
    mValid = true;
}

long cSceneManager::cNameIndex::Find(const cSceneData& data, const char* name) const
{
    // The lowest offset among equal names is the first entry of that name.
    long found = -1;
    auto range = mEntries.equal_range(Hash(name));
    for (auto it = range.first; it != range.second; ++it)
    {
        sEntry entry;
        if (ReadEntry(data, it->second, entry) && SameName(entry.mName, name)
            && (found < 0 || static_cast<long>(it->second) < found))
            found = static_cast<long>(it->second);
    }
    return found;
}

// ---------------------------------------------------------------------------------------
// Construction

cSceneManager::cSceneManager(const char* name, cSceneStorageManagerBase* storage, cSceneHeader* currentHeader,
                             cSceneData* currentData, cSceneHeader* temporaryHeader, cSceneData* temporaryData,
                             UWORD seekCacheSize, cSceneData* previousStateData)
    : cSeekObject(name, NUMBER_OF_PARAMETERS, true, seekCacheSize)
    , mStorage(storage)
    , mCurrentHeader(currentHeader)
    , mCurrentData(currentData)
    , mTemporaryHeader(temporaryHeader)
    , mTemporaryData(temporaryData)
    , mPreviousStateData(previousStateData)
    , mSendMessage(kMaximumPayload)
    , mScratchData(new cSceneData())
{
    std::fill(std::begin(mConnectionUpdateModes), std::end(mConnectionUpdateModes), UBYTE(UPDATE_OFF));
    mCrossfadeTicks = 0;
}

cSceneManager::~cSceneManager()
{
    UnregisterNetworkObject();
    delete mScratchData;
}

bool cSceneManager::RemoveEmbeddedSceneRecall(UWORD embeddedRecallNumber, cSceneData& data)
{
    const int present = data.CountEntries(cSceneData::EMBEDDED_SCENE_RECALL);
    if (embeddedRecallNumber >= present)
    {
        LogError(JX_HERE, "Ask to remove embedded recall that doesn't exist - EmbeddedRecallNumber = %d",
                 embeddedRecallNumber - present);
        return false;
    }
    int seen = 0;
    data.RemoveEntries([&](const char* name) {
        return std::strcmp(name, cSceneData::EMBEDDED_SCENE_RECALL) == 0 && seen++ == embeddedRecallNumber;
    });
    return present > 1 && data.GetLength() > 0;
}

// ---------------------------------------------------------------------------------------
// Helpers

cJXNetMessage& cSceneManager::AddressSendMessage(UWORD connectionId, UWORD handle, UWORD method)
{
    mSendMessage.mConnectionId = connectionId;
    mSendMessage.mDestination = handle;
    mSendMessage.mSource = mHandle;
    mSendMessage.mMethod = method;
    return mSendMessage;
}

void cSceneManager::SendFromSendMessage(UWORD connectionId, UWORD handle, UWORD method, UWORD length)
{
    AddressSendMessage(connectionId, handle, method).SetLength(length);
    Send(mSendMessage);
}

void cSceneManager::ReplyOK(UWORD connectionId, UWORD handle)
{
    if (connectionId != NO_CONNECTION && handle != NO_CONNECTION)
        SendFromSendMessage(connectionId, handle, M_REPLY_OK, 0);
}

void cSceneManager::ReplyFail(UWORD connectionId, UWORD handle)
{
    if (connectionId != NO_CONNECTION && handle != NO_CONNECTION)
        SendFromSendMessage(connectionId, handle, M_REPLY_FAIL, 0);
}

void cSceneManager::Inform(UWORD parameter, const UBYTE* payload, UWORD length)
{
    mInformMessage.mConnectionId = NO_CONNECTION;
    mInformMessage.mDestination = NO_CONNECTION;
    mInformMessage.mSource = mHandle;
    mInformMessage.mMethod = parameter;
    mInformMessage.SetLength(length);
    if (length > 0)
        std::memcpy(mInformMessage.GetPointer(0), payload, length);
    SendToInformList(mInformMessage);
}

void cSceneManager::InformUWORD(UWORD parameter, UWORD value)
{
    const UBYTE bytes[2] = {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)};
    Inform(parameter, bytes, 2);
}

void cSceneManager::InformUBYTE(UWORD parameter, UBYTE value)
{
    Inform(parameter, &value, 1);
}

void cSceneManager::InformScope()
{
    InformUBYTE(P_UPDATE_SCOPE, mUpdateScope);
    InformUBYTE(P_UPDATE_SCOPE_COPY, mUpdateScope);
}

void cSceneManager::ReadSceneHeader(UWORD sceneNumber, cSceneHeader& header)
{
    if (sceneNumber == mCurrentSceneNumber)
        header = *mCurrentHeader;
    else if (mStorage == nullptr || !mStorage->LoadSceneHeader(sceneNumber, header))
        header.Clear();
}

std::string cSceneManager::ReadText(const cJXNetMessage& message, UWORD offset, size_t maxCharacters)
{
    if (offset >= message.mLength)
        return std::string();
    const char* text = reinterpret_cast<const char*>(message.GetPointer(offset));
    const size_t available = std::min<size_t>(message.mLength - offset, maxCharacters);
    return std::string(text, strnlen(text, available));
}

std::string cSceneManager::ReadNextText(const cJXNetMessage& message, UWORD& position, size_t maxCharacters)
{
    const std::string text = ReadText(message, position, maxCharacters);
    if (position >= message.mLength)
        return text;
    // Past the terminator, or to the payload's end when none came.
    const size_t raw =
        strnlen(reinterpret_cast<const char*>(message.GetPointer(position)), message.mLength - position);
    position = static_cast<UWORD>(std::min<size_t>(message.mLength, size_t(position) + raw + 1));
    return text;
}

const UBYTE* cSceneManager::FindStatus(const cSceneData& data, const char* name, UWORD& statusLength)
{
    const long offset = FindEntry(data, name);
    sEntry entry;
    if (offset < 0 || !ReadEntry(data, static_cast<ULONG>(offset), entry))
        return nullptr;
    statusLength = static_cast<UWORD>(std::min<ULONG>(entry.mStatusLength, kMaximumPayload));
    return entry.mStatus;
}

UBYTE cSceneManager::GetConnectionUpdateMode(UWORD connectionId) const
{
    if (connectionId < 1 || connectionId > NUMBER_OF_CONNECTIONS)
        return UPDATE_OFF;
    return mConnectionUpdateModes[connectionId - 1];
}

bool cSceneManager::IsUpdating() const
{
    if (mUpdateScope == AUTOMATIC_SCOPE)
        return true;
    return std::any_of(std::begin(mConnectionUpdateModes), std::end(mConnectionUpdateModes),
                       [](UBYTE mode) { return mode == ABSOLUTE_UPDATE; });
}

namespace
{
bool TooShort(const cJXNetMessage& message, UWORD needed, const char* objectName)
{
    if (message.mLength >= needed)
        return false;
    LogError(JX_HERE, "%s: method %d needs %d bytes, got %d", objectName, message.mMethod, needed, message.mLength);
    return true;
}

struct sLengthRule
{
    UWORD mMinimum;
    // A method with a reply answers FAIL to a message too short for it.
    bool mAnswers;
};

// The shortest payload each method of the dispatch is read from.
sLengthRule LengthRule(UWORD method)
{
    using M = cSceneManager;
    if ((method >= M::P_RECALL_SCENE && method < M::P_RECALL_SCENE + M::NUMBER_OF_ROLES)
        || (method >= M::P_EMBEDDED_RECALL_SCENE && method < M::P_EMBEDDED_RECALL_SCENE + M::NUMBER_OF_ROLES))
        return {2, false};
    switch (method)
    {
    case M::M_ADD_OBJECT_TO_SCENE:
    case M::M_GET_OBJECT_STATUS:
        return {3, true};
    case M::M_STORE_SCENE:
    case M::M_DELETE_SCENE:
    case M::M_GET_SCENE_HEADER:
    case M::M_GET_SCENE:
    case M::M_PREPARE_RECEIVE_SCENE:
    case M::M_SET_SCENE_NAME:
    case M::M_SET_SCENE_DESCRIPTION:
        return {2, true};
    case M::M_COPY_SCENE:
    case M::M_PASTE_SCENE:
    case M::M_GET_RECALL_FILTER:
    case M::P_SCENE_CHANGED:
        return {2, false};
    case M::M_SET_SCENE_LOCKED:
        return {3, false};
    case M::M_REMOVE_EMBEDDED_RECALL:
    case M::M_SET_SCENE_CROSSFADE:
    case M::M_COPY_RECALL_FILTER:
        return {4, false};
    case M::M_SET_RELATIVE_UPDATE:
    case M::M_SET_ABSOLUTE_UPDATE:
    case M::P_UPDATE_SCOPE_COPY:
        return {1, false};
    default:
        return {0, false};
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// Default virtual operations

void cSceneManager::LogRecallScene(UWORD sceneNumber)
{
    LogEvent(JX_HERE, "Scene Recall: %d", sceneNumber + 1);
}

void cSceneManager::LogSceneDelete(UWORD sceneNumber)
{
    LogEvent(JX_HERE, "Scene Deleted: %d", sceneNumber + 1);
}

void cSceneManager::PrepareRoleRecall(UBYTE)
{
}

bool cSceneManager::PrepareRecall()
{
    return false;
}

void cSceneManager::ContinueRecall()
{
}

void cSceneManager::RemoveEmbeddedRecall(cJXNetMessage&)
{
}

bool cSceneManager::IsRoleAccepted(UBYTE)
{
    return true;
}

void cSceneManager::RecallReported(UWORD, UBYTE)
{
}

void cSceneManager::GetObjectStatusFromScene(cJXNetMessage& message)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    const UBYTE nameLength = message.GetUBYTE(2);
    // The name is bounded by the payload it came in.
    const std::string name =
        ReadText(message, 3, std::min<size_t>({size_t(nameLength), size_t(OBJECT_NAME_SIZE - 1)}));
    LoadSceneData(sceneNumber, *mScratchData);
    mScratchSceneNumber = NO_SCENE;
    UWORD statusLength = 0;
    const UBYTE* status = FindStatus(*mScratchData, name.c_str(), statusLength);
    if (status == nullptr)
    {
        ReplyFail(message);
        return;
    }
    std::memcpy(mSendMessage.GetPointer(0), status, statusLength);
    SendFromSendMessage(message.mConnectionId, message.mSource, M_REPLY_OK, statusLength);
}

// ---------------------------------------------------------------------------------------
// Dispatch

void cSceneManager::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    const sLengthRule rule = LengthRule(method);
    if (TooShort(message, rule.mMinimum, mObjectName))
    {
        if (rule.mAnswers)
            ReplyFail(message);
        return;
    }
    if (method >= P_RECALL_SCENE && method < P_RECALL_SCENE + NUMBER_OF_ROLES)
    {
        RecallByParameter(message);
        return;
    }
    if (method >= P_EMBEDDED_RECALL_SCENE && method < P_EMBEDDED_RECALL_SCENE + NUMBER_OF_ROLES)
    {
        EmbeddedRecall(message);
        return;
    }
    switch (method)
    {
    case M_REPLY_OK:
        HandleReplyOK(message);
        return;
    case M_REPLY_FAIL:
        if (TakeSearchAnswer(message) || IsUnexpectedReply(message))
            return;
        mAwaitingPushAcknowledgement = false;
        ProcessEvent(NEGATIVE_REPLY_EVENT, &message);
        return;
    case M_ADD_OBJECT_TO_SCENE:
        ProcessEvent(ADD_OBJECT_EVENT, &message);
        return;
    case M_REMOVE_OBJECTS_FROM_SCENES:
        ProcessEvent(REMOVE_OBJECTS_EVENT, &message);
        return;
    case M_STORE_SCENE:
        if (!IsIdle())
        {
            ReplyFail(message);
            return;
        }
        mStoreRequesterConnectionId = message.mConnectionId;
        mStoreRequesterHandle = message.mSource;
        StoreScene(message.GetUWORD(0));
        return;
    case M_DELETE_SCENE:
        DeleteScene(message.GetUWORD(0), &message, true);
        return;
    case M_GET_SCENE_HEADER:
    {
        cSceneHeader header;
        ReadSceneHeader(message.GetUWORD(0), header);
        header.PackJXNetMessage(mSendMessage);
        SendFromSendMessage(message.mConnectionId, message.mSource, M_REPLY_OK, cSceneHeader::MESSAGE_SIZE);
        return;
    }
    case M_GET_SCENE:
        SendScene(message);
        return;
    case M_GET_OBJECT_STATUS:
        GetObjectStatusFromScene(message);
        return;
    case M_PREPARE_RECEIVE_SCENE:
        PrepareReceive(message);
        return;
    case M_RECEIVE_SCENE:
        ReceiveFromPeerOrClient(message);
        return;
    case M_COPY_SCENE:
        CopySceneToClipboard(message);
        return;
    case M_PASTE_SCENE:
        PasteSceneFromClipboard(message);
        return;
    case M_REMOVE_EMBEDDED_RECALL:
        RemoveEmbeddedRecall(message);
        return;
    case M_SET_SCENE_NAME:
    case M_SET_SCENE_DESCRIPTION:
    case M_SET_SCENE_LOCKED:
    case M_SET_SCENE_CROSSFADE:
        HandleHeaderEdit(message);
        return;
    case M_GET_RECALL_FILTER:
        SendRecallFilter(message);
        return;
    case M_SET_RECALL_FILTERS:
        SceneSetRecallFilters(message);
        return;
    case M_UNDO_RECALL:
        UndoSceneRecall(message);
        return;
    case M_COPY_SCENE_0_TO_SPARE:
        CopySceneZeroToSpare();
        return;
    case M_SET_RELATIVE_UPDATE:
    case M_SET_ABSOLUTE_UPDATE:
        mUpdateMode = !UBYTEToBool(message.GetUBYTE(0)) ? UPDATE_OFF
                    : method == M_SET_RELATIVE_UPDATE    ? RELATIVE_UPDATE
                                                         : ABSOLUTE_UPDATE;
        return;
    case M_SET_MANUAL_UPDATE_SCOPE:
        SetManualSceneUpdateScope(message);
        return;
    case M_SET_AUTO_UPDATE_SCOPE:
        SetAutoSceneUpdateScope(message);
        return;
    case M_APPLY_SCENE_UPDATE:
        ApplySceneUpdate(message);
        return;
    case M_END_SCENE_UPDATE:
        EndSceneUpdate(&message);
        return;
    case M_RESET_UNDO:
        ResetUndoSceneNumber(message);
        return;
    case M_COPY_RECALL_FILTER:
        CopyRecallFilterRequest(message);
        return;
    case P_RECALL_COMPLETE:
        Inform(P_RECALL_COMPLETE, message.GetPointer(0), message.mLength);
        return;
    case P_SCENE_CHANGED:
        PeerSceneChanged(message);
        return;
    case P_CURRENT_SCENE:
        SetCurrentSceneNumber(message);
        return;
    case P_UPDATE_SCOPE_COPY:
        SetConnectionUpdateMode(message);
        return;
    case P_PREVIEW:
        SetScenePreview(&message);
        return;
    default:
        cSeekObject::EntrypointMessage(message);
        return;
    }
}

void cSceneManager::HandleReplyOK(cJXNetMessage& message)
{
    // Only this manager's own answers make up the copy; an object's reply is not scene data.
    if (mCopyingToSelf && message.mConnectionId == 0 && message.mSource == mHandle)
    {
        ReceiveFromPeerOrClient(message);
        return;
    }
    if (TakeSearchAnswer(message) || IsUnexpectedReply(message))
        return;
    if (mAwaitingPushAcknowledgement)
    {
        if (!mSyncQueue.empty())
            mSyncQueue.pop_front();
        mAwaitingPushAcknowledgement = false;
    }
    ProcessEvent(POSITIVE_REPLY_EVENT, &message);
}

bool cSceneManager::IsUnexpectedReply(const cJXNetMessage& message)
{
    // The answers of an object or peer given up on come too late to count, until it is
    // asked again (a pull's answer is several messages).
    if (message.mConnectionId == mLateConnectionId && message.mSource == mLateHandle)
    {
        LogTrace(JX_HERE, "%s: late answer from connection %d, handle %d ignored", mObjectName,
                 message.mConnectionId, message.mSource);
        return true;
    }
    // While one object or the peer is awaited, nobody else's answer is taken for its.
    UWORD connectionId = NO_CONNECTION;
    UWORD handle = NO_CONNECTION;
    if (mState == AWAITING_REPLY_STATE)
    {
        connectionId = mFoundConnectionId;
        handle = mFoundHandle;
    }
    else if (mState == SYNCHRONISING_STATE)
    {
        connectionId = mRemoteConnectionId;
        handle = mRemoteHandle;
    }
    // While a search is out only the registry's answer is awaited, and the seek object
    // has taken that.
    else if (!IsSearching())
        return false;
    if (message.mConnectionId == connectionId && message.mSource == handle)
        return false;
    LogWarning(JX_HERE, "%s: answer from connection %d, handle %d, which was not asked", mObjectName,
               message.mConnectionId, message.mSource);
    return true;
}

// ---------------------------------------------------------------------------------------
// State machine

void cSceneManager::ProcessEvent(eEvent event, cJXNetMessage* message)
{
    struct sTransition
    {
        eState mState;
        eAction mAction;
    };
    static const sTransition kTable[7][7] = {
        {{IDLE_STATE, ERROR_ACTION}, {IDLE_STATE, ERROR_ACTION}, {IDLE_STATE, ADD_OBJECT_ACTION},
         {IDLE_STATE, REMOVE_OBJECTS_ACTION}, {PREPARING_RECALL_STATE, PREPARE_RECALL_ACTION},
         {IDLE_STATE, NEXT_ACTION_ACTION}, {SYNCHRONISING_STATE, SYNC_STEP_ACTION}},
        {{IDLE_STATE, OBJECT_NOT_FOUND_ACTION}, {AWAITING_REPLY_STATE, SEND_ACTION_ACTION},
         {SEEKING_OBJECT_STATE, ADD_OBJECT_ACTION}, {SEEKING_OBJECT_STATE, ERROR_ACTION},
         {SEEKING_OBJECT_STATE, ERROR_ACTION}, {SEEKING_OBJECT_STATE, NO_ACTION},
         {SEEKING_OBJECT_STATE, ERROR_ACTION}},
        {{IDLE_STATE, ACTION_REFUSED_ACTION}, {IDLE_STATE, ACTION_ACKNOWLEDGED_ACTION},
         {AWAITING_REPLY_STATE, ADD_OBJECT_ACTION}, {AWAITING_REPLY_STATE, ERROR_ACTION},
         {AWAITING_REPLY_STATE, ERROR_ACTION}, {AWAITING_REPLY_STATE, NO_ACTION},
         {SEEKING_OBJECT_STATE, ERROR_ACTION}},
        {{PREPARING_RECALL_STATE, ERROR_ACTION}, {PREPARING_RECALL_STATE, SEND_RECALLED_STATUS_ACTION},
         {PREPARING_RECALL_STATE, ERROR_ACTION}, {PREPARING_RECALL_STATE, ERROR_ACTION},
         {PREPARING_RECALL_STATE, ERROR_ACTION}, {RECALLING_STATE, RECALL_NEXT_OBJECT_ACTION},
         {SEEKING_OBJECT_STATE, ERROR_ACTION}},
        {{RECALLING_STATE, SKIP_ENTRY_ACTION}, {RECALLING_STATE, SEND_RECALLED_STATUS_ACTION},
         {RECALLING_STATE, ERROR_ACTION}, {RECALLING_STATE, ERROR_ACTION}, {RECALLING_STATE, ERROR_ACTION},
         {IDLE_STATE, RECALL_FINISHED_ACTION}, {SEEKING_OBJECT_STATE, ERROR_ACTION}},
        {{IDLE_STATE, ERROR_ACTION}, {SYNCHRONISING_STATE, SYNC_STEP_ACTION},
         {SYNCHRONISING_STATE, ADD_OBJECT_ACTION}, {SYNCHRONISING_STATE, REMOVE_OBJECTS_ACTION},
         {SYNCHRONISING_STATE, ERROR_ACTION}, {IDLE_STATE, NEXT_ACTION_ACTION},
         {SYNCHRONISING_STATE, SYNC_STEP_ACTION}},
        {{IDLE_STATE, ERROR_ACTION}, {UNLINKED_IDLE_STATE, NO_ACTION}, {IDLE_STATE, ADD_OBJECT_ACTION},
         {IDLE_STATE, REMOVE_OBJECTS_ACTION}, {PREPARING_RECALL_STATE, PREPARE_RECALL_ACTION},
         {IDLE_STATE, NEXT_ACTION_ACTION}, {SYNCHRONISING_STATE, SYNC_STEP_ACTION}},
    };
    if (static_cast<int>(event) < 0 || static_cast<int>(event) > CHECK_SYNC_Q_EVENT)
    {
        LogError(JX_HERE, "Unknown Scene Manager Event");
        return;
    }
    const eState oldState = mState;
    const sTransition& transition = kTable[oldState][event];
    mState = transition.mState;
    RunAction(transition.mAction, event, oldState, message);
}

void cSceneManager::RunAction(eAction action, eEvent event, eState oldState, cJXNetMessage* message)
{
    switch (action)
    {
    case ERROR_ACTION:
        LogError(JX_HERE, "cSceneManager Error - Cannot do this operation, mState: %d, Event:  %d, OldmState: %d",
                 mState, event, oldState);
        ReplyFail(mStoreRequesterConnectionId, mStoreRequesterHandle);
        if (oldState == SYNCHRONISING_STATE)
        {
            // The head entry stays for the next check; a pull under way is given up.
            mAwaitingPushAcknowledgement = false;
            if (mPulling)
            {
                mPulling = false;
                mReceiving = false;
                mReceiveStep = 0;
            }
        }
        return;
    case NO_ACTION:
        return;
    case ADD_OBJECT_ACTION:
        if (message != nullptr)
            AddObject(*message);
        return;
    case REMOVE_OBJECTS_ACTION:
        if (message != nullptr)
            RemoveObjects(*message);
        return;
    case PREPARE_RECALL_ACTION:
        mFirstEntryPrepared = PrepareRecall();
        if (!mFirstEntryPrepared)
            ProcessEvent(NEXT_ACTION_EVENT, nullptr);
        return;
    case NEXT_ACTION_ACTION:
        NextAction();
        return;
    case SYNC_STEP_ACTION:
        SyncStep(message);
        return;
    case OBJECT_NOT_FOUND_ACTION:
        ObjectNotFound();
        return;
    case SEND_ACTION_ACTION:
        SendActionToObject();
        return;
    case ACTION_REFUSED_ACTION:
        SceneActionRefused();
        return;
    case ACTION_ACKNOWLEDGED_ACTION:
        if (message != nullptr)
            SceneActionAcknowledged(*message);
        return;
    case SEND_RECALLED_STATUS_ACTION:
        SendRecalledStatus();
        return;
    case RECALL_NEXT_OBJECT_ACTION:
        RecallNextObject();
        return;
    case SKIP_ENTRY_ACTION:
        SkipEntry();
        return;
    case RECALL_FINISHED_ACTION:
        RecallFinished();
        return;
    }
    LogError(JX_HERE, "Unknown Scene Manager Action");
}

// ---------------------------------------------------------------------------------------
// Action queue

void cSceneManager::QueueActionEntry(const sSceneActionEntry& entry)
{
    mActionQueue.push_back(entry);
    if (IsIdle())
        ProcessEvent(NEXT_ACTION_EVENT, nullptr);
}

void cSceneManager::AddObject(cJXNetMessage& message)
{
    sSceneActionEntry entry;
    entry.mRequesterHandle = message.mSource;
    entry.mRequesterConnectionId = message.mConnectionId;
    entry.mSceneNumber = message.GetUWORD(0);
    const std::string name = ReadText(message, 2, OBJECT_NAME_SIZE - 1);
    std::memcpy(entry.mObjectName, name.c_str(), name.size() + 1);
    entry.mAction = ADD_OBJECT_TO_SCENE_ACTION;
    cSceneHeader header;
    ReadSceneHeader(entry.mSceneNumber, header);
    if (header.mLocked)
    {
        ReplyFail(message);
        return;
    }
    QueueActionEntry(entry);
}

void cSceneManager::RemoveObjects(cJXNetMessage& message)
{
    UWORD offset = 0;
    while (offset + 2 < message.mLength)
    {
        const UWORD sceneNumber = message.GetUWORD(offset);
        UWORD position = static_cast<UWORD>(offset + 2);
        const std::string name = ReadNextText(message, position, OBJECT_NAME_SIZE - 1);
        offset = position;
        MakeSceneCurrent(sceneNumber);
        const int removed = mCurrentData->RemoveEntries(
            [&](const char* entryName) { return SameName(entryName, name.c_str()); });
        if (removed == 0)
            continue;
        // The edit is kept: without the flag it would be lost when another scene is loaded.
        mModified = true;
        if (mCurrentData->GetLength() == 0)
            DeleteScene(sceneNumber, nullptr, false);
    }
    ReplyOK(message);
}

void cSceneManager::DeleteScene(UWORD sceneNumber, const cJXNetMessage* request, bool checkLock)
{
    if (checkLock)
    {
        cSceneHeader header;
        ReadSceneHeader(sceneNumber, header);
        if (header.mLocked)
        {
            if (request != nullptr)
                ReplyFail(*request);
            return;
        }
    }
    if (request != nullptr)
        ReplyOK(*request);
    LogSceneDelete(sceneNumber);
    if (sceneNumber == mCurrentSceneNumber)
    {
        ClearCurrentScene();
        mModified = false;
    }
    if (mStorage != nullptr)
        mStorage->DeleteScene(sceneNumber);
    if (!IsWorkingScene(sceneNumber))
        SceneChanged(sceneNumber);
    if (request != nullptr)
        CheckSyncQ();
}

void cSceneManager::StoreScene(UWORD sceneNumber)
{
    mWholeSceneStoreInProgress = true;
    MakeSceneCurrent(sceneNumber);
    if (mCurrentHeader->mLocked)
    {
        ReplyFail(mStoreRequesterConnectionId, mStoreRequesterHandle);
        mWholeSceneStoreInProgress = false;
        return;
    }
    mCurrentData->StripEmbeddedAndMIDIEntries();
    mModified = true;
    sSceneActionEntry entry;
    entry.mRequesterHandle = mStoreRequesterHandle;
    entry.mRequesterConnectionId = mStoreRequesterConnectionId;
    entry.mSceneNumber = sceneNumber;
    entry.mAction = ADD_OBJECT_TO_SCENE_ACTION;
    QueueSceneObjects(entry);
    ProcessEvent(NEXT_ACTION_EVENT, nullptr);
}

void cSceneManager::NextAction()
{
    if (!mActionQueue.empty())
    {
        const sSceneActionEntry& head = mActionQueue.front();
        // Tracking starts and stops name no scene: the scene in hand stays current.
        if (head.mSceneNumber != NO_SCENE)
            MakeSceneCurrent(head.mSceneNumber);
        mState = SEEKING_OBJECT_STATE;
        mSeekingObject = true;
        SeekName(mActionQueue.front().mObjectName);
        return;
    }
    if (mSceneUpdateInProgress)
    {
        mUpdateMode = UPDATE_OFF;
        mUpdateScope = NO_SCOPE;
        InformScope();
    }
    if (mWholeSceneStoreInProgress || mSceneUpdateInProgress)
    {
        mWholeSceneStoreInProgress = false;
        mSceneUpdateInProgress = false;
        if (mCurrentSceneNumber != PREVIEW_BACKUP_SCENE && !IsWorkingScene(mCurrentSceneNumber))
        {
            ReplyOK(mStoreRequesterConnectionId, mStoreRequesterHandle);
            SceneChanged(mCurrentSceneNumber);
        }
    }
    if (mModified && mCurrentSceneNumber == UNIT_STATE_SCENE)
    {
        SendUnitStateToRequester();
        mModified = false;
    }
    else
        SaveModifiedCurrentScene();
    mState = IDLE_STATE;
    RecallFinished();
}

void cSceneManager::SaveModifiedCurrentScene()
{
    if (!mModified)
        return;
    switch (mCurrentSceneNumber)
    {
    case UNDO_SCENE:
        SaveUndoSnapshot();
        break;
    case PREVIOUS_STATE_SCENE:
        SavePreviousStateSnapshot();
        break;
    case PREVIEW_BACKUP_SCENE:
        SavePreviewBackup();
        break;
    case UNIT_STATE_SCENE:
    case NO_SCENE:
        break;
    default:
        SaveCurrentScene();
        mModified = false;
        break;
    }
}

void cSceneManager::SaveIfCurrent(UWORD sceneNumber)
{
    if (sceneNumber == mCurrentSceneNumber)
        SaveModifiedCurrentScene();
}

void cSceneManager::SendActionToObject()
{
    if (mActionQueue.empty())
        return;
    const sSceneActionEntry& head = mActionQueue.front();
    AwaitAnswerFrom(mFoundConnectionId, mFoundHandle);
    switch (head.mAction)
    {
    case ADD_OBJECT_TO_SCENE_ACTION:
        SendFromSendMessage(mFoundConnectionId, mFoundHandle, M_ALL_GET_CURRENT_STORE, 0);
        return;
    case AUTO_SCOPE_START_ACTION:
    case AUTO_SCOPE_STOP_ACTION:
        mSendMessage.SetLength(1);
        mSendMessage.SetUBYTE(head.mAction == AUTO_SCOPE_START_ACTION ? 1 : 0, 0);
        SendFromSendMessage(mFoundConnectionId, mFoundHandle, M_CURRENT_STORE_TRACKING_CHANGES, 1);
        DropHeadAndContinue();
        return;
    case MANUAL_SCENE_UPDATE_ACTION:
    case AUTO_SCOPE_UPDATE_ACTION:
        if (!SendUpdateToObject(head))
            DropHeadAndContinue();
        return;
    }
    LogError(JX_HERE, "Unhandled SceneObjectAction %d", static_cast<int>(head.mAction));
}

void cSceneManager::AwaitAnswerFrom(UWORD connectionId, UWORD handle)
{
    mWaitTicks = 0;
    // Asked again, an object or peer given up on before answers for this request now.
    if (connectionId == mLateConnectionId && handle == mLateHandle)
    {
        mLateConnectionId = NO_CONNECTION;
        mLateHandle = NO_CONNECTION;
    }
}

void cSceneManager::DropHeadAndContinue()
{
    if (!mActionQueue.empty())
        mActionQueue.pop_front();
    NextAction();
}

bool cSceneManager::AppendStoredStatus(const char* name, UWORD& offset)
{
    if (mScratchSceneNumber != mCurrentSceneNumber)
    {
        *mScratchData = *mCurrentData;
        mScratchIndex.Build(*mScratchData);
        mScratchSceneNumber = mCurrentSceneNumber;
    }
    const long at = mScratchIndex.Find(*mScratchData, name);
    sEntry entry;
    if (at < 0 || !ReadEntry(*mScratchData, static_cast<ULONG>(at), entry))
        return false;
    if (offset + entry.mStatusLength > kMaximumPayload)
        return false;
    std::memcpy(mSendMessage.GetPointer(offset), entry.mStatus, entry.mStatusLength);
    offset = static_cast<UWORD>(offset + entry.mStatusLength);
    return true;
}

bool cSceneManager::SendUpdateToObject(const sSceneActionEntry& entry)
{
    if (mUpdateMode == UPDATE_OFF)
    {
        // Nothing would answer an update nobody asked for: the entry goes.
        LogError(JX_HERE, "Incorrect eSceneUpdateMode in Auto Scope Update Stop");
        return false;
    }
    UWORD offset = 0;
    UWORD method = M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE;
    if (mUpdateMode == RELATIVE_UPDATE && entry.mRelativeUpdateAllowed != 0)
    {
        method = M_ALL_RELATIVE_UPDATE_CURRENT_STORE;
        if (!mPreviousStateIndex.IsValid())
            mPreviousStateIndex.Build(*mPreviousStateData);
        const long at = mPreviousStateIndex.Find(*mPreviousStateData, entry.mObjectName);
        sEntry previous;
        if (at < 0 || !ReadEntry(*mPreviousStateData, static_cast<ULONG>(at), previous))
            return false;
        std::memcpy(mSendMessage.GetPointer(0), previous.mStatus, previous.mStatusLength);
        offset = static_cast<UWORD>(previous.mStatusLength);
        if (!AppendStoredStatus(entry.mObjectName, offset))
            return false;
    }
    else if (entry.mUpdateWithStoredStatus != 0 && !AppendStoredStatus(entry.mObjectName, offset))
        return false;
    SendFromSendMessage(mFoundConnectionId, mFoundHandle, method, offset);
    return true;
}

void cSceneManager::SceneActionAcknowledged(cJXNetMessage& message)
{
    if (mActionQueue.empty())
        return;
    const eSceneObjectAction action = mActionQueue.front().mAction;
    switch (action)
    {
    case ADD_OBJECT_TO_SCENE_ACTION:
    case MANUAL_SCENE_UPDATE_ACTION:
    case AUTO_SCOPE_UPDATE_ACTION:
        AddStatusToScene(message);
        DropHeadAndContinue();
        return;
    case AUTO_SCOPE_START_ACTION:
    case AUTO_SCOPE_STOP_ACTION:
        LogTrace(JX_HERE, "Auto Start / Stop reply received");
        return;
    }
    LogError(JX_HERE, "Unhandled Scene Object Action %d", static_cast<int>(action));
}

void cSceneManager::SceneActionRefused()
{
    if (mActionQueue.empty())
        return;
    const sSceneActionEntry head = mActionQueue.front();
    switch (head.mAction)
    {
    case ADD_OBJECT_TO_SCENE_ACTION:
        // A refusing object is left out rather than asked again forever; a single add
        // tells its requester.
        LogError(JX_HERE, "M_REPLY_FAIL in ADD_OBJECT_TO_SCENE_ACTION for %s", head.mObjectName);
        if (!mWholeSceneStoreInProgress || head.mRequesterConnectionId != mStoreRequesterConnectionId
            || head.mRequesterHandle != mStoreRequesterHandle)
            ReplyFail(head.mRequesterConnectionId, head.mRequesterHandle);
        DropHeadAndContinue();
        return;
    case MANUAL_SCENE_UPDATE_ACTION:
        LogError(JX_HERE, "Manual Scene Update M_REPLY_FAIL for %s", head.mObjectName);
        DropHeadAndContinue();
        return;
    case AUTO_SCOPE_UPDATE_ACTION:
        DropHeadAndContinue();
        return;
    case AUTO_SCOPE_START_ACTION:
    case AUTO_SCOPE_STOP_ACTION:
        LogTrace(JX_HERE, "Auto Start / Stop reply received");
        return;
    }
    LogError(JX_HERE, "Unhandled Scene Object Action %d", static_cast<int>(head.mAction));
}

void cSceneManager::AddStatusToScene(const cJXNetMessage& reply)
{
    const sSceneActionEntry& head = mActionQueue.front();
    const char* name = head.mObjectName;
    const size_t nameLength = strnlen(name, OBJECT_NAME_SIZE - 1);
    const ULONG entryLength = static_cast<ULONG>(nameLength + 1 + reply.mLength);
    const ULONG oldLength = mCurrentData->GetLength();
    const bool singleRequest = !(mWholeSceneStoreInProgress || mSceneUpdateInProgress)
                            || head.mRequesterConnectionId != mStoreRequesterConnectionId
                            || head.mRequesterHandle != mStoreRequesterHandle;
    const bool embedded = std::strcmp(name, cSceneData::EMBEDDED_SCENE_RECALL) == 0;
    UBYTE* buffer = mCurrentData->GetBuffer();
    auto tooLarge = [&](ULONG newLength) {
        LogError(JX_HERE, "Scene exceeds maximum size, mSceneSceneNumber = %d, Size: %d", mCurrentSceneNumber,
                 static_cast<int>(newLength));
        // The requester of a single add is told, rather than left waiting.
        if (singleRequest)
            ReplyFail(head.mRequesterConnectionId, head.mRequesterHandle);
    };
    if (!embedded)
    {
        const long at = FindEntry(*mCurrentData, name);
        sEntry old;
        if (at >= 0 && ReadEntry(*mCurrentData, static_cast<ULONG>(at), old))
        {
            const ULONG offset = static_cast<ULONG>(at);
            if (old.mStatusLength == reply.mLength)
                std::memcpy(const_cast<UBYTE*>(old.mStatus), reply.GetPointer(0), reply.mLength);
            else
            {
                const ULONG newLength = oldLength + (2 + entryLength) - old.mSize;
                if (newLength > cSceneData::MAXIMUM_LENGTH || entryLength > kMaximumPayload)
                {
                    tooLarge(newLength);
                    return;
                }
                const ULONG tail = offset + old.mSize;
                std::memmove(buffer + offset + 2 + entryLength, buffer + tail, oldLength - tail);
                buffer[offset] = static_cast<UBYTE>(entryLength >> 8);
                buffer[offset + 1] = static_cast<UBYTE>(entryLength);
                std::memcpy(buffer + offset + 3 + nameLength, reply.GetPointer(0), reply.mLength);
                mCurrentData->SetLength(newLength);
            }
            mModified = true;
            // A replaced status still answers a single add.
            if (singleRequest)
                ReplyOK(head.mRequesterConnectionId, head.mRequesterHandle);
            return;
        }
    }
    const ULONG newLength = oldLength + entryLength + 2;
    if (newLength > cSceneData::MAXIMUM_LENGTH || entryLength > kMaximumPayload)
    {
        tooLarge(newLength);
        return;
    }
    buffer[oldLength] = static_cast<UBYTE>(entryLength >> 8);
    buffer[oldLength + 1] = static_cast<UBYTE>(entryLength);
    std::memcpy(buffer + oldLength + 2, name, nameLength);
    buffer[oldLength + 2 + nameLength] = 0;
    if (reply.mLength > 0)
        std::memcpy(buffer + oldLength + 3 + nameLength, reply.GetPointer(0), reply.mLength);
    mCurrentData->SetLength(newLength);

    mModified = true;
    const bool wasStored = mCurrentHeader->mStored;
    mCurrentHeader->mStored = true;
    bool changed;
    if (mCurrentHeader->mName.isEmpty())
    {
        mCurrentHeader->SetName(QString("Scene %1").arg(mCurrentSceneNumber + 1));
        changed = true;
    }
    else
        changed = !wasStored;
    if (embedded)
    {
        const bool before = mCurrentHeader->mEmbeddedRecall;
        mCurrentHeader->mEmbeddedRecall = true;
        if (wasStored && !changed)
            changed = !before;
    }
    if (singleRequest)
    {
        if (changed && !IsWorkingScene(mCurrentSceneNumber))
            SceneChanged(mCurrentSceneNumber);
        ReplyOK(head.mRequesterConnectionId, head.mRequesterHandle);
    }
}

void cSceneManager::ObjectNotFound()
{
    if (mActionQueue.empty())
        return;
    const sSceneActionEntry& head = mActionQueue.front();
    if (mWholeSceneStoreInProgress)
        LogWarning(JX_HERE, "Object could not be found - %s", head.mObjectName);
    else
        ReplyFail(head.mRequesterConnectionId, head.mRequesterHandle);
    DropHeadAndContinue();
}

void cSceneManager::SceneChanged(UWORD sceneNumber)
{
    InformUWORD(P_SCENE_CHANGED, sceneNumber);
    // A scene that came from the peer is not sent back to it.
    const bool fromPeer = mReceiving && mLinked && mReceiveConnectionId == mRemoteConnectionId;
    if (mLinked && !mPulling && !fromPeer)
        mSyncQueue.push_back({sceneNumber, SYNC_PUSH});
}

// ---------------------------------------------------------------------------------------
// Recall

void cSceneManager::RecallByParameter(cJXNetMessage& message)
{
    const UBYTE role = static_cast<UBYTE>(message.mMethod - P_RECALL_SCENE);
    const UWORD sceneNumber = message.GetUWORD(0);
    if (!RecallSceneByParameter(role, sceneNumber))
        return;
    // Passed on as it came, so the subscriber that sent it does not get it back: a linked
    // peer would recall again and send it back in turn.
    SendToInformList(message);
    RecallReported(sceneNumber, role);
}

bool cSceneManager::RecallSceneByParameter(UBYTE role, UWORD sceneNumber)
{
    // A refused role recalls nothing: no undo snapshot to overwrite the last one, and no
    // completion owed, which a later recall of another kind would otherwise report.
    const bool accepted = IsRoleAccepted(role);
    if (accepted)
        mRecallRequestedByParameter = true;
    if (sceneNumber == UNIT_STATE_SCENE)
    {
        RecallScene(UNIT_STATE_SCENE, role);
        return false;
    }
    SetLastRecalledScene(role, sceneNumber);
    if (accepted && IsIdle())
    {
        // The recall waits behind the undo snapshot, however quickly that store ends.
        PrepareRoleRecall(role);
        mRecallQueue.push_back({sceneNumber, role});
        StoreScene(UNDO_SCENE);
    }
    else
        RecallScene(sceneNumber, role);
    return true;
}

void cSceneManager::EmbeddedRecall(cJXNetMessage& message)
{
    const UBYTE role = static_cast<UBYTE>(message.mMethod - P_EMBEDDED_RECALL_SCENE);
    const UWORD sceneNumber = message.GetUWORD(0);
    SetLastRecalledEmbeddedScene(role, sceneNumber);
    const UBYTE bytes[3] = {static_cast<UBYTE>(sceneNumber >> 8), static_cast<UBYTE>(sceneNumber), role};
    Inform(P_EMBEDDED_RECALLED, bytes, 3);
    RecallScene(sceneNumber, role);
    Inform(message.mMethod, message.GetPointer(0), message.mLength);
}

void cSceneManager::RecallScene(UWORD sceneNumber, UBYTE role)
{
    if (!IsRoleAccepted(role))
        return;
    if (!IsIdle())
    {
        mRecallQueue.push_back({sceneNumber, role});
        return;
    }
    if (sceneNumber < NUMBER_OF_SCENES)
    {
        InformUWORD(P_RECALL_STARTED, sceneNumber);
        LogRecallScene(sceneNumber);
    }
    else if (sceneNumber != UNIT_STATE_SCENE)
        LogRecallScene(sceneNumber);
    MakeSceneCurrent(sceneNumber);
    if (mCurrentData->GetLength() == 0)
    {
        InformUWORD(P_RECALL_COMPLETE, mCurrentSceneNumber);
        // Recalls queued behind an empty scene still run.
        mRecallRequestedByParameter = false;
        RecallFinished();
        return;
    }
    ApplyRecallFilter(role);
    mRecallReadPosition = 0;
    mCrossfadeTicks = CrossfadeTicksFromTime(mCurrentHeader->mCrossFadeTime);
    ProcessEvent(RECALL_EVENT, nullptr);
}

void cSceneManager::RecallNextObject()
{
    sEntry entry;
    if (!ReadEntry(*mCurrentData, mRecallReadPosition, entry))
    {
        mRecallReadPosition = mCurrentData->GetLength();
        ProcessEvent(NEXT_ACTION_EVENT, nullptr);
        return;
    }
    mSeekingObject = true;
    SeekName(entry.mName);
}

void cSceneManager::SendRecalledStatus()
{
    sEntry entry;
    if (ReadEntry(*mCurrentData, mRecallReadPosition, entry))
    {
        const UWORD length = static_cast<UWORD>(std::min<ULONG>(entry.mStatusLength, kMaximumPayload));
        std::memcpy(mSendMessage.GetPointer(0), entry.mStatus, length);
        const bool whole = mCurrentSceneNumber == PREVIEW_BACKUP_SCENE || mCurrentSceneNumber == UNIT_STATE_SCENE;
        SendFromSendMessage(mFoundConnectionId, mFoundHandle,
                            whole ? M_ALL_SET_CURRENT_STORE : M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, length);
        mRecallReadPosition += entry.mSize;
    }
    if (mFirstEntryPrepared)
        ContinueRecall();
    else
        RecallNextObject();
}

void cSceneManager::SkipEntry()
{
    sEntry entry;
    if (ReadEntry(*mCurrentData, mRecallReadPosition, entry))
        mRecallReadPosition += entry.mSize;
    else
        mRecallReadPosition = mCurrentData->GetLength();
    RecallNextObject();
}

void cSceneManager::RecallFinished()
{
    if (!mRecallQueue.empty())
    {
        const sRecallRequest next = mRecallQueue.front();
        mRecallQueue.pop_front();
        RecallScene(next.mSceneNumber, next.mRole);
    }
    else if (mRecallRequestedByParameter)
    {
        mRecallRequestedByParameter = false;
        InformUWORD(P_RECALL_COMPLETE, mCurrentSceneNumber);
    }
    if (IsIdle())
        CheckSyncQ();
}

// ---------------------------------------------------------------------------------------
// Header edits and filters

void cSceneManager::HandleHeaderEdit(cJXNetMessage& message)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    switch (message.mMethod)
    {
    case M_SET_SCENE_NAME:
    case M_SET_SCENE_DESCRIPTION:
    {
        const bool name = message.mMethod == M_SET_SCENE_NAME;
        const std::string text = ReadText(message, 2, name ? cSceneHeader::NAME_SIZE : cSceneHeader::DESCRIPTION_SIZE);
        cSceneHeader header;
        ReadSceneHeader(sceneNumber, header);
        if (header.mLocked)
        {
            ReplyFail(message);
            return;
        }
        if (name)
            SceneSetName(sceneNumber, text.c_str());
        else
            SceneSetDescription(sceneNumber, text.c_str());
        ReplyOK(message);
        break;
    }
    case M_SET_SCENE_LOCKED:
        SceneSetLocked(sceneNumber, UBYTEToBool(message.GetUBYTE(2)));
        break;
    default:
        SceneSetCrossFadeTime(sceneNumber, message.GetUWORD(2));
        break;
    }
    if (!IsWorkingScene(sceneNumber))
        SceneChanged(sceneNumber);
    CheckSyncQ();
}

void cSceneManager::CopyRecallFilterRequest(cJXNetMessage& message)
{
    const UWORD source = message.GetUWORD(0);
    // The count is bounded by the targets the payload holds.
    const UWORD count = std::min<UWORD>(message.GetUWORD(2), static_cast<UWORD>((message.mLength - 4) / 2));
    std::vector<UWORD> targets;
    targets.reserve(count);
    for (UWORD i = 0; i < count; ++i)
        targets.push_back(message.GetUWORD(static_cast<UWORD>(4 + 2 * i)));
    CopyRecallFilter(source, targets);
    CheckSyncQ();
}

// ---------------------------------------------------------------------------------------
// Ticks and connections

void cSceneManager::CheckTimeLimit()
{
    // A search, an object or a peer that never answers counts as not found or as a
    // refusal, so the engine moves on.
    const bool waiting = mState == AWAITING_REPLY_STATE || mSeekingPeer || mSeekingObject
                      || (mState == SYNCHRONISING_STATE && (mAwaitingPushAcknowledgement || mPulling));
    if (!waiting)
    {
        mWaitTicks = 0;
        return;
    }
    if (++mWaitTicks < mReplyTimeoutTicks)
        return;
    mWaitTicks = 0;
    if (mSeekingPeer)
    {
        // A peer whose unit never answers the search is as good as not found (an object's
        // search waiting behind it starts then).
        ClearSearching();
        FoundObject(mRemotePath, NO_CONNECTION, NO_CONNECTION);
        return;
    }
    if (mSeekingObject)
    {
        // A path whose unit never answers: the object is not found.
        LogWarning(JX_HERE, "%s: no answer to the search for \"%s\" within %d ticks", mObjectName, mPath,
                   mReplyTimeoutTicks);
        ClearSearching();
        FoundObject(mPath, NO_CONNECTION, NO_CONNECTION);
        return;
    }
    LogError(JX_HERE, "%s: no answer within %d ticks in state %d", mObjectName, mReplyTimeoutTicks, mState);
    mLateConnectionId = mState == AWAITING_REPLY_STATE ? mFoundConnectionId : mRemoteConnectionId;
    mLateHandle = mState == AWAITING_REPLY_STATE ? mFoundHandle : mRemoteHandle;
    mAwaitingPushAcknowledgement = false;
    ProcessEvent(NEGATIVE_REPLY_EVENT, nullptr);
}

void cSceneManager::ActionTick()
{
    CheckTimeLimit();

    const ULONG length = static_cast<ULONG>(mActionQueue.size());
    bool act = false;
    if (mLastInformedQueueLength != 0)
    {
        if (++mTickCounter >= 10)
        {
            mTickCounter = 0;
            act = length != mLastInformedQueueLength;
        }
    }
    else
        act = length != 0;
    if (act)
    {
        const UBYTE bytes[4] = {static_cast<UBYTE>(length >> 24), static_cast<UBYTE>(length >> 16),
                                static_cast<UBYTE>(length >> 8), static_cast<UBYTE>(length)};
        Inform(P_ACTION_QUEUE_LENGTH, bytes, 4);
        mLastInformedQueueLength = length;
        mTickCounter = 0;
    }
}

void cSceneManager::RemoveConnection(UWORD connectionId, bool lostComms)
{
    if (mPreview && connectionId == mPreviewOwnerConnectionId)
    {
        SetScenePreview(nullptr);
        mPreviewOwnerConnectionId = NO_CONNECTION;
    }
    if (connectionId == mScopeOwnerConnectionId && (mUpdateScope != NO_SCOPE || mUpdateMode != UPDATE_OFF))
    {
        EndSceneUpdate(nullptr);
        mScopeOwnerConnectionId = NO_CONNECTION;
    }
    cSeekObject::RemoveConnection(connectionId, lostComms);
    if (connectionId >= 1 && connectionId <= NUMBER_OF_CONNECTIONS
        && mConnectionUpdateModes[connectionId - 1] != UPDATE_OFF)
    {
        mConnectionUpdateModes[connectionId - 1] = UPDATE_OFF;
        InformUBYTE(P_UPDATE_SCOPE_COPY, UPDATE_OFF);
        InformUBYTE(P_UPDATE_MODE, UPDATE_OFF);
    }
}

void cSceneManager::SetConnectionUpdateMode(cJXNetMessage& message)
{
    // Only links have a slot; the local id 0 and ids beyond the table are ignored.
    if (message.mConnectionId < 1 || message.mConnectionId > NUMBER_OF_CONNECTIONS)
        return;
    mConnectionUpdateModes[message.mConnectionId - 1] = message.GetUBYTE(0);
    Inform(P_UPDATE_SCOPE_COPY, message.GetPointer(0), message.mLength);
    Inform(P_UPDATE_MODE, message.GetPointer(0), message.mLength);
}

void cSceneManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    auto sendSceneAndRole = [&](UWORD scene, UBYTE role) {
        mSendMessage.SetLength(3);
        mSendMessage.SetUWORD(scene, 0);
        mSendMessage.SetUBYTE(role, 2);
        SendFromSendMessage(connectionId, handle, destinationMethod, 3);
    };
    if (sourceMethod >= P_RECALL_SCENE && sourceMethod < P_RECALL_SCENE + NUMBER_OF_ROLES)
        SendReplyUWORD(connectionId, handle, destinationMethod,
                       GetLastRecalledScene(static_cast<UBYTE>(sourceMethod - P_RECALL_SCENE)));
    else if (sourceMethod == P_CURRENT_SCENE)
        sendSceneAndRole(GetLastRecalledSceneNumber(), GetLastRecalledRole());
    else if (sourceMethod == P_EMBEDDED_RECALLED)
        sendSceneAndRole(GetLastRecalledEmbeddedSceneNumber(), GetLastRecalledEmbeddedRole());
    else if (sourceMethod == P_UPDATE_SCOPE || sourceMethod == P_UPDATE_SCOPE_COPY)
        SendReplyUBYTE(connectionId, handle, destinationMethod, mUpdateScope);
    else if (sourceMethod == P_UPDATE_MODE)
    {
        UBYTE mode = UPDATE_OFF;
        for (UBYTE m : mConnectionUpdateModes)
            if (m != UPDATE_OFF)
            {
                mode = m;
                break;
            }
        SendReplyUBYTE(connectionId, handle, destinationMethod, mode);
    }
    else if (sourceMethod == P_PREVIEW)
        SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mPreview));
    else if (sourceMethod >= P_COPY_FILTER_STARTED && sourceMethod <= P_COPY_FILTER_FINISHED)
        return;
    else
        cSeekObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cSceneManager::SeekName(const char* name)
{
    // One search at a time: while the peer is being sought the object's search waits.
    std::strncpy(mPendingSeek, name, sizeof mPendingSeek - 1);
    mPendingSeek[sizeof mPendingSeek - 1] = '\0';
    StartPendingSeek();
}

void cSceneManager::StartPendingSeek()
{
    if (mPendingSeek[0] == '\0' || IsSearching())
        return;
    mWaitTicks = 0;
    FindObject(mPendingSeek);
    mPendingSeek[0] = '\0';
}

void cSceneManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    if (mSeekingPeer)
    {
        mSeekingPeer = false;
        StoreRemoteSceneManagerHandle(connectionId, handle);
        StartPendingSeek();
        return;
    }
    mSeekingObject = false;
    if (connectionId != NO_CONNECTION && handle != NO_CONNECTION && path != nullptr)
    {
        mFoundHandle = handle;
        mFoundConnectionId = connectionId;
        ProcessEvent(POSITIVE_REPLY_EVENT, nullptr);
    }
    else
        ProcessEvent(NEGATIVE_REPLY_EVENT, nullptr);
}

// ---------------------------------------------------------------------------------------
// Peer link and transfers

void cSceneManager::SetRemoteSceneManager(const char* path, bool push)
{
    const bool idle = IsIdle();
    if (path != nullptr && path[0] != '\0')
    {
        if (!idle)
        {
            LogError(JX_HERE, "%s - Not Idle %d", mObjectName, mState);
            return;
        }
        std::strncpy(mRemotePath, path, PATH_SIZE - 1);
        mRemotePath[PATH_SIZE - 1] = '\0';
        for (UWORD n = 0; n < NUMBER_OF_SCENES; ++n)
            mSyncQueue.push_back({n, push ? SYNC_PUSH : SYNC_PULL});
        mSeekingPeer = true;
        mWaitTicks = 0;
        FindObject(mRemotePath);
        return;
    }
    if (mState != IDLE_STATE && mState != SYNCHRONISING_STATE && mState != UNLINKED_IDLE_STATE)
    {
        LogError(JX_HERE, "%s - Not Idle %d", mObjectName, mState);
        return;
    }
    mState = UNLINKED_IDLE_STATE;
    mRemotePath[0] = '\0';
    mRemoteConnectionId = NO_CONNECTION;
    mRemoteHandle = NO_CONNECTION;
    mSyncQueue.clear();
    mSeekingPeer = false;
    mLinked = false;
    mAwaitingPushAcknowledgement = false;
    if (mPulling)
    {
        mPulling = false;
        mReceiving = false;
        mReceiveStep = 0;
    }
}

void cSceneManager::StoreRemoteSceneManagerHandle(UWORD connectionId, UWORD handle)
{
    if (connectionId == NO_CONNECTION || handle == NO_CONNECTION)
    {
        // Nothing could be sent to an unresolved peer: the queued scenes go.
        LogError(JX_HERE, "Seek Remote Scene Manager Failed");
        mSyncQueue.clear();
        return;
    }
    mLinked = true;
    mRemoteConnectionId = connectionId;
    mRemoteHandle = handle;
    if (cSystemBuilder* builder = GetSystemBuilder())
        builder->AddLinkCommandToList(
            sParameterLinkingCommand(mRemotePath, P_SCENE_CHANGED, mObjectName, P_SCENE_CHANGED, false, false, false),
            false);
    // A store or recall that started while the peer was sought runs on; its end takes up
    // the queue.
    if (IsIdle())
        ProcessEvent(CHECK_SYNC_Q_EVENT, nullptr);
}

void cSceneManager::CheckSyncQ()
{
    if (!IsIdle())
    {
        // The queue is taken up again when the engine is idle.
        LogTrace(JX_HERE, "Checking Sync Q from non idle state");
        return;
    }
    if (mSyncQueue.empty())
        return;
    ProcessEvent(CHECK_SYNC_Q_EVENT, nullptr);
}

void cSceneManager::SyncStep(cJXNetMessage* message)
{
    if (mSyncQueue.empty())
    {
        ProcessEvent(NEXT_ACTION_EVENT, nullptr);
        return;
    }
    const sSyncEntry head = mSyncQueue.front();
    if (head.mKind == SYNC_PUSH)
    {
        if (mAwaitingPushAcknowledgement)
            return;
        mSendMessage.SetLength(2);
        mSendMessage.SetUWORD(head.mSceneNumber, 0);
        SendFromSendMessage(mRemoteConnectionId, mRemoteHandle, M_PREPARE_RECEIVE_SCENE, 2);
        SendSceneToPeer(head.mSceneNumber, mRemoteConnectionId, mRemoteHandle);
        mAwaitingPushAcknowledgement = true;
        AwaitAnswerFrom(mRemoteConnectionId, mRemoteHandle);
        return;
    }
    if (!mPulling)
    {
        mReceiveStep = 0;
        mReceiving = true;
        mReceivingSceneNumber = head.mSceneNumber;
        mReceiveConnectionId = mRemoteConnectionId;
        if (head.mSceneNumber == UNIT_STATE_SCENE)
        {
            MakeSceneCurrent(UNIT_STATE_SCENE);
            ClearCurrentScene();
        }
        mPulling = true;
        AwaitAnswerFrom(mRemoteConnectionId, mRemoteHandle);
        mSendMessage.SetLength(2);
        mSendMessage.SetUWORD(head.mSceneNumber, 0);
        SendFromSendMessage(mRemoteConnectionId, mRemoteHandle, M_GET_SCENE, 2);
    }
    else if (message != nullptr)
    {
        mWaitTicks = 0;
        ReceiveSceneMessage(*message);
    }
    if (!mReceiving)
    {
        mPulling = false;
        mSyncQueue.pop_front();
        ProcessEvent(CHECK_SYNC_Q_EVENT, nullptr);
    }
}

void cSceneManager::PeerSceneChanged(cJXNetMessage& message)
{
    // Only the linked peer's notices are followed: anybody else's would pull from nowhere.
    if (!mLinked || message.mConnectionId != mRemoteConnectionId)
    {
        LogTrace(JX_HERE, "%s: scene change notice from connection %d ignored", mObjectName, message.mConnectionId);
        return;
    }
    const UWORD sceneNumber = message.GetUWORD(0);
    if (mState == SYNCHRONISING_STATE)
    {
        if (!mSyncQueue.empty() && mSyncQueue.front().mSceneNumber == sceneNumber)
            return;
        mSyncQueue.push_back({sceneNumber, SYNC_PULL});
        return;
    }
    mSyncQueue.push_back({sceneNumber, SYNC_PULL});
    CheckSyncQ();
}

void cSceneManager::CopySceneZeroToSpare()
{
    mCopyingToSelf = true;
    mSendMessage.SetLength(2);
    mSendMessage.SetUWORD(SPARE_SCENE, 0);
    SendFromSendMessage(0, mHandle, M_PREPARE_RECEIVE_SCENE, 2);
    mSendMessage.SetUWORD(0, 0);
    SendFromSendMessage(0, mHandle, M_GET_SCENE, 2);
}

void cSceneManager::PrepareReceive(cJXNetMessage& message)
{
    // A pull from the peer owns the receive state until it ends: another transfer would
    // mix its messages with the peer's.
    if (mPulling)
    {
        LogError(JX_HERE, "%s: scene transfer from connection %d refused while a scene is pulled", mObjectName,
                 message.mConnectionId);
        if (mCopyingToSelf && message.mConnectionId == 0 && message.mSource == mHandle)
            mCopyingToSelf = false;
        else
            ReplyFail(message);
        return;
    }
    mReceivingSceneNumber = message.GetUWORD(0);
    mReceiveStep = 0;
    mReceiving = true;
    mReceiveConnectionId = message.mConnectionId;
    if (mReceivingSceneNumber == UNIT_STATE_SCENE)
    {
        MakeSceneCurrent(UNIT_STATE_SCENE);
        ClearCurrentScene();
    }
}

void cSceneManager::ReceiveFromPeerOrClient(cJXNetMessage& message)
{
    // Only the connection that announced the transfer may continue it.
    if (!mReceiving || mPulling || message.mConnectionId != mReceiveConnectionId)
    {
        LogError(JX_HERE, "%s: scene transfer message without a prepared transfer (connection %d)", mObjectName,
                 message.mConnectionId);
        if (!mCopyingToSelf)
            ReplyFail(message);
        return;
    }
    ReceiveSceneMessage(message);
}

void cSceneManager::AbortReceive(const cJXNetMessage* message)
{
    LogError(JX_HERE, "%s: transfer into scene %d refused at step %d", mObjectName, mReceivingSceneNumber + 1,
             mReceiveStep);
    const bool answer = !mPulling && !mCopyingToSelf;
    mReceiving = false;
    mReceiveStep = 0;
    mCopyingToSelf = false;
    if (answer && message != nullptr)
        ReplyFail(*message);
}

void cSceneManager::CompleteReceive(const cJXNetMessage& message)
{
    bool stored = true;
    if (mReceivingSceneNumber != UNIT_STATE_SCENE)
    {
        stored = SaveReceivedScene(mReceivingSceneNumber);
        if (!stored)
            LogError(JX_HERE, "Received scene %d could not be stored", mReceivingSceneNumber);
        if (!IsWorkingScene(mReceivingSceneNumber))
            SceneChanged(mReceivingSceneNumber);
    }
    // A copy to this manager itself needs no answer: nobody waits for it. A scene that did
    // not reach the disk is not reported as stored, so a show recall knows.
    if (!mPulling && !mCopyingToSelf)
    {
        if (stored)
            ReplyOK(message);
        else
            ReplyFail(message);
    }
    mCopyingToSelf = false;
    mReceiving = false;
    mPulling = false;
    mReceiveStep = 0;
    if (mLinked && mState == IDLE_STATE)
        CheckSyncQ();
}

void cSceneManager::ReceiveSceneStep(cJXNetMessage& message, int filterSteps)
{
    const bool unitState = mReceivingSceneNumber == UNIT_STATE_SCENE;
    if (mReceiveStep == 0)
    {
        cSceneHeader* target = unitState ? mCurrentHeader : mTemporaryHeader;
        if (!target->UnpackJXNetMessage(message))
        {
            AbortReceive(&message);
            return;
        }
        if (!unitState && mReceivingSceneNumber == mCurrentSceneNumber)
            *mCurrentHeader = *mTemporaryHeader;
        mReceivePosition = 0;
        ++mReceiveStep;
        return;
    }
    if (mReceiveStep <= filterSteps)
    {
        if (!unitState)
            ReceiveRecallFilter(message);
        ++mReceiveStep;
        return;
    }
    cSceneData* data = unitState ? mCurrentData : mTemporaryData;
    const cSceneData::eTransferState state = mReceiveStep == filterSteps + 1
                                               ? data->ReceiveLength(message, mReceivePosition)
                                               : data->ReceiveChunk(message, mReceivePosition);
    switch (state)
    {
    case cSceneData::TRANSFER_FAILED:
        AbortReceive(&message);
        return;
    case cSceneData::TRANSFER_COMPLETE:
        CompleteReceive(message);
        return;
    case cSceneData::TRANSFER_INCOMPLETE:
        ++mReceiveStep;
        return;
    }
}

void cSceneManager::SendSceneMessages(const cSceneHeader& header, const cSceneData& data,
                                      const std::function<void(cJXNetMessage&)>& addFilterMessages,
                                      UWORD connectionId, UWORD handle, UWORD method)
{
    header.PackJXNetMessage(AddressSendMessage(connectionId, handle, method));
    Send(mSendMessage);
    addFilterMessages(mSendMessage);
    data.SendData(mSendMessage);
}

void cSceneManager::LoadCurrentScene(UWORD sceneNumber, cScene& current)
{
    if (sceneNumber == mCurrentSceneNumber)
        return;
    SaveModifiedCurrentScene();
    mCurrentSceneNumber = sceneNumber;
    mModified = false;
    // Only the user scenes, the spare and the clipboard are kept by the storage.
    const bool inMemory = sceneNumber >= PREVIEW_BACKUP_SCENE && sceneNumber != CLIPBOARD_SCENE;
    if (inMemory || mStorage == nullptr || !mStorage->LoadScene(sceneNumber, current))
        ClearCurrentScene();
}

// ---------------------------------------------------------------------------------------
// Scene update

bool cSceneManager::UpdateRequestRefused(cJXNetMessage& message, const char* busyText)
{
    if (!IsIdle())
        LogError(JX_HERE, "%s", busyText);
    else if (!TooShort(message, 2, mObjectName))
        return false;
    ReplyFail(message);
    return true;
}

void cSceneManager::TakeScopeSnapshot(const cJXNetMessage& message)
{
    mScopeOwnerConnectionId = message.mConnectionId;
    TakeUpdateSnapshot(message.GetUBYTE(1));
    mPreviousStateIndex.MarkStale();
    mScratchSceneNumber = NO_SCENE;
}

void cSceneManager::SetManualSceneUpdateScope(cJXNetMessage& message)
{
    if (UpdateRequestRefused(message, "SetAutoSceneUpdateScope in Non Idle State"))
        return;
    mUpdateScope = UBYTEToBool(message.GetUBYTE(0)) ? MANUAL_SCOPE : NO_SCOPE;
    TakeScopeSnapshot(message);
    InformScope();
}

void cSceneManager::SetAutoSceneUpdateScope(cJXNetMessage& message)
{
    if (UpdateRequestRefused(message, "SetAutoSceneUpdateScope in Non Idle State"))
        return;
    const bool start = UBYTEToBool(message.GetUBYTE(0));
    mUpdateScope = start ? AUTOMATIC_SCOPE : NO_SCOPE;
    sSceneActionEntry entry;
    entry.mRequesterHandle = message.mSource;
    entry.mRequesterConnectionId = message.mConnectionId;
    entry.mSceneNumber = NO_SCENE;
    entry.mAction = start ? AUTO_SCOPE_START_ACTION : AUTO_SCOPE_STOP_ACTION;
    QueueSceneObjects(entry);
    InformScope();
    ProcessEvent(NEXT_ACTION_EVENT, nullptr);
    TakeScopeSnapshot(message);
}

void cSceneManager::EndUpdateAndReply()
{
    mSceneUpdateInProgress = false;
    mUpdateMode = UPDATE_OFF;
    mUpdateScope = NO_SCOPE;
    InformScope();
    ReplyOK(mStoreRequesterConnectionId, mStoreRequesterHandle);
}

void cSceneManager::ApplySceneUpdate(cJXNetMessage& message)
{
    if (UpdateRequestRefused(message, "ApplySceneUpdate when not Idle"))
        return;
    // The count is bounded by the scene numbers the payload holds.
    const UWORD count = std::min<UWORD>(message.GetUWORD(0), static_cast<UWORD>((message.mLength - 2) / 2));
    const UWORD scopeData = static_cast<UWORD>(2 + 2 * count);
    // Every update comes in one message: the receive step belongs to scene transfers, and
    // one under way (or left unfinished) must not hide this list.
    mUpdateSceneList.clear();
    for (UWORD i = 0; i < count; ++i)
    {
        const UWORD sceneNumber = message.GetUWORD(static_cast<UWORD>(2 + 2 * i));
        cSceneHeader header;
        ReadSceneHeader(sceneNumber, header);
        if (header.mStored && !header.mLocked)
            mUpdateSceneList.push_back(sceneNumber);
    }
    mSceneUpdateInProgress = true;
    mStoreRequesterConnectionId = message.mConnectionId;
    mStoreRequesterHandle = message.mSource;
    if (mUpdateScope == AUTOMATIC_SCOPE)
    {
        sSceneActionEntry entry;
        entry.mRequesterHandle = message.mSource;
        entry.mRequesterConnectionId = message.mConnectionId;
        if (mUpdateSceneList.empty())
            EndUpdateAndReply();
        else
        {
            entry.mAction = AUTO_SCOPE_UPDATE_ACTION;
            for (UWORD sceneNumber : mUpdateSceneList)
            {
                entry.mSceneNumber = sceneNumber;
                QueueSceneObjects(entry);
            }
            mUpdateSceneList.clear();
        }
        mUpdateScope = NO_SCOPE;
        entry.mSceneNumber = NO_SCENE;
        entry.mAction = AUTO_SCOPE_STOP_ACTION;
        QueueSceneObjects(entry);
        InformScope();
        ProcessEvent(NEXT_ACTION_EVENT, nullptr);
    }
    else if (mUpdateScope == MANUAL_SCOPE)
        QueueManualSceneUpdate(message, scopeData);
    else
    {
        // Without a scope nothing can be updated: say so rather than leave the client waiting.
        LogError(JX_HERE, "ApplySceneUpdate with no Scope");
        mSceneUpdateInProgress = false;
        mUpdateSceneList.clear();
        ReplyFail(message);
    }
}

void cSceneManager::EndSceneUpdate(cJXNetMessage* message)
{
    const UWORD connectionId = message != nullptr ? message->mConnectionId : NO_CONNECTION;
    const UWORD handle = message != nullptr ? message->mSource : NO_CONNECTION;
    if (mUpdateScope == AUTOMATIC_SCOPE)
    {
        if (IsIdle())
        {
            sSceneActionEntry entry;
            entry.mRequesterHandle = handle;
            entry.mRequesterConnectionId = connectionId;
            entry.mSceneNumber = NO_SCENE;
            entry.mAction = AUTO_SCOPE_STOP_ACTION;
            QueueSceneObjects(entry);
            mUpdateScope = NO_SCOPE;
            InformScope();
            ProcessEvent(NEXT_ACTION_EVENT, nullptr);
        }
        else
            ReplyFail(connectionId, handle);
    }
    mUpdateScope = NO_SCOPE;
    mUpdateMode = UPDATE_OFF;
    mScopeOwnerConnectionId = NO_CONNECTION;
    InformScope();
}

// ---------------------------------------------------------------------------------------
// Whole-scene helpers of the derived managers

void cSceneManager::EditSceneHeader(UWORD sceneNumber, cScene& current, cScene& scratch,
                                    const std::function<void(cSceneHeader&)>& edit)
{
    if (sceneNumber == mCurrentSceneNumber)
    {
        edit(current.mHeader);
        SaveCurrentScene();
        mModified = false;
        return;
    }
    if (mStorage == nullptr)
        return;
    if (!mStorage->LoadScene(sceneNumber, scratch))
        scratch.FullClear();
    edit(scratch.mHeader);
    mStorage->SaveScene(sceneNumber, scratch);
}

void cSceneManager::SendSceneRequest(cJXNetMessage& message, cScene& scratch,
                                     const std::function<void(cJXNetMessage&)>& addFilterMessages)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    if (sceneNumber == UNIT_STATE_SCENE)
    {
        if (!IsIdle())
        {
            ReplyFail(message);
            return;
        }
        mStoreRequesterConnectionId = message.mConnectionId;
        mStoreRequesterHandle = message.mSource;
        StoreScene(UNIT_STATE_SCENE);
        return;
    }
    if (sceneNumber >= NUMBER_OF_SCENES)
        return;
    SaveIfCurrent(sceneNumber);
    if (mStorage == nullptr || !mStorage->LoadScene(sceneNumber, scratch))
        scratch.FullClear();
    SendSceneMessages(scratch.mHeader, scratch.mData, addFilterMessages, message.mConnectionId, message.mSource,
                      M_REPLY_OK);
}

bool cSceneManager::CopyStoredScene(UWORD from, UWORD to, cScene& current, cScene& scratch)
{
    cSceneHeader header;
    ReadSceneHeader(to, header);
    if (header.mLocked || mStorage == nullptr)
        return false;
    SaveIfCurrent(from);
    if (!mStorage->LoadScene(from, scratch))
        scratch.FullClear();
    mStorage->SaveScene(to, scratch);
    if (to == mCurrentSceneNumber)
    {
        // The current buffers follow the copy.
        mCurrentSceneNumber = NO_SCENE;
        LoadCurrentScene(to, current);
    }
    return true;
}

void cSceneManager::QueueObjectsOfTable(const sSceneActionEntry& entry, const std::vector<sSceneObject>& objects)
{
    for (const sSceneObject& object : objects)
    {
        sSceneActionEntry copy = entry;
        std::snprintf(copy.mObjectName, sizeof copy.mObjectName, "%s", object.mName.c_str());
        copy.mUpdateWithStoredStatus = object.mUpdateWithStoredStatus ? 1 : 0;
        copy.mRelativeUpdateAllowed = object.mRelativeUpdateAllowed ? 1 : 0;
        AppendActionEntry(copy);
    }
}

void cSceneManager::QueueManualUpdateOfTable(cJXNetMessage& message, UWORD position,
                                             const std::vector<sSceneObject>& objects)
{
    std::vector<std::string> names;
    while (position < message.mLength)
    {
        const std::string name = ReadNextText(message, position, OBJECT_NAME_SIZE - 1);
        if (!name.empty())
            names.push_back(name);
    }
    std::vector<sSceneObject> inScope;
    for (const sSceneObject& object : objects)
        if (std::find(names.begin(), names.end(), object.mName) != names.end())
            inScope.push_back(object);
    sSceneActionEntry entry;
    entry.mRequesterHandle = message.mSource;
    entry.mRequesterConnectionId = message.mConnectionId;
    entry.mAction = MANUAL_SCENE_UPDATE_ACTION;
    const size_t before = mActionQueue.size();
    for (UWORD sceneNumber : mUpdateSceneList)
    {
        entry.mSceneNumber = sceneNumber;
        QueueObjectsOfTable(entry, inScope);
    }
    mUpdateSceneList.clear();
    if (mActionQueue.size() > before)
        ProcessEvent(NEXT_ACTION_EVENT, nullptr);
    else
        EndUpdateAndReply();
}
