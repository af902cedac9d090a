#include "StageBox/Core/DigitalAttenuator.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cDigitalAttenuator::cDigitalAttenuator(const char* name)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
{
}

cDigitalAttenuator::~cDigitalAttenuator()
{
    UnregisterNetworkObject();
}

void cDigitalAttenuator::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < ATTENUATION || method > RELATIVE_CONTROL)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD length = method == ATTENUATION ? 2 : 1;
    if (message.mLength < length)
    {
        LogError(JX_HERE, "%s: message %d too short (%d bytes)", mObjectName, method, message.mLength);
        return;
    }
    if (method == ATTENUATION)
        mAttenuation = message.GetUWORD(0);
    else
        mFlags[method - POLARITY] = message.GetUBYTE(0) != 0 ? 1 : 0;
    SendToInformList(message);
}

void cDigitalAttenuator::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    if (sourceMethod == ATTENUATION)
        SendReplyUWORD(connectionId, handle, destinationMethod, mAttenuation);
    else if (sourceMethod >= POLARITY && sourceMethod <= RELATIVE_CONTROL)
        SendReplyUBYTE(connectionId, handle, destinationMethod, mFlags[sourceMethod - POLARITY]);
    else
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
