#include "StageBox/Core/FX/FXManagerNetObject.h"

#include "StageBox/Core/FXManagerDriver.h"

// The unit's 12-band FX PEQ: band settings kept here, coefficients handed to the DSP.

void cFXManagerNetObject::InitialisePEQ()
{
    const bool odd = (mFXNum & 1) != 0;
    mPEQBands.Initialise(mDSP, mDriver != nullptr ? mDriver->GetPEQBlockBase() : static_cast<UWORD>(odd ? 2480 : 2336));
}

void cFXManagerNetObject::SetPEQGain(UBYTE band, UWORD gain)
{
    mPEQBands.SetPEQGain(band, gain);
}

void cFXManagerNetObject::SetPEQFreq(UBYTE band, UWORD frequency)
{
    mPEQBands.SetPEQFreq(band, frequency);
}

void cFXManagerNetObject::SetPEQQ(UBYTE band, UWORD q)
{
    mPEQBands.SetPEQQ(band, q);
}

void cFXManagerNetObject::SetPEQType(UBYTE band, ULONG type)
{
    mPEQBands.SetPEQType(band, type);
}
