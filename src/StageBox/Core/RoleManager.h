#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;
class cSceneSafeManager;

// The five roles and their scene safes.
class cRoleManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 5;

    explicit cRoleManager(cNonVolatileStorageManager* storage);
    ~cRoleManager() override;

    static constexpr int NUMBER_OF_ROLES = 5;
    cSceneSafeManager* GetSceneSafeManager(int role) const { return role >= 0 && role < NUMBER_OF_ROLES ? mSafeManagers[role] : nullptr; }
    void MixerConfigurationChanged() {}

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cNonVolatileStorageManager* mStorage;
    cSceneSafeManager* mSafeManagers[NUMBER_OF_ROLES] = {};
};
