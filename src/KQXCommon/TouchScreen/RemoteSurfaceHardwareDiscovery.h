#pragma once

#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"

// The layout of a surface reached through its discovery object; its bank switchers are
// addressed with that surface's name prefix.
class cRemoteSurfaceHardwareDiscovery : public cSurfaceHardwareDiscoveryBase
{
public:
    static constexpr size_t NAME_SIZE = 128;

    explicit cRemoteSurfaceHardwareDiscovery(const char* namePrefix);

    std::string GetBankSwitcherName(eBank bank) const override;

private:
    char mNames[NUMBER_OF_BANKS][NAME_SIZE];
};
