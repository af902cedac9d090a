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

    struct sGroup
    {
        const char* mFormat;
        cIPCtlrManager** mManagers;
        int mCount;
        UWORD mParameters;
    };
    const sGroup groups[3] = {
        {"StageBox RC6 Manager %02d", mRC6Managers, NUMBER_OF_RC6, RC6_PARAMETERS},
        {"StageBox RC8 Manager %02d", mRC8Managers, NUMBER_OF_RC8, RC8_PARAMETERS},
        {"StageBox RC1 Manager %02d", mRC1Managers, NUMBER_OF_RC1, RC1_PARAMETERS},
    };
    char managerName[64];
    for (UBYTE type = 0; type < 3; ++type)
        for (int i = 0; i < groups[type].mCount; ++i)
        {
            std::snprintf(managerName, sizeof managerName, groups[type].mFormat, i + 1);
            groups[type].mManagers[i] =
                new cIPCtlrStageBoxManager(managerName, kUnitNamePrefix, type, static_cast<UBYTE>(i), storage,
                                           groups[type].mParameters, mHelpers, mSoftControlFactory, mSoftSettingFactory);
        }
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
