#include "StageBox/Core/FXSendMixer.h"

cFXSendMixer::cFXSendMixer()
    : cNetObject("FX Send Mixer", NUMBER_OF_PARAMETERS)
{
}

cFXSendMixer::~cFXSendMixer()
{
    UnregisterNetworkObject();
}
