#pragma once

#include "JXNet/Core/JXTypes.h"
#include <string>

class cDSPM5637x;
class cNonVolatileStorageManager;

// A digital attenuator on a DSP.
class cDigitalAttenuatorDriver
{
public:
    cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, UWORD dspAddress, cNonVolatileStorageManager* storage);
    virtual ~cDigitalAttenuatorDriver();
    cDigitalAttenuatorDriver(const cDigitalAttenuatorDriver&) = delete;
    cDigitalAttenuatorDriver& operator=(const cDigitalAttenuatorDriver&) = delete;

    const char* GetName() const { return mName.c_str(); }
    cDSPM5637x* GetDsp() const { return mDsp; }
    UWORD GetDspAddress() const { return mDspAddress; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    std::string mName;
    cDSPM5637x* mDsp;
    UWORD mDspAddress;
    cNonVolatileStorageManager* mStorage;
};
