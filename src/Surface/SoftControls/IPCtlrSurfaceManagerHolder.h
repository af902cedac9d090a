#pragma once

#include "KQXCommon/SoftControls/IPCtlrManagerHolderBase.h"

class cIPCtlrSurfaceSoftSettingFactory;
class cNonVolatileStorageManager;
class cSoftControlAssignmentHelpers;
class cSurfaceIPCtlrSoftControlFactory;
class cSurfaceSceneSafesOrRecallFilter;

// The surface's side of the network remote controllers: builds the 56 managers with the
// surface's names, in the order that lays out their parameter memory.
class cIPCtlrSurfaceManagerHolder : public cIPCtlrManagerHolderBase
{
public:
    static constexpr const char* OBJECT_NAME = "Surface IP Ctlr Manager Holder";
    static constexpr UWORD RC6_PARAMETERS = 397;
    static constexpr UWORD RC8_PARAMETERS = 405;
    static constexpr UWORD RC1_PARAMETERS = 21;
    static constexpr UWORD GPIO_PARAMETERS = 37;

    cIPCtlrSurfaceManagerHolder(const char* name, cNonVolatileStorageManager* storage,
                                cSurfaceSceneSafesOrRecallFilter* sceneSafes,
                                cSurfaceSceneSafesOrRecallFilter* updateFilters);
    ~cIPCtlrSurfaceManagerHolder() override;

    cSoftControlAssignmentHelpers* GetSoftControlAssignmentHelpers() const { return mHelpers; }

protected:
    void MixerConfigurationUpdated() override;
    void InputConfigurationUpdated() override;

private:
    cSoftControlAssignmentHelpers* mHelpers = nullptr;
    cSurfaceIPCtlrSoftControlFactory* mSoftControlFactory = nullptr;
    cIPCtlrSurfaceSoftSettingFactory* mSoftSettingFactory = nullptr;
};
