#include "StageBox/Core/Processing/HighPassFilterIntermediate.h"

cHighPassFilterIntermediate::cHighPassFilterIntermediate(const char* name, const char* firstDriverName,
                                                         const char* secondDriverName, double value)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
    , mValue(value)
{
}

cHighPassFilterIntermediate::~cHighPassFilterIntermediate()
{
    UnregisterNetworkObject();
}
