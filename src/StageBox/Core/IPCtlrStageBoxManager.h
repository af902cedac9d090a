#pragma once

#include "KQXCommon/SoftControls/IPCtlrManager.h"

class cIPCtlrSoftControlFactory;
class cIPCtlrStageBoxSoftSettingFactory;
class cSoftControlAssignmentHelpers;

// The rack's manager of one RC6, RC8 or RC1 unit: its meters come from the rack's metering
// repeater, and it hears of short FX changes through the shared soft-assignment helper.
class cIPCtlrStageBoxManager : public cIPCtlrManager
{
public:
    static constexpr const char* METERING_SOURCE_NAME = "StageBox Metering Repeater";

    cIPCtlrStageBoxManager(const char* name, const char* unitNamePrefix, UBYTE modelType, UBYTE index,
                           cNonVolatileStorageManager* storage, UWORD numberOfParameters,
                           cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* softControlFactory,
                           cIPCtlrStageBoxSoftSettingFactory* softSettingFactory);
    ~cIPCtlrStageBoxManager() override;

    virtual const char* GetMeteringSourceName() const { return METERING_SOURCE_NAME; }

private:
    cSoftControlAssignmentHelpers* mHelpers;
    cIPCtlrSoftControlFactory* mSoftControlFactory;
    cIPCtlrStageBoxSoftSettingFactory* mSoftSettingFactory;
};
