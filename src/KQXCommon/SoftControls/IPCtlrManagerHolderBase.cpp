#include "KQXCommon/SoftControls/IPCtlrManagerHolderBase.h"

#include "KQXCommon/SoftControls/GPIOUnitManager.h"
#include "KQXCommon/SoftControls/IPCtlrManager.h"

cIPCtlrManagerHolderBase::cIPCtlrManagerHolderBase(const char* name)
    : cNetObject(name, 0)
{
}

cIPCtlrManagerHolderBase::~cIPCtlrManagerHolderBase()
{
    UnregisterNetworkObject();
    for (cIPCtlrManager*& manager : mRC6Managers)
        delete manager;
    for (cIPCtlrManager*& manager : mRC8Managers)
        delete manager;
    for (cIPCtlrManager*& manager : mRC1Managers)
        delete manager;
    for (cGPIOUnitManager*& manager : mGPIOUnitManagers)
        delete manager;
}

void cIPCtlrManagerHolderBase::MixerConfigurationChanged()
{
    MixerConfigurationUpdated();
}

void cIPCtlrManagerHolderBase::InputConfigurationChanged()
{
    InputConfigurationUpdated();
}

void cIPCtlrManagerHolderBase::SetManagersEnabled(bool enabled)
{
    for (cIPCtlrManager* manager : mRC6Managers)
        if (manager != nullptr)
            manager->SetEnabled(enabled);
    for (cIPCtlrManager* manager : mRC8Managers)
        if (manager != nullptr)
            manager->SetEnabled(enabled);
    for (cIPCtlrManager* manager : mRC1Managers)
        if (manager != nullptr)
            manager->SetEnabled(enabled);
    for (cGPIOUnitManager* manager : mGPIOUnitManagers)
        if (manager != nullptr)
            manager->SetEnabled(enabled);
}

void cIPCtlrManagerHolderBase::SetSceneSafes(const UBYTE* safes)
{
    if (safes == nullptr)
        return;
    cIPCtlrManager* const* groups[3] = {mRC6Managers, mRC8Managers, mRC1Managers};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 16; ++i)
            if (groups[g][i] != nullptr)
                groups[g][i]->SetSceneSafe(safes[16 * g + i] != 0);
}
