#pragma once

#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

class cQuentaBox;
class cKQXSceneStorageManager;

// The rack's scene manager: keeps the scene update filters it hands to the audio core and
// re-checks its stored scenes when the configuration they were made for changes.
class cKQXStageBoxSceneManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 5;
    static constexpr UWORD NUMBER_OF_SCENES = 500;
    static constexpr UBYTE NUMBER_OF_ROLES = 5;
    static constexpr UWORD NO_SCENE = 0xFFFF;

    cKQXStageBoxSceneManager(const char* name, cQuentaBox* box, cKQXSceneStorageManager* storage);
    ~cKQXStageBoxSceneManager() override;

    // Methods 4096 to 4100 recall a scene for roles 0 to 4.
    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // The last scene asked for by each role, NO_SCENE before the first.
    UWORD GetRoleCurrentScene(UBYTE role) const { return role < NUMBER_OF_ROLES ? mRoleCurrentScene[role] : NO_SCENE; }

    // keepScenes: the scenes stay as they are; otherwise all of them are checked again.
    void MixerConfigurationChanged(bool keepScenes);
    void InputConfigurationChanged();

    cStageBoxSceneSafesOrRecallFilter& GetUpdateFilters() { return mUpdateFilters; }
    // How many times every scene was checked against a new configuration.
    int GetSceneChecks() const { return mSceneChecks; }

private:
    void CheckAllScenes();

    cQuentaBox* mBox;
    cKQXSceneStorageManager* mStorage;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilters;
    int mSceneChecks = 0;
    UWORD mRoleCurrentScene[NUMBER_OF_ROLES] = {NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE, NO_SCENE};
};
