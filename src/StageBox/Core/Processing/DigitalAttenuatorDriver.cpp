#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"

cDigitalAttenuatorDriver::cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, UWORD dspAddress, cNonVolatileStorageManager* storage)
    : mName(name != nullptr ? name : "")
    , mDsp(dsp)
    , mDspAddress(dspAddress)
    , mStorage(storage)
{
}

cDigitalAttenuatorDriver::~cDigitalAttenuatorDriver()
{
}
