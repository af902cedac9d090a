#include "KQXCommon/TouchScreen/RemoteSurfaceHardwareDiscovery.h"

#include <cstdio>

cRemoteSurfaceHardwareDiscovery::cRemoteSurfaceHardwareDiscovery(const char* namePrefix)
{
    const char* prefix = namePrefix != nullptr ? namePrefix : "";
    for (int bank = LEFT_BANK; bank < NUMBER_OF_BANKS; ++bank)
        std::snprintf(mNames[bank], NAME_SIZE, "%s%s", prefix,
                      cSurfaceHardwareDiscoveryBase::GetBankSwitcherName(static_cast<eBank>(bank)).c_str());
}

std::string cRemoteSurfaceHardwareDiscovery::GetBankSwitcherName(eBank bank) const
{
    if (!IsValidBank(bank))
        return cSurfaceHardwareDiscoveryBase::GetBankSwitcherName(bank);
    return mNames[bank];
}
