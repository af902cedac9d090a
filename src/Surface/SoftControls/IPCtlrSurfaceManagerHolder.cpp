#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"

#include "KQXCommon/SoftControls/GPIOUnitManager.h"
#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "KQXCommon/Surface/SurfaceSceneSafesOrRecallFilter.h"
#include "Surface/SoftControls/IPCtlrSurfaceManager.h"
#include "Surface/SoftControls/IPCtlrSurfaceSoftSettingFactory.h"
#include "Surface/SoftControls/SurfaceIPCtlrSoftControlFactory.h"

#include <cstdio>

namespace
{
constexpr const char* kUnitNamePrefix = "Surface";

cStageBoxDiscoveryObject* Rack()
{
    return cDiscovery::Instance() != nullptr ? cDiscovery::Instance()->GetStageBoxDiscoveryObject() : nullptr;
}

UBYTE* GPIOBytes(cSurfaceSceneSafesOrRecallFilter* record, int index)
{
    return record != nullptr ? reinterpret_cast<UBYTE*>(&record->mGPIOUnits[index]) : nullptr;
}
} // namespace

cIPCtlrSurfaceManagerHolder::cIPCtlrSurfaceManagerHolder(const char* name, cNonVolatileStorageManager* storage,
                                                         cSurfaceSceneSafesOrRecallFilter* sceneSafes,
                                                         cSurfaceSceneSafesOrRecallFilter* updateFilters)
    : cIPCtlrManagerHolderBase(name)
{
    cStageBoxDiscoveryObject* rack = Rack();
    mHelpers = new cSoftControlAssignmentHelpers(
        "Surface IP Controller Soft Assignement Helper", rack != nullptr ? rack->GetNamePrefix() : "",
        "Metering Repeater", "Surface MIDI Manager", "Surface Scene Manager",
        rack != nullptr ? rack->GetMixerConfiguration() : sMixerConfigurationSettings(),
        rack != nullptr ? rack->GetInputConfiguration() : sInputConfigurationSettings());
    mSoftControlFactory = new cSurfaceIPCtlrSoftControlFactory();
    mSoftSettingFactory = new cIPCtlrSurfaceSoftSettingFactory();

    struct sGroup
    {
        const char* mFormat;
        cIPCtlrManager** mManagers;
        int mCount;
        UWORD mParameters;
    };
    const sGroup groups[3] = {
        {"Surface RC6 Manager %02d", mRC6Managers, NUMBER_OF_RC6, RC6_PARAMETERS},
        {"Surface RC8 Manager %02d", mRC8Managers, NUMBER_OF_RC8, RC8_PARAMETERS},
        {"Surface RC1 Manager %02d", mRC1Managers, NUMBER_OF_RC1, RC1_PARAMETERS},
    };
    char managerName[64];
    for (UBYTE type = 0; type < 3; ++type)
        for (int i = 0; i < groups[type].mCount; ++i)
        {
            std::snprintf(managerName, sizeof managerName, groups[type].mFormat, i + 1);
            groups[type].mManagers[i] =
                new cIPCtlrSurfaceManager(managerName, kUnitNamePrefix, type, static_cast<UBYTE>(i), storage,
                                          groups[type].mParameters, mHelpers, mSoftControlFactory, mSoftSettingFactory);
        }
    for (int i = 0; i < NUMBER_OF_GPIO_UNITS; ++i)
    {
        std::snprintf(managerName, sizeof managerName, "Surface RC GPIO Manager %02d", i + 1);
        mGPIOUnitManagers[i] = new cGPIOUnitManager(managerName, kUnitNamePrefix, 3, static_cast<UBYTE>(i), storage,
                                                    GPIO_PARAMETERS, mHelpers, mSoftControlFactory,
                                                    mSoftSettingFactory, GPIOBytes(sceneSafes, i),
                                                    GPIOBytes(updateFilters, i));
    }
}

cIPCtlrSurfaceManagerHolder::~cIPCtlrSurfaceManagerHolder()
{
    UnregisterNetworkObject();
    // The managers go first: they take themselves off the helper's listener list.
    for (cIPCtlrManager*& manager : mRC6Managers)
    {
        delete manager;
        manager = nullptr;
    }
    for (cIPCtlrManager*& manager : mRC8Managers)
    {
        delete manager;
        manager = nullptr;
    }
    for (cIPCtlrManager*& manager : mRC1Managers)
    {
        delete manager;
        manager = nullptr;
    }
    for (cGPIOUnitManager*& manager : mGPIOUnitManagers)
    {
        delete manager;
        manager = nullptr;
    }
    delete mHelpers;
    delete mSoftControlFactory;
    delete mSoftSettingFactory;
}

void cIPCtlrSurfaceManagerHolder::MixerConfigurationUpdated()
{
    if (cStageBoxDiscoveryObject* rack = Rack())
        mHelpers->SetMixerConfiguration(rack->GetMixerConfiguration());
}

void cIPCtlrSurfaceManagerHolder::InputConfigurationUpdated()
{
    if (cStageBoxDiscoveryObject* rack = Rack())
        mHelpers->SetInputConfiguration(rack->GetInputConfiguration());
}
