#include "StageBox/Core/SideChainSelectIntermediate.h"

cSideChainSelectIntermediate::cSideChainSelectIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mFirstDriverName(firstDriverName != nullptr ? firstDriverName : "")
    , mSecondDriverName(secondDriverName != nullptr ? secondDriverName : "")
{
}

cSideChainSelectIntermediate::~cSideChainSelectIntermediate()
{
    UnregisterNetworkObject();
}
