#include "StageBox/Core/InsertIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/SysBuild.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

cInsertIntermediate::cInsertIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
    for (UWORD p = P_ASSIGNED; p <= P_LEVEL_MODE; ++p)
        LinkFirstTarget(p, p, true, true);
    // The right insert of a pair follows, synchronised at start so the pair starts equal.
    if (HasSecondTarget())
        for (UWORD p = P_BYPASS; p <= P_LEVEL_MODE; ++p)
            QueueParameterLink(GetName(), p, GetSecondDriverName(), p, false, false, true);
}

cInsertIntermediate::~cInsertIntermediate()
{
    UnregisterNetworkObject();
}

void cInsertIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < P_ASSIGNED || method > P_LEVEL_MODE)
    {
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE value = message.GetUBYTE(0);
    switch (method)
    {
    case P_ASSIGNED: mAssigned = BoolToUBYTE(UBYTEToBool(value)); break;
    case P_BYPASS: mBypass = BoolToUBYTE(UBYTEToBool(value)); break;
    default: mLevelMode = value; break;
    }
    SendToInformList(message);
}

void cInsertIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_ASSIGNED: SendReplyUBYTE(connectionId, handle, destinationMethod, mAssigned); break;
    case P_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, mBypass); break;
    case P_LEVEL_MODE: SendReplyUBYTE(connectionId, handle, destinationMethod, mLevelMode); break;
    default: cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); break;
    }
}
