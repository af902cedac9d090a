#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

cChannelIntermediateBase::cChannelIntermediateBase(const char* name, UWORD numberOfParameters,
                                                   const char* firstDriverName, const char* secondDriverName)
    : cNetObject(name, numberOfParameters)
    , mName(name != nullptr ? name : "")
    , mFirstDriverName(firstDriverName != nullptr ? firstDriverName : "")
    , mSecondDriverName(secondDriverName != nullptr ? secondDriverName : "")
{
}

cChannelIntermediateBase::~cChannelIntermediateBase()
{
    UnregisterNetworkObject();
}
