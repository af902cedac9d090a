#pragma once

#include "JXNet/Core/JXTypes.h"

// Builds the rack's soft settings of the network remote controllers.
class cIPCtlrStageBoxSoftSettingFactory
{
public:
    cIPCtlrStageBoxSoftSettingFactory();
    virtual ~cIPCtlrStageBoxSoftSettingFactory();
    cIPCtlrStageBoxSoftSettingFactory(const cIPCtlrStageBoxSoftSettingFactory&) = delete;
    cIPCtlrStageBoxSoftSettingFactory& operator=(const cIPCtlrStageBoxSoftSettingFactory&) = delete;

private:
};
