#include "StageBox/Core/Processing/HighPassFilterDriver.h"

#include "StageBox/Core/FPGAInputProc.h"

namespace
{
// Field of the input processor's switch-bit record that names the high-pass bypass bit.
constexpr int kHighPassBypassField = 0;
} // namespace

cHighPassFilterDriver::cHighPassFilterDriver(const char* name, cDSPM5637x*, cNonVolatileStorageManager* storage,
                                             cFPGAAudioProc* fpga, UWORD coefficientAddress,
                                             const sFPGAInputProcessingBlocks* switchBits, UBYTE channel)
    : mFPGA(fpga), mCoefficientAddress(coefficientAddress), mSwitchBits(switchBits), mChannel(channel)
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
    if (mFPGA != nullptr && mSwitchBits != nullptr)
        mFPGA->SetChannelFlag(mChannel, static_cast<UBYTE>(mSwitchBits->mCodes[kHighPassBypassField]), bypassed);
}

