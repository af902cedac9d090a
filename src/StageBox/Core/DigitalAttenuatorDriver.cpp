#include "StageBox/Core/DigitalAttenuatorDriver.h"

#include "StageBox/Core/DigitalAttenuator.h"

cDigitalAttenuatorDriver::cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, UWORD dspAddress, cNonVolatileStorageManager* storage)
    : mName(name != nullptr ? name : "")
    , mDsp(dsp)
    , mDspAddress(dspAddress)
    , mStorage(storage)
{
    mAudioObject = new cDigitalAttenuator(mName.c_str());
}

cDigitalAttenuatorDriver::~cDigitalAttenuatorDriver()
{
    DestroyAudioObject();
}

cDigitalAttenuator* cDigitalAttenuatorDriver::GetDigitalAttenuator() const
{
    return static_cast<cDigitalAttenuator*>(mAudioObject);
}
