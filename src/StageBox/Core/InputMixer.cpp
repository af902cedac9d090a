#include "StageBox/Core/InputMixer.h"

cInputMixer::cInputMixer()
    : cNetObject("Input Mixer", NUMBER_OF_PARAMETERS)
{
}

cInputMixer::~cInputMixer()
{
    UnregisterNetworkObject();
}
