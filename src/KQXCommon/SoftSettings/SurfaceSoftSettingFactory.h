#pragma once

#include "KQXCommon/SoftSettings/SoftSettingFactoryBase.h"

// Adds the kinds only the control surface offers.
class cSurfaceSoftSettingFactory : public cSoftSettingFactoryBase
{
public:
    cSoftSetting* CreateBlankSoftSetting(eSoftFunction function) override;
};
