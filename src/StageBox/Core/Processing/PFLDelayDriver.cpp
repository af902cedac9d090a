#include "StageBox/Core/Processing/PFLDelayDriver.h"

#include "StageBox/Core/DSPM5637x.h"

cPFLDelayDriver::cPFLDelayDriver(const char* name, int channel, UBYTE side, cDSPM5637x* dsp,
                                 cNonVolatileStorageManager* storage)
    : cDelayDriver(name, static_cast<UBYTE>(channel), side, storage, false), mDsp(dsp)
{
}

void cPFLDelayDriver::Mute(GAIN gain)
{
    if (mDsp != nullptr)
        mDsp->WriteULONGYMem(MUTE_ADDRESS + mSecond, static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(gain, 0, 0)));
}

void cPFLDelayDriver::Unmute()
{
    if (mDsp != nullptr)
        mDsp->WriteULONGYMem(MUTE_ADDRESS + mSecond, UNITY);
}

void cPFLDelayDriver::SetDelay(UWORD samples)
{
    if (mDsp == nullptr)
        return;
    // Beyond what the two lines hold the second line's word would leave its range.
    const UWORD s = samples > MAXIMUM_DELAY ? MAXIMUM_DELAY : samples;
    if (s <= MAXIMUM_LINE)
    {
        mDsp->WriteULONGXMem(FIRST_LINE_ADDRESS + mSecond, s + 1u);
        mDsp->WriteULONGXMem(SECOND_LINE_ADDRESS + mSecond, 1);
    }
    else
    {
        mDsp->WriteULONGXMem(FIRST_LINE_ADDRESS + mSecond, MAXIMUM_LINE + 1u);
        mDsp->WriteULONGXMem(SECOND_LINE_ADDRESS + mSecond, static_cast<ULONG>(s - 8189));
    }
}
