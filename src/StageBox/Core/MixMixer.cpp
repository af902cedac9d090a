#include "StageBox/Core/MixMixer.h"

cMixMixer::cMixMixer()
    : cNetObject("Mix Mixer", NUMBER_OF_PARAMETERS)
{
}

cMixMixer::~cMixMixer()
{
    UnregisterNetworkObject();
}
