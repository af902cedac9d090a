#include "StageBox/Core/PreampModelIntermediate.h"

cPreampModelIntermediate::cPreampModelIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mFirstDriverName(firstDriverName != nullptr ? firstDriverName : "")
    , mSecondDriverName(secondDriverName != nullptr ? secondDriverName : "")
{
}

cPreampModelIntermediate::~cPreampModelIntermediate()
{
    UnregisterNetworkObject();
}
