#pragma once

#include "JXNet/Core/SeekObject.h"
#include "KQXCommon/SceneData.h"
#include "KQXCommon/SceneHeader.h"

#include <QList>
#include <QString>
#include <string>
#include <vector>

class cScene;
class cSceneManagerIntermediateDataParent;

// The screens' and the show side's proxy for one scene manager: it finds the manager by
// name, follows its notices, keeps a copy of the headers of all its scenes, and turns each
// request of its owner into the messages the manager expects, one request at a time. The
// rack and surface kinds add their scene and filter forms. Dispatch thread only.
class cSceneManagerIntermediateData : public cSeekObject
{
public:
    enum eSceneDataTarget
    {
        STAGEBOX_TARGET = 0,
        SURFACE_TARGET = 1,
    };

    enum eState
    {
        STATE_IDLE = 0,
        STATE_GETTING_SCENE = 1,
        STATE_GETTING_SCENE_HEADER = 2,
        STATE_GETTING_SCENE_RECALL_FILTER = 3,
        STATE_STORING_SCENE = 4,
        STATE_SETTING_SCENE_AND_DATA = 5,
        STATE_UPDATING_SCENES = 6,
    };

    // Parameters; the scene manager's own ones are linked to them.
    enum : UWORD
    {
        P_SCENE_HEADER_CHANGED = 4096,
        P_SCENE_RECALLED = 4097,
        P_CROSS_FADE_EDIT = 4098,
        P_CURRENT_SCENE = 4099,
        P_CURRENT_EMBEDDED_SCENE = 4100,
        P_ADDING_OBJECT_BUSY = 4101,
        P_PREVIEW = 4102,
        P_SCENE_UPDATE_STATUS = 4103,
        P_COPY_FILTER_STARTED = 4104,
        P_COPY_FILTER_PROGRESS = 4105,
        P_COPY_FILTER_COMPLETE = 4106,
    };

    static constexpr UWORD NUMBER_OF_PARAMETERS = 11;
    static constexpr UWORD NUMBER_OF_SCENES = 500;
    static constexpr UWORD UNIT_STATE_SCENE = 0xFFFE;
    static constexpr UWORD NO_SCENE = 0xFFFF;
    // A request the scene manager leaves unanswered this long has failed (20 ms ticks). A
    // fetch of the live state waits for every object of the unit, so it is generous.
    static constexpr int DEFAULT_REPLY_TIMEOUT_TICKS = 3000;
    // A scene manager that is not there yet is sought again this often.
    static constexpr int SEEK_RETRY_TICKS = 50;

    // prefix: empty, or the unit's name followed by "/"; the manager is sought as the prefix
    // followed by its name.
    cSceneManagerIntermediateData(const char* name, eSceneDataTarget target,
                                  cSceneManagerIntermediateDataParent* parent, const char* prefix,
                                  const char* sceneManagerName);
    ~cSceneManagerIntermediateData() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Requests. Those that need an idle proxy are refused, and reported, otherwise; a
    // refused fetch is answered GetSceneFailed at once, so its requester never waits.
    void GetScene(UWORD sceneNumber);
    void StoreScene(UWORD sceneNumber);
    void DeleteScene(UWORD sceneNumber);
    void SetSceneName(UWORD sceneNumber, const QString& name);
    void SetSceneDescription(UWORD sceneNumber, const QString& description);
    void ToggleSceneLocked(UWORD sceneNumber);
    void CopyScene(UWORD sceneNumber);
    void PasteScene(UWORD sceneNumber);
    void GetSceneRecallFilter(UWORD sceneNumber);
    void SelectScene(UWORD sceneNumber);
    void ClearCurrentScene();
    void SelectRole();
    void ResetUndoSceneNumber();
    void SetRelativeSceneUpdate(UBYTE on);
    void SetAbsoluteSceneUpdate(UBYTE on);
    void SetManualSceneUpdateScope(UBYTE scope);
    void SetAutoSceneUpdateScope(UBYTE scope);
    void CopySceneRecallFilter(UWORD sourceScene, const std::vector<UWORD>& targetScenes);
    // Preview on, or off with the argument the scene manager takes (restore or keep).
    void SetPreviewMode(bool on, UBYTE argument);

    // The role whose scene selection and current-scene notices this proxy follows.
    void SetRole(UBYTE role) { mRole = role; }
    UBYTE GetRole() const { return mRole; }

    // The cached headers; numbers past the last scene give empty texts, false or 0.
    std::string GetSceneName(UWORD sceneNumber) const;
    std::string GetSceneDescription(UWORD sceneNumber) const;
    bool IsSceneLocked(UWORD sceneNumber) const;
    bool IsSceneStored(UWORD sceneNumber) const;
    bool HasSceneRecallFilter(UWORD sceneNumber) const;
    bool HasEmbeddedSceneRecall(UWORD sceneNumber) const;
    UWORD GetSceneCrossFadeTime(UWORD sceneNumber) const;
    // Null past the last scene.
    const cSceneHeader* GetSceneHeader(UWORD sceneNumber) const;

    // The scene of the last completed fetch.
    virtual const cScene& GetReceivedScene() const = 0;

    // The state's name; null, reported, for a value that names no state.
    static const char* StateToString(int state);

    eSceneDataTarget GetTarget() const { return mTarget; }
    eState GetState() const { return mState; }
    bool IsFound() const { return mFound; }
    UWORD GetCurrentScene() const { return mCurrentScene; }
    const char* GetSceneManagerName() const { return mSceneManagerName; }
    void SetReplyTimeoutTicks(int ticks) { mReplyTimeoutTicks = ticks; }

protected:
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // The kinds' parts of a transfer. Each answers whether it took the message: one it
    // cannot take ends the transfer as failed.
    virtual bool GotRecallFilterPart(cJXNetMessage& message) = 0;
    void SceneGotInfo(cJXNetMessage& message);
    virtual bool ReadSceneHeader(cJXNetMessage& message) = 0;
    virtual bool ReadSceneFilterPart(cJXNetMessage& message) = 0;
    virtual cSceneData::eTransferState ReadSceneDataLength(cJXNetMessage& message) = 0;
    virtual cSceneData::eTransferState ReadSceneDataChunk(cJXNetMessage& message) = 0;
    virtual void CopyFilterStarted(cJXNetMessage& message) = 0;
    virtual void CopyFilterProgress(cJXNetMessage& message) = 0;
    virtual void CopyFilterComplete(cJXNetMessage& message) = 0;
    virtual void HeaderReceived(UWORD sceneNumber) { (void)sceneNumber; }
    virtual void CrossFadeEdit(cJXNetMessage& message) { (void)message; }
    // Filter messages of a whole scene after its header.
    virtual int GetNumberOfSceneFilterMessages() const = 0;
    // A sync-up of one of this object's parameters.
    virtual void SyncParameter(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD parameter);

    // True when idle; otherwise reported with the given text form and false.
    bool CheckIdle(bool withManagerName);
    // Whether a scene number may be written: a scene or the live state.
    static bool IsSettableScene(UWORD sceneNumber) { return sceneNumber < NUMBER_OF_SCENES || sceneNumber == UNIT_STATE_SCENE; }
    // The send message addressed to the scene manager, with the payload length set.
    cJXNetMessage& AddressMessage(UWORD method, UWORD length);
    void SendMessage();
    // Whether a whole-scene write may start; a refused one is reported and answered
    // SetSceneFailed at once.
    bool SceneWriteAllowed(UWORD sceneNumber);
    // Whether a scene update may start (idle, manager found).
    bool SceneUpdateAllowed();
    // The scene numbers of an update list that name scenes.
    static std::vector<UWORD> SceneList(const QList<int>& scenes);
    // The common start of a whole-scene write: cache, state, announcement and header. The
    // kind then sends its filter messages and the data.
    void StartSceneWrite(UWORD sceneNumber, const cSceneHeader& header);
    // A scene update's first message: the count and the scene numbers, then extraBytes
    // left for the kind to fill; the update's state is entered.
    cJXNetMessage& StartSceneUpdate(const std::vector<UWORD>& scenes, UWORD extraBytes);
    void GoIdle()
    {
        mState = STATE_IDLE;
        mWaitTicks = 0;
    }
    // After a request has ended and its owner was told: the stale headers, unless the
    // owner started something new meanwhile.
    void ContinueWithStaleHeaders();
    void ReadNextStaleHeader();
    void InformOwn(UWORD parameter, const UBYTE* payload, UWORD length);

    eSceneDataTarget mTarget;
    cSceneManagerIntermediateDataParent* mParent;
    eState mState = STATE_IDLE;
    // The scene manager's connection id and handle (the object's own handle is mHandle).
    UWORD mManagerConnectionId = 0xFFFF;
    UWORD mManagerHandle = 0xFFFF;
    bool mFound = false;
    cSceneHeader mHeaders[NUMBER_OF_SCENES];
    UBYTE mHeaderStale[NUMBER_OF_SCENES];
    UWORD mPendingHeader = NO_SCENE;
    UWORD mPendingStore = NO_SCENE;
    UWORD mPendingFilterScene = NO_SCENE;
    UWORD mCurrentScene = NO_SCENE;
    UBYTE mRole = 0;
    int mTransferStep = 0;
    ULONG mReceivedBytes = 0;

private:
    void HandleReply(cJXNetMessage& message);
    void HandleNotice(cJXNetMessage& message);
    void ReplyOK(cJXNetMessage& message);
    void ReplyFail();
    void HeaderReply(cJXNetMessage& message);
    void HeaderFailed();
    void SceneReadFailed();
    void SendSceneNumber(UWORD method, UWORD sceneNumber);
    void SendSceneAndByte(UWORD method, UWORD sceneNumber, UBYTE value);
    void SendText(UWORD method, UWORD sceneNumber, const QString& text);
    void SendBytes(UWORD method, UBYTE first, bool withRole);
    // A reply overdue: the request ends as its failure reply would end it.
    void RequestTimedOut();

    char mSceneManagerName[PATH_SIZE] = {};
    char mSceneManagerPath[PATH_SIZE] = {};
    cJXNetMessage mSendMessage;
    int mReplyTimeoutTicks = DEFAULT_REPLY_TIMEOUT_TICKS;
    int mWaitTicks = 0;
    int mSeekTicks = 0;
};
