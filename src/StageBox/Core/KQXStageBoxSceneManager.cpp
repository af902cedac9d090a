#include "StageBox/Core/KQXStageBoxSceneManager.h"

cKQXStageBoxSceneManager::cKQXStageBoxSceneManager(const char* name, cQuentaBox* box,
                                                   cKQXSceneStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mBox(box)
    , mStorage(storage)
{
}

cKQXStageBoxSceneManager::~cKQXStageBoxSceneManager()
{
    UnregisterNetworkObject();
}

void cKQXStageBoxSceneManager::MixerConfigurationChanged(bool keepScenes)
{
    if (!keepScenes)
        CheckAllScenes();
}

void cKQXStageBoxSceneManager::InputConfigurationChanged()
{
    CheckAllScenes();
}

void cKQXStageBoxSceneManager::CheckAllScenes()
{
    ++mSceneChecks;
}
