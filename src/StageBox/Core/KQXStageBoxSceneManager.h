#pragma once

#include "KQXCommon/SceneManager.h"
#include "KQXCommon/StageBoxScene.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include <string>
#include <vector>

class cQuentaBox;
class cKQXSceneStorageManager;

// The rack's scene manager: the scene engine over rack scenes, with one undo snapshot per
// role. It also keeps the scene update filters it hands to the audio core and re-checks its
// stored scenes when the configuration they were made for changes.
class cKQXStageBoxSceneManager : public cSceneManager
{
public:
    static constexpr UWORD SEEK_CACHE_SIZE = 4251;
    // The seven filter parts and the mixer configuration.
    static constexpr int FILTER_MESSAGES = 8;

    cKQXStageBoxSceneManager(const char* name, cQuentaBox* box, cKQXSceneStorageManager* storage);
    ~cKQXStageBoxSceneManager() override;

    // Copy-filter progress notices (4117..4119) are passed to their subscribers; the rest
    // goes to the engine.
    void EntrypointMessage(cJXNetMessage& message) override;

    // The last scene asked for by each role, NO_SCENE before the first.
    UWORD GetRoleCurrentScene(UBYTE role) const { return role < NUMBER_OF_ROLES ? mLastRecalled[role] : NO_SCENE; }

    // keepScenes: the scenes stay as they are; otherwise all of them are checked again.
    void MixerConfigurationChanged(bool keepScenes);
    void InputConfigurationChanged();

    cStageBoxSceneSafesOrRecallFilter& GetUpdateFilters() { return mUpdateFilters; }
    // How many times every scene was checked against a new configuration.
    int GetSceneChecks() const { return mSceneChecks; }

    // Replaces the full object list the engine would otherwise build from the live
    // configuration. Dispatch thread.
    void SetSceneObjects(const std::vector<sSceneObject>& objects) { mSceneObjects = objects; }

    // The net-object names of the cards in the three option-card slots, empty for a slot
    // without a card or whose card has no scene object.
    static constexpr int OPTION_CARD_SLOTS = 3;
    void SetOptionCardName(int slot, const std::string& name);

    // One row of the constant table of engine objects that every scene holds.
    struct sSceneObjectTableRow
    {
        UWORD mCount;
        const char* mNameFormat;
        UBYTE mRelativeUpdate;
        UBYTE mWithSceneStatus;
    };
    static constexpr int SCENE_OBJECT_TABLE_ROWS = 63;
    static const sSceneObjectTableRow kSceneObjectTable[SCENE_OBJECT_TABLE_ROWS];

    // Every object a capture, an auto-scope start or stop or an auto-scope update asks, in
    // queue order, for the given mixer configuration and option cards.
    static std::vector<sSceneObject> BuildSceneObjectList(const sMixerConfigurationSettings& configuration,
                                                          const std::string (&optionCards)[OPTION_CARD_SLOTS]);
    std::vector<sSceneObject> BuildSceneObjectList() const;
    // What a manual update takes of each listed scene: the objects the update-scope filter
    // marks, and the mixers and name and colour managers always.
    static std::vector<sSceneObject> BuildManualUpdateSelection(const cStageBoxSceneSafesOrRecallFilter& filter,
                                                                const sMixerConfigurationSettings& configuration,
                                                                const sInputConfigurationSettings& inputs,
                                                                const std::string (&optionCards)[OPTION_CARD_SLOTS]);

protected:
    void ReceiveSceneMessage(cJXNetMessage& message) override;
    void SetScenePreview(cJXNetMessage* message) override;
    void SetCurrentSceneNumber(cJXNetMessage& message) override;
    void SetLastRecalledScene(UBYTE role, UWORD sceneNumber) override;
    UWORD GetLastRecalledScene(UBYTE role) override;
    UWORD GetLastRecalledSceneNumber() override;
    UBYTE GetLastRecalledRole() override { return mLastRecalledRole; }
    void SetLastRecalledEmbeddedScene(UBYTE role, UWORD sceneNumber) override;
    UWORD GetLastRecalledEmbeddedScene(UBYTE role) override;
    UWORD GetLastRecalledEmbeddedSceneNumber() override;
    UBYTE GetLastRecalledEmbeddedRole() override { return mLastEmbeddedRole; }
    void ResetUndoSceneNumber(cJXNetMessage& message) override;
    void UndoSceneRecall(cJXNetMessage& message) override;
    void PrepareRoleRecall(UBYTE role) override;
    void QueueSceneObjects(const sSceneActionEntry& entry) override;
    void ApplyRecallFilter(UBYTE role) override;
    void MakeSceneCurrent(UWORD sceneNumber) override;
    void SaveCurrentScene() override;
    void ClearCurrentScene() override { mCurrent.FullClear(); }
    void SaveUndoSnapshot() override;
    void SavePreviousStateSnapshot() override { mPreviousState = mCurrent; }
    void SavePreviewBackup() override {}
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
    void CopyRecallFilterStarted() override;
    void CopyRecallFilterProgress(UBYTE progress) override;
    void CopyRecallFilterFinished() override;

private:
    static void QueueMixProcessingObjects(const sMixerConfigurationSettings& configuration,
                                          std::vector<sSceneObject>& objects);
    static void QueueObjectTable(std::vector<sSceneObject>& objects);

    void CheckAllScenes();
    // The eight filter messages of a rack scene, sent with the message's routing.
    static void SendFilterMessages(const cStageBoxSceneSafesOrRecallFilter& filter, cJXNetMessage& message);

    cQuentaBox* mBox;
    cStageBoxScene mCurrent;
    cStageBoxScene mTemporary;
    cStageBoxScene mPreviousState;
    cStageBoxScene mScratch;
    cStageBoxScene mUndo[NUMBER_OF_ROLES];
    bool mUndoAvailable[NUMBER_OF_ROLES] = {};
    UBYTE mUndoRole = 0;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilters;
    std::vector<sSceneObject> mSceneObjects;
    std::string mOptionCardNames[OPTION_CARD_SLOTS];
    int mSceneChecks = 0;
    UWORD mLastRecalled[NUMBER_OF_ROLES] = {NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE};
    UBYTE mLastRecalledRole = 0;
    UWORD mLastEmbedded[NUMBER_OF_ROLES] = {NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE};
    UBYTE mLastEmbeddedRole = 0;
};
