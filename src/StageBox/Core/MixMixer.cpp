#include "StageBox/Core/MixMixer.h"

cMixMixer::cMixMixer()
    : cNetObject("Mix Mixer", NUMBER_OF_PARAMETERS)
{
}

cMixMixer::~cMixMixer()
{
    UnregisterNetworkObject();
}

void cMixMixer::CopyLevel(UBYTE, UBYTE)
{
}

void cMixMixer::CopyMute(UBYTE, UBYTE)
{
}

void cMixMixer::CopyImage(UBYTE, UBYTE)
{
}

void cMixMixer::CopyFrontRear(UBYTE, UBYTE)
{
}

void cMixMixer::CopyDivergence(UBYTE, UBYTE)
{
}

void cMixMixer::CopySendPans(UBYTE, UBYTE)
{
}

void cMixMixer::CopyMatrixSendPans(UBYTE, UBYTE)
{
}

void cMixMixer::CopyRouting(UBYTE, UBYTE)
{
}

void cMixMixer::CopyMatrixSends(UBYTE, UBYTE)
{
}
