#include "StageBox/Core/Mixing/MixerDriver.h"

#include "StageBox/Core/Mixing/Mixer.h"

void cMixerDriver::MixerConfigurationChanged()
{
    if (cMixer* mixer = dynamic_cast<cMixer*>(mAudioObject))
        mixer->MixerConfigurationChanged();
}
