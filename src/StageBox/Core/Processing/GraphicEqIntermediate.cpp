#include "StageBox/Core/Processing/GraphicEqIntermediate.h"

cGraphicEqIntermediate::cGraphicEqIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
}

cGraphicEqIntermediate::~cGraphicEqIntermediate()
{
    UnregisterNetworkObject();
}
