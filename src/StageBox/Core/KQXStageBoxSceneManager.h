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

    cKQXStageBoxSceneManager(const char* name, cQuentaBox* box, cKQXSceneStorageManager* storage);
    ~cKQXStageBoxSceneManager() override;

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
};
