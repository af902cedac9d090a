#include "StageBox/Core/Processing/PreampModelIntermediate.h"

cPreampModelIntermediate::cPreampModelIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
}

cPreampModelIntermediate::~cPreampModelIntermediate()
{
    UnregisterNetworkObject();
}
