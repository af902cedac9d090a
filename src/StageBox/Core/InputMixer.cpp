#include "StageBox/Core/InputMixer.h"

cInputMixer::cInputMixer()
    : cNetObject("Input Mixer", NUMBER_OF_PARAMETERS)
{
}

cInputMixer::~cInputMixer()
{
    UnregisterNetworkObject();
}

void cInputMixer::CopyFader(UBYTE, UBYTE)
{
}

void cInputMixer::CopyMute(UBYTE, UBYTE)
{
}

void cInputMixer::CopyPan(UBYTE, UBYTE)
{
}

void cInputMixer::CopySurroundY(UBYTE, UBYTE)
{
}

void cInputMixer::CopyDivergence(UBYTE, UBYTE)
{
}

void cInputMixer::CopySendPans(UBYTE, UBYTE)
{
}

void cInputMixer::CopyMatrixPans(UBYTE, UBYTE)
{
}

void cInputMixer::CopyRouting(UBYTE, UBYTE)
{
}
