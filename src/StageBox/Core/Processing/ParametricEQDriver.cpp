#include "StageBox/Core/Processing/ParametricEQDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/FPGAAudioProc.h"

cParametricEQDriver::cParametricEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager* storage,
                                         double scale, double samplePeriod, double sampleRate, ULONG multiplier,
                                         UWORD coefficientAddress, cDSPM5637x* dsp, UWORD dspMailbox,
                                         cFPGAAudioProc* fpga, bool forceDefaults, bool hasBypassSwitch,
                                         const sFPGAInputProcessingBlocks* switchBits, UBYTE channel)
    : mCoefficientAddress(coefficientAddress)
    , mDsp(dsp)
    , mDspMailbox(dspMailbox)
    , mFPGA(fpga)
    , mBypass{fpga, switchBits, channel, sChannelSwitchBit::LOW_PASS_BYPASS}
{
    mAudioObject = new cParametricEQ(this, name, bands, storage, scale, samplePeriod, sampleRate,
                                     static_cast<int>(multiplier), forceDefaults, hasBypassSwitch);
}

void cParametricEQDriver::UpdateCoefficients(UBYTE band, SLONG b0, SLONG b1, SLONG b2, SLONG a1, SLONG a2)
{
    const UWORD address = static_cast<UWORD>(mCoefficientAddress + 5 * band);
    if (mFPGA != nullptr)
    {
        mFPGA->WriteBiquadCoeffs(address, static_cast<ULONG>(b2), static_cast<ULONG>(b1), static_cast<ULONG>(b0),
                                 static_cast<ULONG>(a2), static_cast<ULONG>(a1));
    }
    else if (mDsp != nullptr)
    {
        // The DSP takes the five words from its mailbox once the address arrives, so it goes last.
        mDsp->WriteULONGXMem(mDspMailbox + 1u, static_cast<ULONG>(a2));
        mDsp->WriteULONGXMem(mDspMailbox + 2u, static_cast<ULONG>(a1));
        mDsp->WriteULONGXMem(mDspMailbox + 3u, static_cast<ULONG>(b2));
        mDsp->WriteULONGXMem(mDspMailbox + 4u, static_cast<ULONG>(b1));
        mDsp->WriteULONGXMem(mDspMailbox + 5u, static_cast<ULONG>(b0));
        mDsp->WriteULONGXMem(mDspMailbox, address);
    }
    else
        LogError(JX_HERE, "No audio processing device specified");
}

void cParametricEQDriver::SetBypass(bool bypassed)
{
    mBypass.Set(bypassed);
}

