#include "StageBox/Core/Processing/CompressorIntermediate.h"

cCompressorIntermediate::cCompressorIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
}

cCompressorIntermediate::~cCompressorIntermediate()
{
    UnregisterNetworkObject();
}
