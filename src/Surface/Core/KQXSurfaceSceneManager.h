#pragma once

#include "KQXCommon/SceneManager.h"
#include "KQXCommon/SurfaceScene.h"

#include <vector>

class cSurface;

// The surface's scene manager: the scene engine over surface scenes. A surface scene holds
// the surface's own objects; names, descriptions, locks and cross-fades belong to the rack's
// scenes. The surface keeps its own last recalled scene, previews scenes and takes its
// recalls from the rack's scene manager through parameter links.
class cKQXSurfaceSceneManager : public cSceneManager
{
public:
    static constexpr UWORD SEEK_CACHE_SIZE = 688;
    static constexpr int NUMBER_OF_OBJECT_ROWS = 24;
    static constexpr int OPTION_CARD_SLOTS = 2;

    enum : UWORD
    {
        // Recall by parameter for role = method - 4120, without passing the recall on.
        P_QUIET_RECALL_SCENE = 4120,
        P_RECALL_REPORTED = 4125,
    };

    // One row of the object table: a name, or a "%02d" format numbered 1..count.
    struct sObjectRow
    {
        const char* mName;
        int mCount;
        bool mRelativeUpdateAllowed;
        bool mUpdateWithStoredStatus;
    };
    static const sObjectRow OBJECT_ROWS[NUMBER_OF_OBJECT_ROWS];

    cKQXSurfaceSceneManager(const char* name, cSurface* surface, cSceneStorageManagerBase* storage);
    ~cKQXSurfaceSceneManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    // The objects a store asks, in order: the option cards' objects, then the table's.
    std::vector<sSceneObject> GetSceneObjects() const;
    // The scope of the last manual update, which the surface's objects filter by.
    const cSurfaceSceneSafesOrRecallFilter& GetSurfaceSceneUpdateFilter() const { return mUpdateScopeBlock; }
    cSurfaceSceneSafesOrRecallFilter* GetSurfaceSceneUpdateFilterRecord() { return &mUpdateScopeBlock; }
    bool IsPreviewOn() const { return mPreview; }
    UWORD GetPreviousRecalledScene() const { return mPreviousRecalled; }
    const cSurfaceScene& GetPreviewBackup() const { return mPreviewBackup; }

protected:
    void ReceiveSceneMessage(cJXNetMessage& message) override;
    void SetScenePreview(cJXNetMessage* message) override;
    void LogRecallScene(UWORD sceneNumber) override;
    void LogSceneDelete(UWORD sceneNumber) override;
    void SetCurrentSceneNumber(cJXNetMessage& message) override;
    void SetLastRecalledScene(UBYTE role, UWORD sceneNumber) override;
    UWORD GetLastRecalledScene(UBYTE role) override;
    UWORD GetLastRecalledSceneNumber() override;
    UBYTE GetLastRecalledRole() override { return 0; }
    void SetLastRecalledEmbeddedScene(UBYTE role, UWORD sceneNumber) override;
    UWORD GetLastRecalledEmbeddedScene(UBYTE role) override;
    UWORD GetLastRecalledEmbeddedSceneNumber() override;
    UBYTE GetLastRecalledEmbeddedRole() override { return 0; }
    void ResetUndoSceneNumber(cJXNetMessage& message) override;
    void UndoSceneRecall(cJXNetMessage& message) override;
    void PrepareRoleRecall(UBYTE role) override;
    void QueueSceneObjects(const sSceneActionEntry& entry) override;
    void ApplyRecallFilter(UBYTE role) override;
    void MakeSceneCurrent(UWORD sceneNumber) override;
    void SaveCurrentScene() override;
    void ClearCurrentScene() override { mCurrent.FullClear(); }
    void SaveUndoSnapshot() override { mUndo = mCurrent; }
    void SavePreviousStateSnapshot() override { mPreviousState = mCurrent; }
    void SavePreviewBackup() override { mPreviewBackup = mCurrent; }
    bool SaveReceivedScene(UWORD sceneNumber) override;
    void LoadSceneData(UWORD sceneNumber, cSceneData& data) override;
    void SendSceneToPeer(UWORD sceneNumber, UWORD connectionId, UWORD handle) override;
    void RemoveEmbeddedRecall(cJXNetMessage& message) override;
    void SendScene(cJXNetMessage& message) override;
    void SendUnitStateToRequester() override;
    void SceneSetName(UWORD sceneNumber, const char* text) override;
    void SceneSetDescription(UWORD sceneNumber, const char* text) override;
    void SceneSetLocked(UWORD sceneNumber, bool locked) override;
    void SceneSetCrossFadeTime(UWORD sceneNumber, UWORD time) override;
    void CopySceneToClipboard(cJXNetMessage& message) override;
    void PasteSceneFromClipboard(cJXNetMessage& message) override;
    void ReceiveRecallFilter(cJXNetMessage& message) override;
    void QueueManualSceneUpdate(cJXNetMessage& message, UWORD position) override;
    void TakeUpdateSnapshot(UBYTE argument) override;
    void SendRecallFilter(cJXNetMessage& message) override;
    void SceneSetRecallFilters(cJXNetMessage& message) override;
    void CopyRecallFilter(UWORD sourceScene, const std::vector<UWORD>& targets) override;
    bool IsRoleAccepted(UBYTE role) override;
    void CopyRecallFilterStarted() override;
    void CopyRecallFilterProgress(UBYTE progress) override;
    void CopyRecallFilterFinished() override;
    void RecallReported(UWORD sceneNumber, UBYTE role) override;

private:
    // The scratch scene holds scene n from storage, or the current scene's latest form.
    void LoadScratch(UWORD sceneNumber);
    // The filter message of a surface scene, sent with the message's routing.
    static void SendFilterMessage(const cSurfaceSceneSafesOrRecallFilter& filter, cJXNetMessage& message);
    void InformCurrentScene(UWORD sceneNumber, UBYTE role);
    // Stores the live state of every surface object into the preview backup.
    void StoreUnitIntoPreviewBackup();
    void QueueUpdateOfScene(UWORD sceneNumber, const cSurfaceSceneSafesOrRecallFilter& scope);

    cSurface* mSurface;
    cSurfaceScene mCurrent;
    cSurfaceScene mUndo;
    cSurfaceScene mTemporary;
    cSurfaceScene mPreviousState;
    cSurfaceScene mPreviewBackup;
    cSurfaceScene mScratch;
    cSurfaceSceneSafesOrRecallFilter mUpdateScopeBlock;
    std::vector<sSceneObject> mTableObjects;
    UWORD mLastRecalled = NO_SCENE;
    UWORD mPreviousRecalled = NO_SCENE;
    UWORD mLastRecalledEmbedded = NO_SCENE;
};
