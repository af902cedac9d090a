#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"

#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <algorithm>

namespace
{
// The DSP word's gain, held at off rather than wrapping below the floor of a GAIN.
SWORD DSPGain(SWORD gain)
{
    return static_cast<SWORD>(std::max(static_cast<int>(gain) - cDigitalAttenuatorDriver::DSP_HEADROOM, -32767));
}
} // namespace

cDigitalAttenuatorDriver::cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, UWORD dspAddress,
                                                   cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                                                   UWORD fpgaAddress, bool forceDefaults)
    : mDsp(dsp), mDspAddress(dspAddress), mFPGA(fpga), mFPGAAddress(fpgaAddress)
{
    mAudioObject = new cDigitalAttenuator(this, name, storage, forceDefaults);
}

void cDigitalAttenuatorDriver::WriteWord(SLONG word)
{
    if (mDsp != nullptr)
        mDsp->WriteULONGYMem(mDspAddress, static_cast<ULONG>(word));
    else if (mFPGA != nullptr)
        mFPGA->WriteCoeff(mFPGAAddress, static_cast<ULONG>(word));
}

void cDigitalAttenuatorDriver::WriteGain(SWORD gain, bool polarityInverted)
{
    if (gain >= -UNITY_SNAP && gain <= UNITY_SNAP)
        gain = 0;
    SLONG word = 0;
    if (mDsp != nullptr)
    {
        if (gain < DSP_FLOOR)
            word = 0;
        else
            word = cCoeffLookup::GetCoeff24Bit(DSPGain(gain), 0, 0);
    }
    else if (mFPGA != nullptr)
        word = cCoeffLookup::GetCoeffQ28(gain, 0, 0) / 4;
    else
        return;
    WriteWord(polarityInverted ? -word : word);
}

void cDigitalAttenuatorDriver::WriteGainDirect(SWORD gain)
{
    if (mDsp != nullptr)
        WriteWord(cCoeffLookup::GetCoeff24Bit(DSPGain(gain), 0, 0));
    else if (mFPGA != nullptr)
        WriteWord(cCoeffLookup::GetCoeffQ28(gain, 0, 0) >> 2);
}

void cDigitalAttenuatorDriver::Reapply()
{
    GetDigitalAttenuator()->Reapply();
}

void cDigitalAttenuatorDriver::Reset()
{
    cDigitalAttenuator* attenuator = GetDigitalAttenuator();
    attenuator->SetRelativeEnabled(false);
    attenuator->SetSceneSafe(0);
    attenuator->ResetToDefaults();
}
