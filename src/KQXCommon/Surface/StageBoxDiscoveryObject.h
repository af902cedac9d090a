#pragma once

#include "KQXCommon/DiscoveryObjectBase.h"

// The discovery object of the rack this life talks to.
class cStageBoxDiscoveryObject : public cDiscoveryObjectBase
{
public:
    static constexpr UWORD M_VQ32_SETUP_CHANGED = 273;

    explicit cStageBoxDiscoveryObject(const char* namePrefix);
    ~cStageBoxDiscoveryObject() override;
};
