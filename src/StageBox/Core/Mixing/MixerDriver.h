#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"
#include "KQXCommon/CoeffLookup.h"

// The driver side of a send mixer: the subclass driver creates and owns the mixer and turns
// each cell it is handed into a hardware coefficient.
class cMixerDriver : public cAudioDriver
{
public:
    cMixerDriver() = default;
    ~cMixerDriver() override = default;

    // The mixer always passes invert 0.
    virtual void SetSendGain(UBYTE source, UBYTE mix, GAIN gain, UBYTE invert) = 0;
    void MixerConfigurationChanged();
};
