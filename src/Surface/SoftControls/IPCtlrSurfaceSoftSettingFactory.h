#pragma once

#include "KQXCommon/SoftControls/IPCtlrStageBoxSoftSettingFactory.h"

// Builds the surface's soft settings of the network remote controllers. It shares the rack's
// factory as its base so that the shared managers take either side's factory.
class cIPCtlrSurfaceSoftSettingFactory : public cIPCtlrStageBoxSoftSettingFactory
{
public:
    cIPCtlrSurfaceSoftSettingFactory() = default;
    ~cIPCtlrSurfaceSoftSettingFactory() override = default;
};
