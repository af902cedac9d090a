#pragma once

#include "KQXCommon/USBManager.h"
#include "Platform/RecordingUSBDevice.h"

#include <cstdint>
#include <vector>

// A USB manager with the recording device in place of the rack's bridge.
struct sRecordingRack
{
    cRecordingUSBDevice mDevice;
    cUSBManager mManager{"Test Rack", nullptr, &mDevice};
};

// A manager without a device, as on the PC.
struct sPCRack
{
    cUSBManager mManager{"Dummy", nullptr};
};

inline std::vector<UBYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<UBYTE> bytes;
    for (int v : values)
        bytes.push_back(static_cast<UBYTE>(v));
    return bytes;
}

inline std::vector<UBYTE> LittleEndian(ULONG value)
{
    return Bytes({static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF), static_cast<int>(value >> 24)});
}
