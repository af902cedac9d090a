#pragma once

#include "../Processing/ProcessingFixture.h"

#include <cstdint>
#include <utility>
#include <vector>

// An FX DSP on its own bus of the recording rack, next to the processing fixture's monitor DSP.
class cFXFixture : public cProcessingFixture
{
protected:
    static constexpr UBYTE FX_BUS = 0x62;
    static constexpr UBYTE FX_RING = 0;
    static constexpr ULONG WRITE_X = 0x500000;
    static constexpr ULONG WRITE_Y = 0x100000;
    static constexpr ULONG WRITE_P = 0x180000;

    struct sWrite
    {
        ULONG mCommand;
        ULONG mValue;
    };

    // The FX DSP's writes since the last clear, in order.
    std::vector<sWrite> FXWrites()
    {
        mRack.mManager.ServiceDrivers();
        std::vector<sWrite> writes;
        for (const cRecordingUSBDevice::sDSPCommand& c : mRack.mDevice.DSPCommands(FX_BUS))
            if (c.mRing == FX_RING && (c.mCommand & 0xF00000) != 0x700000)
                writes.push_back({c.mCommand, c.mValue});
        return writes;
    }
    // The last value written at a command address, or -1.
    int64_t LastFX(ULONG command)
    {
        int64_t last = -1;
        for (const sWrite& w : FXWrites())
            if (w.mCommand == command)
                last = w.mValue;
        return last;
    }
    int CountFX(ULONG mask, ULONG space)
    {
        int count = 0;
        for (const sWrite& w : FXWrites())
            if ((w.mCommand & mask) == space)
                ++count;
        return count;
    }

    cUSBDriverDSP mFXBus{&mRack.mManager, FX_BUS};
    cDSPM5637x mFXDSP{&mFXBus, FX_RING};
};
