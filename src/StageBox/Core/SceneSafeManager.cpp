#include "StageBox/Core/SceneSafeManager.h"

cSceneSafeManager::cSceneSafeManager(const char* name, cNonVolatileStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mStorage(storage)
{
}

cSceneSafeManager::~cSceneSafeManager()
{
    UnregisterNetworkObject();
}
