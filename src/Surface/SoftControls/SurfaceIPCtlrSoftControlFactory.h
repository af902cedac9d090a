#pragma once

#include "KQXCommon/SoftControls/IPCtlrSoftControlFactory.h"

// The soft-control factory of the surface's remote-controller managers: the surface's own
// kinds of control join the common ones here.
class cSurfaceIPCtlrSoftControlFactory : public cIPCtlrSoftControlFactory
{
public:
    cSurfaceIPCtlrSoftControlFactory() = default;
    ~cSurfaceIPCtlrSoftControlFactory() override = default;
};
