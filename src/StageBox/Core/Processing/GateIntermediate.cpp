#include "StageBox/Core/Processing/GateIntermediate.h"

cGateIntermediate::cGateIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
}

cGateIntermediate::~cGateIntermediate()
{
    UnregisterNetworkObject();
}
