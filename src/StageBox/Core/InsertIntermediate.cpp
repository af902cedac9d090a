#include "StageBox/Core/InsertIntermediate.h"

cInsertIntermediate::cInsertIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
}

cInsertIntermediate::~cInsertIntermediate()
{
    UnregisterNetworkObject();
}
