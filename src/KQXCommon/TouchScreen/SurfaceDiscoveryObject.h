#pragma once

#include "KQXCommon/DiscoveryObjectBase.h"

// The discovery object of the surface this life talks to.
class cSurfaceDiscoveryObject : public cDiscoveryObjectBase
{
public:
    static constexpr UWORD M_VQ32_SETUP_CHANGED = 4102;

    explicit cSurfaceDiscoveryObject(const char* namePrefix);
    ~cSurfaceDiscoveryObject() override;
};
