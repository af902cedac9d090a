#include "StageBox/Core/HighPassFilterIntermediate.h"

cHighPassFilterIntermediate::cHighPassFilterIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName, double value)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mFirstDriverName(firstDriverName != nullptr ? firstDriverName : "")
    , mSecondDriverName(secondDriverName != nullptr ? secondDriverName : "")
    , mValue(value)
{
}

cHighPassFilterIntermediate::~cHighPassFilterIntermediate()
{
    UnregisterNetworkObject();
}
