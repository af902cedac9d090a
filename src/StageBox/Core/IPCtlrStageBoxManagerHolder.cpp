#include "StageBox/Core/IPCtlrStageBoxManagerHolder.h"

#include "KQXCommon/SoftControls/GPIOUnitManager.h"
#include "KQXCommon/SoftControls/IPCtlrSoftControlFactory.h"
#include "KQXCommon/SoftControls/IPCtlrStageBoxSoftSettingFactory.h"
#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"
#include "StageBox/Core/IPCtlrStageBoxManager.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include <cstdio>

namespace
{
constexpr const char* kUnitNamePrefix = "Stagebox";

UBYTE* GPIOBytes(cStageBoxSceneSafesOrRecallFilter* record, int index)
{
    return record != nullptr
               ? record->GetGlobalRecord() + cIPCtlrStageBoxManagerHolder::GPIO_SAFES_OFFSET + 16 * index
               : nullptr;
}
} // namespace

cIPCtlrStageBoxManagerHolder::cIPCtlrStageBoxManagerHolder(const char* name, cNonVolatileStorageManager* storage,
                                                           cStageBoxSceneSafesOrRecallFilter* effectiveSafes,
                                                           cStageBoxSceneSafesOrRecallFilter* updateFilters)
    : cIPCtlrManagerHolderBase(name)
{
    const sMixerConfigurationSettings mixer =
        gQuentaIdentification != nullptr ? gQuentaIdentification->GetMixerConfiguration() : sMixerConfigurationSettings();
    const sInputConfigurationSettings input =
        gQuentaIdentification != nullptr ? gQuentaIdentification->GetInputConfiguration() : sInputConfigurationSettings();
    mHelpers = new cSoftControlAssignmentHelpers("StageBox IP Controller Soft Assignement Helper", "",
                                                 "StageBox Metering Repeater", "MIDI Manager",
                                                 "StageBox Scene Manager", mixer, input);
    mSoftControlFactory = new cIPCtlrSoftControlFactory();
    mSoftSettingFactory = new cIPCtlrStageBoxSoftSettingFactory();

    MakeRCManagers("StageBox", {RC6_PARAMETERS, RC8_PARAMETERS, RC1_PARAMETERS},
                   [&](const char* name, UBYTE type, UBYTE index, UWORD parameters) -> cIPCtlrManager* {
                       return new cIPCtlrStageBoxManager(name, kUnitNamePrefix, type, index, storage, parameters, mHelpers,
                                                   mSoftControlFactory, mSoftSettingFactory);
                   });
    char managerName[64];
    for (int i = 0; i < NUMBER_OF_GPIO_UNITS; ++i)
    {
        std::snprintf(managerName, sizeof managerName, "StageBox RC GPIO Manager %02d", i + 1);
        mGPIOUnitManagers[i] = new cGPIOUnitManager(managerName, kUnitNamePrefix, 3, static_cast<UBYTE>(i), storage,
                                                    GPIO_PARAMETERS, mHelpers, mSoftControlFactory,
                                                    mSoftSettingFactory, GPIOBytes(effectiveSafes, i),
                                                    GPIOBytes(updateFilters, i));
    }
}

cIPCtlrStageBoxManagerHolder::~cIPCtlrStageBoxManagerHolder()
{
    UnregisterNetworkObject();
    // The managers go first: they take themselves off the helper's listener list.
    DeleteManagers();
    delete mSoftSettingFactory;
    delete mSoftControlFactory;
    delete mHelpers;
}

void cIPCtlrStageBoxManagerHolder::MixerConfigurationUpdated()
{
    if (gQuentaIdentification != nullptr && mHelpers != nullptr)
        mHelpers->SetMixerConfiguration(gQuentaIdentification->GetMixerConfiguration());
}

void cIPCtlrStageBoxManagerHolder::InputConfigurationUpdated()
{
    if (gQuentaIdentification != nullptr && mHelpers != nullptr)
        mHelpers->SetInputConfiguration(gQuentaIdentification->GetInputConfiguration());
}
