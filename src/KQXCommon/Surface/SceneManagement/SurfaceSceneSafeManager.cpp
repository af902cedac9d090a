#include "KQXCommon/Surface/SceneManagement/SurfaceSceneSafeManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"

cSurfaceSceneSafeManager::cSurfaceSceneSafeManager(const char* name, cNonVolatileStorageManager& storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS, false, false)
    , mSafes(static_cast<UBYTE*>(storage.AllocateBBSRAM(BLOCK_SIZE, name)))
{
}

cSurfaceSceneSafeManager::~cSurfaceSceneSafeManager()
{
    UnregisterNetworkObject();
}
