#include "StageBox/Core/FXMixer.h"

cFXMixer::cFXMixer()
    : cNetObject("FX Return Mixer", NUMBER_OF_PARAMETERS)
{
}

cFXMixer::~cFXMixer()
{
    UnregisterNetworkObject();
}
