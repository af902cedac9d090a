#include "StageBox/Core/Processing/GateIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"

namespace
{
// The gate's parameters in the order they are linked.
constexpr UWORD kLinked[cGateIntermediate::NUMBER_OF_PARAMETERS] = {
    PARAMETER_BASE,     PARAMETER_BASE + 1, PARAMETER_BASE + 4, PARAMETER_BASE + 2,
    PARAMETER_BASE + 5, PARAMETER_BASE + 3, PARAMETER_BASE + 6,
};
} // namespace

cGateIntermediate::cGateIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
    for (UWORD parameter : kLinked)
        LinkFirstTarget(parameter, parameter, true, true);
    for (UWORD parameter : kLinked)
        LinkSecondTarget(parameter, parameter);
}

cGateIntermediate::~cGateIntermediate()
{
    UnregisterNetworkObject();
}

void cGateIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + NUMBER_OF_PARAMETERS)
    {
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
    const bool oneByte = method == P_TYPE || method == P_IN;
    if (!HasPayload(JX_HERE, mObjectName, message, oneByte ? 1 : 2))
        return;
    UWORD& value = mValues[method - PARAMETER_BASE];
    if (method == P_IN)
        value = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
    else if (method == P_TYPE)
        value = message.GetUBYTE(0);
    else
        value = message.GetUWORD(0);
    SendToInformList(message);
}

void cGateIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + NUMBER_OF_PARAMETERS)
    {
        cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UWORD value = mValues[sourceMethod - PARAMETER_BASE];
    if (sourceMethod == P_TYPE || sourceMethod == P_IN)
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(value));
    else
        SendReplyUWORD(connectionId, handle, destinationMethod, value);
}
