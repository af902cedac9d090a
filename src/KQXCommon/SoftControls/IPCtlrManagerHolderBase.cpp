#include "KQXCommon/SoftControls/IPCtlrManagerHolderBase.h"

#include "KQXCommon/SoftControls/GPIOUnitManager.h"
#include "KQXCommon/SoftControls/IPCtlrManager.h"

#include <cstdio>
#include <utility>

cIPCtlrManagerHolderBase::cIPCtlrManagerHolderBase(const char* name)
    : cNetObject(name, 0)
{
}

cIPCtlrManagerHolderBase::~cIPCtlrManagerHolderBase()
{
    UnregisterNetworkObject();
    DeleteManagers();
}

void cIPCtlrManagerHolderBase::MakeRCManagers(const char* unit, const UWORD (&parameters)[3],
                                             const tMakeRCManager& make)
{
    struct sGroup
    {
        const char* mType;
        cIPCtlrManager** mManagers;
        int mCount;
    };
    const sGroup groups[3] = {
        {"RC6", mRC6Managers, NUMBER_OF_RC6},
        {"RC8", mRC8Managers, NUMBER_OF_RC8},
        {"RC1", mRC1Managers, NUMBER_OF_RC1},
    };
    char name[64];
    for (UBYTE type = 0; type < 3; ++type)
        for (int i = 0; i < groups[type].mCount; ++i)
        {
            std::snprintf(name, sizeof name, "%s %s Manager %02d", unit, groups[type].mType, i + 1);
            groups[type].mManagers[i] = make(name, type, static_cast<UBYTE>(i), parameters[type]);
        }
}

void cIPCtlrManagerHolderBase::DeleteManagers()
{
    const std::pair<cIPCtlrManager**, int> groups[] = {
        {mRC6Managers, NUMBER_OF_RC6}, {mRC8Managers, NUMBER_OF_RC8}, {mRC1Managers, NUMBER_OF_RC1}};
    for (const auto& group : groups)
        for (int i = 0; i < group.second; ++i)
        {
            delete group.first[i];
            group.first[i] = nullptr;
        }
    for (cGPIOUnitManager*& manager : mGPIOUnitManagers)
    {
        delete manager;
        manager = nullptr;
    }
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
