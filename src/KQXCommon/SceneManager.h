#pragma once

#include "JXNet/Core/SeekObject.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class cScene;
class cSceneData;
class cSceneHeader;
class cSceneStorageManagerBase;

// The scene engine shared by the rack and the surface: keeps 500 numbered scenes through a
// storage object and works on them purely by messages. A store asks every object of the
// unit for its status, a recall sends each stored status back to the object of the same
// name; requests that need an idle engine queue or are refused, and a linked peer manager
// is kept in step scene by scene. The derived managers hold the scene buffers, know their
// unit's objects and apply recall filters.
class cSceneManager : public cSeekObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 30;
    static constexpr UWORD NUMBER_OF_SCENES = 500;
    static constexpr UWORD SPARE_SCENE = 501;
    static constexpr UWORD PREVIEW_BACKUP_SCENE = 0xFFFA;
    static constexpr UWORD PREVIOUS_STATE_SCENE = 0xFFFB;
    static constexpr UWORD CLIPBOARD_SCENE = 0xFFFC;
    static constexpr UWORD UNDO_SCENE = 0xFFFD;
    static constexpr UWORD UNIT_STATE_SCENE = 0xFFFE;
    static constexpr UWORD NO_SCENE = 0xFFFF;
    static constexpr UWORD NO_CONNECTION = 0xFFFF;
    static constexpr UBYTE NUMBER_OF_ROLES = 5;
    static constexpr int NUMBER_OF_CONNECTIONS = 70;
    static constexpr int OBJECT_NAME_SIZE = 64;
    static constexpr int MAXIMUM_TEXT = 300;
    // An object or peer that has not answered after this many ticks has refused.
    static constexpr int DEFAULT_REPLY_TIMEOUT_TICKS = 250;

    // Methods and parameters.
    enum : UWORD
    {
        M_ADD_OBJECT_TO_SCENE = 256,
        M_REMOVE_OBJECTS_FROM_SCENES = 257,
        M_STORE_SCENE = 258,
        M_DELETE_SCENE = 259,
        M_GET_SCENE_HEADER = 260,
        M_GET_SCENE = 261,
        M_GET_OBJECT_STATUS = 262,
        M_PREPARE_RECEIVE_SCENE = 263,
        M_RECEIVE_SCENE = 264,
        M_COPY_SCENE = 265,
        M_PASTE_SCENE = 266,
        M_REMOVE_EMBEDDED_RECALL = 267,
        M_SET_SCENE_NAME = 268,
        M_SET_SCENE_DESCRIPTION = 269,
        M_SET_SCENE_LOCKED = 270,
        M_SET_SCENE_CROSSFADE = 271,
        M_GET_RECALL_FILTER = 272,
        M_SET_RECALL_FILTERS = 273,
        M_UNDO_RECALL = 274,
        M_COPY_SCENE_0_TO_SPARE = 275,
        M_SET_RELATIVE_UPDATE = 277,
        M_SET_ABSOLUTE_UPDATE = 278,
        M_SET_MANUAL_UPDATE_SCOPE = 279,
        M_SET_AUTO_UPDATE_SCOPE = 280,
        M_APPLY_SCENE_UPDATE = 281,
        M_END_SCENE_UPDATE = 282,
        M_RESET_UNDO = 283,
        M_COPY_RECALL_FILTER = 284,
        P_RECALL_SCENE = 4096,          // + role
        P_EMBEDDED_RECALL_SCENE = 4102, // + role
        P_RECALL_COMPLETE = 4107,
        P_SCENE_CHANGED = 4108,
        P_CURRENT_SCENE = 4109,
        P_EMBEDDED_RECALLED = 4110,
        P_ACTION_QUEUE_LENGTH = 4111,
        P_UPDATE_SCOPE = 4112,
        P_UPDATE_SCOPE_COPY = 4113,
        P_UPDATE_MODE = 4114,
        P_PREVIEW = 4115,
        P_RECALL_STARTED = 4116,
        P_COPY_FILTER_STARTED = 4117,
        P_COPY_FILTER_PROGRESS = 4118,
        P_COPY_FILTER_FINISHED = 4119,
    };

    enum eEvent
    {
        NEGATIVE_REPLY_EVENT = 0,
        POSITIVE_REPLY_EVENT = 1,
        ADD_OBJECT_EVENT = 2,
        REMOVE_OBJECTS_EVENT = 3,
        RECALL_EVENT = 4,
        NEXT_ACTION_EVENT = 5,
        CHECK_SYNC_Q_EVENT = 6,
    };

    enum eState
    {
        IDLE_STATE = 0,
        SEEKING_OBJECT_STATE = 1,
        AWAITING_REPLY_STATE = 2,
        PREPARING_RECALL_STATE = 3,
        RECALLING_STATE = 4,
        SYNCHRONISING_STATE = 5,
        UNLINKED_IDLE_STATE = 6,
    };

    enum eSceneObjectAction : ULONG
    {
        ADD_OBJECT_TO_SCENE_ACTION = 0,
        MANUAL_SCENE_UPDATE_ACTION = 1,
        AUTO_SCOPE_START_ACTION = 2,
        AUTO_SCOPE_UPDATE_ACTION = 3,
        AUTO_SCOPE_STOP_ACTION = 4,
    };

    enum eSceneUpdateMode : UBYTE
    {
        RELATIVE_UPDATE = 0,
        ABSOLUTE_UPDATE = 1,
        UPDATE_OFF = 2,
    };

    enum eSceneUpdateScope : UBYTE
    {
        MANUAL_SCOPE = 0,
        AUTOMATIC_SCOPE = 1,
        NO_SCOPE = 2,
    };

    enum eSyncKind : UBYTE
    {
        SYNC_PUSH = 0,
        SYNC_PULL = 1,
    };

    struct sSceneActionEntry
    {
        UWORD mRequesterHandle = NO_CONNECTION;
        UWORD mRequesterConnectionId = NO_CONNECTION;
        UWORD mSceneNumber = NO_SCENE;
        char mObjectName[OBJECT_NAME_SIZE] = {};
        UBYTE mUpdateWithStoredStatus = 0;
        UBYTE mRelativeUpdateAllowed = 0;
        eSceneObjectAction mAction = ADD_OBJECT_TO_SCENE_ACTION;
    };

    // An object that takes part in a unit's scenes, with its update flags.
    struct sSceneObject
    {
        std::string mName;
        bool mUpdateWithStoredStatus = false;
        bool mRelativeUpdateAllowed = false;
    };

    struct sSyncEntry
    {
        UWORD mSceneNumber;
        eSyncKind mKind;
    };

    cSceneManager(const char* name, cSceneStorageManagerBase* storage, cSceneHeader* currentHeader,
                  cSceneData* currentData, cSceneHeader* temporaryHeader, cSceneData* temporaryData,
                  UWORD seekCacheSize, cSceneData* previousStateData);
    ~cSceneManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void RemoveConnection(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Removes the embedded recall with the given index (counting embedded recalls only, in
    // data order); answers whether any embedded recall remains afterwards.
    static bool RemoveEmbeddedSceneRecall(UWORD embeddedRecallNumber, cSceneData& data);

    // The cross-fade length of the recall in progress, in 20 ms ticks, for the mixing
    // objects that take a recalled status. Written and read on the dispatch thread only.
    static UWORD mCrossfadeTicks;
    // A cross-fade time in 1/256 s as whole 20 ms ticks.
    static UWORD CrossfadeTicksFromTime(UWORD time) { return static_cast<UWORD>(ULONG(time) * 50 / 256); }

    // Peer link: with a path, links to the peer manager and pushes (or pulls) all scenes;
    // without one, clears the link.
    void SetRemoteSceneManager(const char* path, bool push);
    void StoreRemoteSceneManagerHandle(UWORD connectionId, UWORD handle);
    void CheckSyncQ();

    void SetManualSceneUpdateScope(cJXNetMessage& message);
    void SetAutoSceneUpdateScope(cJXNetMessage& message);
    void ApplySceneUpdate(cJXNetMessage& message);
    // Method 282; without a message when the scope owner is lost or a preview ends.
    void EndSceneUpdate(cJXNetMessage* message);

    // Idle, linked or not: the states in which new work starts.
    bool IsIdle() const { return mState == IDLE_STATE || mState == UNLINKED_IDLE_STATE; }
    // Updating counts as busy for a show recall.
    bool IsUpdating() const;

    // What tests and status reports read.
    eState GetState() const { return mState; }
    UWORD GetCurrentSceneNumber() const { return mCurrentSceneNumber; }
    bool IsModified() const { return mModified; }
    size_t GetActionQueueLength() const { return mActionQueue.size(); }
    size_t GetRecallQueueLength() const { return mRecallQueue.size(); }
    const std::deque<sSyncEntry>& GetSyncQueue() const { return mSyncQueue; }
    bool IsLinked() const { return mLinked; }
    bool IsReceiving() const { return mReceiving; }
    eSceneUpdateMode GetUpdateMode() const { return mUpdateMode; }
    eSceneUpdateScope GetUpdateScope() const { return mUpdateScope; }
    UBYTE GetConnectionUpdateMode(UWORD connectionId) const;
    bool IsSeekingAnObject() const { return mSeekingObject; }
    void SetReplyTimeoutTicks(int ticks) { mReplyTimeoutTicks = ticks; }

protected:
    // Pure operations: what each unit does its own way.
    virtual void ReceiveSceneMessage(cJXNetMessage& message) = 0;
    virtual void SetScenePreview(cJXNetMessage* message) = 0;
    virtual void LogRecallScene(UWORD sceneNumber);
    virtual void LogSceneDelete(UWORD sceneNumber);
    virtual void SetCurrentSceneNumber(cJXNetMessage& message) = 0;
    virtual void SetLastRecalledScene(UBYTE role, UWORD sceneNumber) = 0;
    virtual UWORD GetLastRecalledScene(UBYTE role) = 0;
    virtual UWORD GetLastRecalledSceneNumber() = 0;
    virtual UBYTE GetLastRecalledRole() = 0;
    virtual void SetLastRecalledEmbeddedScene(UBYTE role, UWORD sceneNumber) = 0;
    virtual UWORD GetLastRecalledEmbeddedScene(UBYTE role) = 0;
    virtual UWORD GetLastRecalledEmbeddedSceneNumber() = 0;
    virtual UBYTE GetLastRecalledEmbeddedRole() = 0;
    virtual void ResetUndoSceneNumber(cJXNetMessage& message) = 0;
    virtual void UndoSceneRecall(cJXNetMessage& message) = 0;
    virtual void PrepareRoleRecall(UBYTE role);
    virtual void QueueSceneObjects(const sSceneActionEntry& entry) = 0;
    virtual void ApplyRecallFilter(UBYTE role) = 0;
    virtual void MakeSceneCurrent(UWORD sceneNumber) = 0;
    virtual void SaveCurrentScene() = 0;
    virtual void ClearCurrentScene() = 0;
    virtual void SaveUndoSnapshot() = 0;
    virtual void SavePreviousStateSnapshot() = 0;
    virtual void SavePreviewBackup() = 0;
    // False when the scene could not be stored: the sender is told the transfer failed.
    virtual bool SaveReceivedScene(UWORD sceneNumber) = 0;
    virtual void LoadSceneData(UWORD sceneNumber, cSceneData& data) = 0;
    virtual void GetObjectStatusFromScene(cJXNetMessage& message);
    virtual bool PrepareRecall();
    virtual void ContinueRecall();
    virtual void SendSceneToPeer(UWORD sceneNumber, UWORD connectionId, UWORD handle) = 0;
    virtual void RemoveEmbeddedRecall(cJXNetMessage& message);
    virtual void SendScene(cJXNetMessage& message) = 0;
    virtual void SendUnitStateToRequester() = 0;
    virtual void SceneSetName(UWORD sceneNumber, const char* text) = 0;
    virtual void SceneSetDescription(UWORD sceneNumber, const char* text) = 0;
    virtual void SceneSetLocked(UWORD sceneNumber, bool locked) = 0;
    virtual void SceneSetCrossFadeTime(UWORD sceneNumber, UWORD time) = 0;
    virtual void CopySceneToClipboard(cJXNetMessage& message) = 0;
    virtual void PasteSceneFromClipboard(cJXNetMessage& message) = 0;
    virtual void ReceiveRecallFilter(cJXNetMessage& message) = 0;
    virtual void QueueManualSceneUpdate(cJXNetMessage& message, UWORD position) = 0;
    virtual void TakeUpdateSnapshot(UBYTE argument) = 0;
    virtual void SendRecallFilter(cJXNetMessage& message) = 0;
    virtual void SceneSetRecallFilters(cJXNetMessage& message) = 0;
    virtual void CopyRecallFilter(UWORD sourceScene, const std::vector<UWORD>& targets) = 0;
    virtual bool IsRoleAccepted(UBYTE role);
    virtual void CopyRecallFilterStarted() = 0;
    virtual void CopyRecallFilterProgress(UBYTE progress) = 0;
    virtual void CopyRecallFilterFinished() = 0;
    virtual void RecallReported(UWORD sceneNumber, UBYTE role);

    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // For the derived managers.
    void ProcessEvent(eEvent event, cJXNetMessage* message);
    // Appends one entry; an idle engine starts on it at once.
    void QueueActionEntry(const sSceneActionEntry& entry);
    // Appends without starting, for QueueSceneObjects.
    void AppendActionEntry(const sSceneActionEntry& entry) { mActionQueue.push_back(entry); }
    void SceneChanged(UWORD sceneNumber);
    void RecallScene(UWORD sceneNumber, UBYTE role);
    // A recall by parameter without its reports: false for the unit state, which has none.
    bool RecallSceneByParameter(UBYTE role, UWORD sceneNumber);
    void StoreScene(UWORD sceneNumber);
    void ReplyOK(UWORD connectionId, UWORD handle);
    void ReplyFail(UWORD connectionId, UWORD handle);
    void ReplyOK(const cJXNetMessage& request) { ReplyOK(request.mConnectionId, request.mSource); }
    void ReplyFail(const cJXNetMessage& request) { ReplyFail(request.mConnectionId, request.mSource); }
    // The send message (its 65535-byte buffer allocated once) with its routing set, for the
    // caller to fill and send.
    cJXNetMessage& AddressSendMessage(UWORD connectionId, UWORD handle, UWORD method);
    // Sends the send message with the given payload length, which the caller may have filled.
    void SendFromSendMessage(UWORD connectionId, UWORD handle, UWORD method, UWORD length);
    void Inform(UWORD parameter, const UBYTE* payload, UWORD length);
    void InformUWORD(UWORD parameter, UWORD value);
    void InformUBYTE(UWORD parameter, UBYTE value);
    // Saves the current scene when modified, where its number keeps it: storage, or for
    // the working scenes the derived manager's memory (those stay modified).
    void SaveModifiedCurrentScene();
    // Before a stored scene is read: the current buffers may hold its latest form.
    void SaveIfCurrent(UWORD sceneNumber);
    // A scene's header from the current buffers or from storage (cleared when missing).
    void ReadSceneHeader(UWORD sceneNumber, cSceneHeader& header);
    static bool IsWorkingScene(UWORD sceneNumber)
    {
        return sceneNumber == PREVIOUS_STATE_SCENE || sceneNumber == UNDO_SCENE || sceneNumber == UNIT_STATE_SCENE;
    }

    // The whole-scene transfer: header, the unit's filter messages, length, chunks.
    void SendSceneMessages(const cSceneHeader& header, const cSceneData& data,
                           const std::function<void(cJXNetMessage&)>& addFilterMessages, UWORD connectionId,
                           UWORD handle, UWORD method);
    // The steps of a transfer into this manager that all units share; the unit reads its
    // filter messages (filterSteps of them) through ReceiveRecallFilter.
    void ReceiveSceneStep(cJXNetMessage& message, int filterSteps);
    // The whole-scene buffers the derived manager swaps in and out: MakeSceneCurrent's work
    // (working scenes other than the unit state are loaded from memory by the caller).
    void LoadCurrentScene(UWORD sceneNumber, cScene& current);
    // A header edit on the current scene or on the stored one (through scratch), saved.
    void EditSceneHeader(UWORD sceneNumber, cScene& current, cScene& scratch,
                         const std::function<void(cSceneHeader&)>& edit);
    // Method 261: a user scene from storage, or the live state once it is stored.
    void SendSceneRequest(cJXNetMessage& message, cScene& scratch,
                          const std::function<void(cJXNetMessage&)>& addFilterMessages);
    // Copies a stored scene (or the current one) under another number; false when the
    // target is locked.
    bool CopyStoredScene(UWORD from, UWORD to, cScene& current, cScene& scratch);
    // QueueSceneObjects over a table of objects: one entry per object.
    void QueueObjectsOfTable(const sSceneActionEntry& entry, const std::vector<sSceneObject>& objects);
    // QueueManualSceneUpdate over a table: the scope data names the objects (zero-terminated
    // names up to the payload's end); each listed scene gets an entry per named object.
    void QueueManualUpdateOfTable(cJXNetMessage& message, UWORD position, const std::vector<sSceneObject>& objects);
    // Ends an update that has nothing (more) to do and answers its requester.
    void EndUpdateAndReply();
    // A stored status of the given data, by name; null when the data holds none.
    static const UBYTE* FindStatus(const cSceneData& data, const char* name, UWORD& statusLength);
    // Texts from a message: up to its terminator, the payload's end or maxCharacters.
    static std::string ReadText(const cJXNetMessage& message, UWORD offset, size_t maxCharacters);
    // The same, and the position moves past the text's terminator (or to the payload's end).
    static std::string ReadNextText(const cJXNetMessage& message, UWORD& position, size_t maxCharacters);

    cSceneStorageManagerBase* mStorage;
    cSceneHeader* mCurrentHeader;
    cSceneData* mCurrentData;
    cSceneHeader* mTemporaryHeader;
    cSceneData* mTemporaryData;
    cSceneData* mPreviousStateData;
    UWORD mCurrentSceneNumber = NO_SCENE;
    bool mModified = false;
    eState mState = IDLE_STATE;

    std::deque<sSceneActionEntry> mActionQueue;
    UWORD mStoreRequesterConnectionId = NO_CONNECTION;
    UWORD mStoreRequesterHandle = NO_CONNECTION;
    bool mWholeSceneStoreInProgress = false;
    bool mSceneUpdateInProgress = false;

    // Update state.
    eSceneUpdateMode mUpdateMode = UPDATE_OFF;
    eSceneUpdateScope mUpdateScope = NO_SCOPE;
    UWORD mScopeOwnerConnectionId = NO_CONNECTION;
    std::vector<UWORD> mUpdateSceneList;
    UBYTE mConnectionUpdateModes[NUMBER_OF_CONNECTIONS];

    // Preview (surface).
    bool mPreview = false;
    UWORD mPreviewOwnerConnectionId = NO_CONNECTION;
    UWORD mSceneBeforePreview = NO_SCENE;

    // Receive state of a transfer into this manager.
    bool mReceiving = false;
    int mReceiveStep = 0;
    UWORD mReceivingSceneNumber = NO_SCENE;
    ULONG mReceivePosition = 0;
    UWORD mReceiveConnectionId = NO_CONNECTION;
    bool mCopyingToSelf = false;

private:
    // Name index: first entry of each name, by position.
    class cNameIndex
    {
    public:
        void Build(const cSceneData& data);
        void MarkStale() { mValid = false; }
        bool IsValid() const { return mValid; }
        // The entry's offset, or -1.
        long Find(const cSceneData& data, const char* name) const;
        static ULONG Hash(const char* name);

    private:
        std::unordered_multimap<ULONG, ULONG> mEntries;
        bool mValid = false;
    };

    enum eAction
    {
        ERROR_ACTION,
        NO_ACTION,
        ADD_OBJECT_ACTION,
        REMOVE_OBJECTS_ACTION,
        PREPARE_RECALL_ACTION,
        NEXT_ACTION_ACTION,
        SYNC_STEP_ACTION,
        OBJECT_NOT_FOUND_ACTION,
        SEND_ACTION_ACTION,
        ACTION_REFUSED_ACTION,
        ACTION_ACKNOWLEDGED_ACTION,
        SEND_RECALLED_STATUS_ACTION,
        RECALL_NEXT_OBJECT_ACTION,
        SKIP_ENTRY_ACTION,
        RECALL_FINISHED_ACTION,
    };

    void RunAction(eAction action, eEvent event, eState oldState, cJXNetMessage* message);
    void AddObject(cJXNetMessage& message);
    void RemoveObjects(cJXNetMessage& message);
    void DeleteScene(UWORD sceneNumber, const cJXNetMessage* request, bool checkLock);
    void NextAction();
    void SendActionToObject();
    bool SendUpdateToObject(const sSceneActionEntry& entry);
    void SceneActionAcknowledged(cJXNetMessage& message);
    void SceneActionRefused();
    void AddStatusToScene(const cJXNetMessage& reply);
    // Gives up on a search or an answer that has taken too long.
    void CheckTimeLimit();
    // Starts the time limit of an answer from that object or peer.
    void AwaitAnswerFrom(UWORD connectionId, UWORD handle);
    void DropHeadAndContinue();
    void ObjectNotFound();
    void SendRecalledStatus();
    void SeekName(const char* name);
    void StartPendingSeek();
    void RecallNextObject();
    void SkipEntry();
    void RecallFinished();
    void SyncStep(cJXNetMessage* message);
    void InformScope();
    // Scope and apply requests need an idle engine and their first two bytes; a refused
    // one is answered FAIL.
    bool UpdateRequestRefused(cJXNetMessage& message, const char* busyText);
    // The sender owns the scope; the previous state is taken anew.
    void TakeScopeSnapshot(const cJXNetMessage& message);
    void RecallByParameter(cJXNetMessage& message);
    void EmbeddedRecall(cJXNetMessage& message);
    void HandleReplyOK(cJXNetMessage& message);
    bool IsUnexpectedReply(const cJXNetMessage& message);
    void HandleHeaderEdit(cJXNetMessage& message);
    void CopyRecallFilterRequest(cJXNetMessage& message);
    void PeerSceneChanged(cJXNetMessage& message);
    void SetConnectionUpdateMode(cJXNetMessage& message);
    void CopySceneZeroToSpare();
    void PrepareReceive(cJXNetMessage& message);
    void ReceiveFromPeerOrClient(cJXNetMessage& message);
    void AbortReceive(const cJXNetMessage* message);
    void CompleteReceive(const cJXNetMessage& message);
    // Appends the entry's stored status (and for a relative update its previous one).
    bool AppendStoredStatus(const char* name, UWORD& offset);

    cJXNetMessage mSendMessage;

    // Recall.
    ULONG mRecallReadPosition = 0;
    UWORD mFoundHandle = NO_CONNECTION;
    UWORD mFoundConnectionId = NO_CONNECTION;
    bool mSeekingObject = false;
    // An object's name waiting for the peer's search to end.
    char mPendingSeek[OBJECT_NAME_SIZE] = {};
    bool mFirstEntryPrepared = false;
    struct sRecallRequest
    {
        UWORD mSceneNumber;
        UBYTE mRole;
    };
    std::deque<sRecallRequest> mRecallQueue;
    bool mRecallRequestedByParameter = false;

    // Peer link.
    std::deque<sSyncEntry> mSyncQueue;
    char mRemotePath[PATH_SIZE] = {};
    UWORD mRemoteConnectionId = NO_CONNECTION;
    UWORD mRemoteHandle = NO_CONNECTION;
    bool mSeekingPeer = false;
    bool mLinked = false;
    bool mAwaitingPushAcknowledgement = false;
    bool mPulling = false;

    // Update lookups.
    cNameIndex mPreviousStateIndex;
    cNameIndex mScratchIndex;
    cSceneData* mScratchData;
    UWORD mScratchSceneNumber = NO_SCENE;

    // Reports and time limits.
    ULONG mLastInformedQueueLength = 0;
    int mTickCounter = 0;
    int mReplyTimeoutTicks = DEFAULT_REPLY_TIMEOUT_TICKS;
    int mWaitTicks = 0;
    UWORD mLateConnectionId = NO_CONNECTION;
    UWORD mLateHandle = NO_CONNECTION;
};
