#pragma once

#include "KQXCommon/USBDriverBase.h"

#include <cstdint>

// Reads the rack's factory MAC address once at construction. The expander MAC base is the
// next address. Both stay 0 without a device.
class cStageBoxMacAddressManager : public cUSBDriverBase
{
public:
    explicit cStageBoxMacAddressManager(cUSBManager* manager);

    bool USBSetup() override { return false; }

    uint64_t GetMacAddress() const { return mMacAddress; }
    uint64_t GetExpanderMacBaseAddress() const { return mExpanderMacBaseAddress; }

private:
    uint64_t mMacAddress = 0;
    uint64_t mExpanderMacBaseAddress = 0;
};
