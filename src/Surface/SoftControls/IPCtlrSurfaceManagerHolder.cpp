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

    MakeRCManagers("Surface", {RC6_PARAMETERS, RC8_PARAMETERS, RC1_PARAMETERS},
                   [&](const char* name, UBYTE type, UBYTE index, UWORD parameters) -> cIPCtlrManager* {
                       return new cIPCtlrSurfaceManager(name, kUnitNamePrefix, type, index, storage, parameters, mHelpers,
                                                   mSoftControlFactory, mSoftSettingFactory);
                   });
    char managerName[64];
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
    DeleteManagers();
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
