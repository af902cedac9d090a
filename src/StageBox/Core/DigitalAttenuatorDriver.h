#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"

#include <string>

class cDSPM5637x;
class cDigitalAttenuator;
class cNonVolatileStorageManager;

// A digital attenuator on a DSP, or with no back end; owns the attenuator's net object.
class cDigitalAttenuatorDriver : public cAudioDriver
{
public:
    cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, UWORD dspAddress, cNonVolatileStorageManager* storage);
    ~cDigitalAttenuatorDriver() override;

    const char* GetName() const { return mName.c_str(); }
    cDSPM5637x* GetDsp() const { return mDsp; }
    UWORD GetDspAddress() const { return mDspAddress; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDigitalAttenuator* GetDigitalAttenuator() const;

private:
    std::string mName;
    cDSPM5637x* mDsp;
    UWORD mDspAddress;
    cNonVolatileStorageManager* mStorage;
};
