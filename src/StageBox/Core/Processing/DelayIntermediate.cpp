#include "StageBox/Core/Processing/DelayIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"

cDelayIntermediate::cDelayIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
    LinkFirstTarget(P_DELAY, P_DELAY, true, true);
    LinkFirstTarget(P_BYPASS, P_BYPASS, true, true);
    // The right channel's delay also takes the pair's values when the link is made.
    if (HasSecondTarget())
        for (UWORD parameter : {P_DELAY, P_BYPASS})
            QueueParameterLink(GetName(), parameter, GetSecondDriverName(), parameter, false, false, true);
}

cDelayIntermediate::~cDelayIntermediate()
{
    UnregisterNetworkObject();
}

void cDelayIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case P_DELAY:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        mDelay = message.GetUWORD(0);
        break;
    case P_BYPASS:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mBypass = UBYTEToBool(message.GetUBYTE(0));
        break;
    default:
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
    SendToInformList(message);
}

void cDelayIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_DELAY: SendReplyUWORD(connectionId, handle, destinationMethod, mDelay); break;
    case P_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, mBypass ? 1 : 0); break;
    default: cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); break;
    }
}
