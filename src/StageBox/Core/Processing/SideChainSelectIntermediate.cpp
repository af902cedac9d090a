#include "StageBox/Core/Processing/SideChainSelectIntermediate.h"

cSideChainSelectIntermediate::cSideChainSelectIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
}

cSideChainSelectIntermediate::~cSideChainSelectIntermediate()
{
    UnregisterNetworkObject();
}
