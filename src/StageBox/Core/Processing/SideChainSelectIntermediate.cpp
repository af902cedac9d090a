#include "StageBox/Core/Processing/SideChainSelectIntermediate.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

cSideChainSelectIntermediate::cSideChainSelectIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
    LinkFirstTarget(P_SOURCE, P_SOURCE, true, true);
    LinkSecondTarget(P_SOURCE, P_SOURCE);
}

cSideChainSelectIntermediate::~cSideChainSelectIntermediate()
{
    UnregisterNetworkObject();
}

void cSideChainSelectIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != P_SOURCE)
    {
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 2))
        return;
    mSourceType = message.GetUBYTE(0);
    mSourceNumber = message.GetUBYTE(1);
    SendToInformList(message);
}

void cSideChainSelectIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                   UWORD sourceMethod)
{
    if (sourceMethod != P_SOURCE)
    {
        cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJXNetMessage& reply = PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, 2);
    reply.SetUBYTE(static_cast<UBYTE>(mSourceType), 0);
    reply.SetUBYTE(mSourceNumber, 1);
    Send(reply);
}
