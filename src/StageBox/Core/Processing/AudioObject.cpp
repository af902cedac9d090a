#include "StageBox/Core/Processing/AudioObject.h"

cAudioObject::cAudioObject(const char* name, UWORD numberOfParameters, bool tick)
    : cNetObject(name, numberOfParameters, tick, false)
{
}

cAudioObject::~cAudioObject()
{
    UnregisterNetworkObject();
}

void cAudioObject::Inform(const cJXNetMessage& message)
{
    if (mInformEnabled != 0)
        SendToInformList(message);
}
