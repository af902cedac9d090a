#include "StageBox/Core/Processing/Delay.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cDelay::cDelay(const char* name)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
{
}

cDelay::~cDelay()
{
    UnregisterNetworkObject();
}

void cDelay::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case PARAMETER_BASE:
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "%s: delay message too short (%d bytes)", mObjectName, message.mLength);
            return;
        }
        mDelay = message.GetUWORD(0);
        SendToInformList(message);
        break;
    case PARAMETER_BASE + 1:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "%s: bypass message too short", mObjectName);
            return;
        }
        mBypass = message.GetUBYTE(0) != 0;
        SendToInformList(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDelay::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    if (sourceMethod == PARAMETER_BASE)
    {
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUWORD(mDelay, 0);
    }
    else if (sourceMethod == PARAMETER_BASE + 1)
    {
        mReplyMessage.SetLength(1);
        mReplyMessage.SetUBYTE(mBypass ? 1 : 0, 0);
    }
    else
        return;
    Send(mReplyMessage);
}
