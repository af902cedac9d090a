#include "StageBox/Core/FX/FXManagerNetObject.h"

// The unit's 12-band FX PEQ: band settings kept here, coefficients handed to the DSP.

void cFXManagerNetObject::InitialisePEQ()
{
    for (sPEQBand& band : mPEQBands)
        band = sPEQBand{0x8000, 36707, 617, 0};
}

void cFXManagerNetObject::SetPEQGain(UBYTE band, UWORD gain)
{
    if (band < NUMBER_OF_PEQ_BANDS)
        mPEQBands[band].mGain = gain;
}

void cFXManagerNetObject::SetPEQFreq(UBYTE band, UWORD frequency)
{
    if (band < NUMBER_OF_PEQ_BANDS)
        mPEQBands[band].mFrequency = frequency;
}

void cFXManagerNetObject::SetPEQQ(UBYTE band, UWORD q)
{
    if (band < NUMBER_OF_PEQ_BANDS)
        mPEQBands[band].mQ = q;
}

void cFXManagerNetObject::SetPEQType(UBYTE band, ULONG type)
{
    if (band < NUMBER_OF_PEQ_BANDS)
        mPEQBands[band].mType = type;
}
