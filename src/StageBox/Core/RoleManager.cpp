#include "StageBox/Core/RoleManager.h"

#include "StageBox/Core/SceneSafeManager.h"
#include <cstdio>

cRoleManager::cRoleManager(cNonVolatileStorageManager* storage)
    : cNetObject("Role Manager", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
{
    for (int i = 0; i < NUMBER_OF_ROLES; ++i)
    {
        char name[40];
        std::snprintf(name, sizeof name, "Role Scene Safe Manager %d", i + 1);
        mSafeManagers[i] = new cSceneSafeManager(name, storage);
    }
}

cRoleManager::~cRoleManager()
{
    UnregisterNetworkObject();
    for (cSceneSafeManager* manager : mSafeManagers)
        delete manager;
}
