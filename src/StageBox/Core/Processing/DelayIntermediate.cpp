#include "StageBox/Core/Processing/DelayIntermediate.h"

cDelayIntermediate::cDelayIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
}

cDelayIntermediate::~cDelayIntermediate()
{
    UnregisterNetworkObject();
}
