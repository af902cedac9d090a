#include "StageBox/Core/DelayIntermediate.h"

cDelayIntermediate::cDelayIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mFirstDriverName(firstDriverName != nullptr ? firstDriverName : "")
    , mSecondDriverName(secondDriverName != nullptr ? secondDriverName : "")
{
}

cDelayIntermediate::~cDelayIntermediate()
{
    UnregisterNetworkObject();
}
