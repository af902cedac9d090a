#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

#include "JXNet/Core/SysBuild.h"

cChannelIntermediateBase::cChannelIntermediateBase(const char* name, UWORD numberOfParameters,
                                                   const char* firstDriverName, const char* secondDriverName)
    : cInformingObject<cNetObject>(name, numberOfParameters)
    , mName(name != nullptr ? name : "")
    , mFirstDriverName(firstDriverName != nullptr ? firstDriverName : "")
    , mSecondDriverName(secondDriverName != nullptr ? secondDriverName : "")
{
}

cChannelIntermediateBase::~cChannelIntermediateBase()
{
    UnregisterNetworkObject();
}

void cChannelIntermediateBase::LinkFirstTarget(UWORD targetParameter, UWORD ownParameter, bool bidirectional,
                                               bool sync)
{
    LinkFrom(mFirstDriverName.c_str(), targetParameter, ownParameter, bidirectional, sync);
}

void cChannelIntermediateBase::LinkFrom(const char* sourcePath, UWORD sourceParameter, UWORD ownParameter,
                                        bool bidirectional, bool sync)
{
    QueueParameterLink(sourcePath, sourceParameter, mName.c_str(), ownParameter, bidirectional, false, sync);
}

void cChannelIntermediateBase::LinkSecondTarget(UWORD ownParameter, UWORD targetParameter)
{
    if (HasSecondTarget())
        QueueParameterLink(mName.c_str(), ownParameter, mSecondDriverName.c_str(), targetParameter, false, false,
                           false);
}
