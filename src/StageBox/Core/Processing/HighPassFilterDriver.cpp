#include "StageBox/Core/Processing/HighPassFilterDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"

cHighPassFilterDriver::cHighPassFilterDriver(const char* name, cDSPM5637x*, cNonVolatileStorageManager* storage,
                                             cFPGAAudioProc* fpga, UWORD coefficientAddress,
                                             const sFPGAInputProcessingBlocks* switchBits, UBYTE channel)
    : mFPGA(fpga)
    , mCoefficientAddress(coefficientAddress)
    , mBypass{fpga, switchBits, channel, sChannelSwitchBit::HIGH_PASS_BYPASS}
{
    mAudioObject = new cHighPassFilter(this, name, storage);
}

void cHighPassFilterDriver::WriteStages(const SLONG* words)
{
    if (mFPGA == nullptr)
        return;
    for (int stage = 0; stage < 2; ++stage)
    {
        const SLONG* w = words + 5 * stage;
        mFPGA->WriteBiquadCoeffs(static_cast<UWORD>(mCoefficientAddress + 5 * stage), static_cast<ULONG>(w[0]),
                                 static_cast<ULONG>(w[1]), static_cast<ULONG>(w[2]), static_cast<ULONG>(w[3]),
                                 static_cast<ULONG>(w[4]));
    }
}

void cHighPassFilterDriver::SetBypass(bool bypassed)
{
    mBypass.Set(bypassed);
}

