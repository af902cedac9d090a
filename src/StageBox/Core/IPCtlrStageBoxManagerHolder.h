#pragma once

#include "KQXCommon/SoftControls/IPCtlrManagerHolderBase.h"

#include <cstddef>

class cIPCtlrSoftControlFactory;
class cIPCtlrStageBoxSoftSettingFactory;
class cNonVolatileStorageManager;
class cSoftControlAssignmentHelpers;
class cStageBoxSceneSafesOrRecallFilter;

// The rack's side of the network remote controllers: builds the 56 managers with their
// rack names and parameter counts, in the order that lays out their parameter memory.
class cIPCtlrStageBoxManagerHolder : public cIPCtlrManagerHolderBase
{
public:
    static constexpr const char* OBJECT_NAME = "StageBox IP Ctlr Manager Holder";
    static constexpr UWORD RC6_PARAMETERS = 397;
    static constexpr UWORD RC8_PARAMETERS = 405;
    static constexpr UWORD RC1_PARAMETERS = 21;
    static constexpr UWORD GPIO_PARAMETERS = 37;
    // Where the GPIO units' 16 bytes each start in the global scene-safe record.
    static constexpr size_t GPIO_SAFES_OFFSET = 659;

    cIPCtlrStageBoxManagerHolder(const char* name, cNonVolatileStorageManager* storage,
                                 cStageBoxSceneSafesOrRecallFilter* effectiveSafes,
                                 cStageBoxSceneSafesOrRecallFilter* updateFilters);
    ~cIPCtlrStageBoxManagerHolder() override;

    cSoftControlAssignmentHelpers* GetSoftControlAssignmentHelpers() const { return mHelpers; }

protected:
    void MixerConfigurationUpdated() override;
    void InputConfigurationUpdated() override;

private:
    cSoftControlAssignmentHelpers* mHelpers = nullptr;
    cIPCtlrSoftControlFactory* mSoftControlFactory = nullptr;
    cIPCtlrStageBoxSoftSettingFactory* mSoftSettingFactory = nullptr;
};
