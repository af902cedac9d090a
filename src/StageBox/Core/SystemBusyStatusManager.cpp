#include "StageBox/Core/SystemBusyStatusManager.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cSystemBusyStatusManager::cSystemBusyStatusManager() : cNetObject("System Busy Status Manager", 3, true)
{
}

cSystemBusyStatusManager::~cSystemBusyStatusManager()
{
    UnregisterNetworkObject();
}

void cSystemBusyStatusManager::FillBusyList(cJXNetMessage& message)
{
    UBYTE busy = mCountdown > 0 ? 1 : 0;
    UBYTE count = 0;
    for (int id = 0; id < NUMBER_OF_CONNECTIONS; ++id)
    {
        if (mConnectionReason[id] == 0)
            continue;
        busy |= mConnectionBusy[id];
        ++count;
    }
    mBusy = busy;
    message.SetLength(static_cast<UWORD>(3 * count + 2));
    message.SetUBYTE(count, 0);
    message.SetUBYTE(busy, 1);
    UWORD at = 2;
    for (int id = 0; id < NUMBER_OF_CONNECTIONS; ++id)
    {
        if (mConnectionReason[id] == 0)
            continue;
        message.SetUBYTE(static_cast<UBYTE>(id), at);
        message.SetUBYTE(mConnectionBusy[id], at + 1);
        message.SetUBYTE(static_cast<UBYTE>(mConnectionReason[id]), at + 2);
        at = static_cast<UWORD>(at + 3);
    }
}

void cSystemBusyStatusManager::PublishBusyStatus()
{
    cJXNetMessage status;
    FillBusyList(status);
    status.mMethod = BUSY_LIST;
    status.mConnectionId = 0xFFFF;
    status.mDestination = 0xFFFF;
    status.mSource = mHandle;
    SendToInformList(status);
}

void cSystemBusyStatusManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case SET_BUSY:
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "%s - Busy message too short: %d bytes", mObjectName, message.mLength);
            return;
        }
        if (message.mConnectionId >= NUMBER_OF_CONNECTIONS)
        {
            LogError(JX_HERE, "%s - Busy status from unknown connection %d refused", mObjectName,
                     message.mConnectionId);
            return;
        }
        mConnectionBusy[message.mConnectionId] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        mConnectionReason[message.mConnectionId] = message.GetUBYTE(1);
        PublishBusyStatus();
        break;
    case BUSY_LIST:
        SendToInformList(message);
        break;
    case HOLD_BUSY:
    {
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "%s - Hold message too short: %d bytes", mObjectName, message.mLength);
            return;
        }
        const UWORD ticks = message.GetUWORD(0);
        if (ticks > mCountdown)
        {
            mCountdown = ticks;
            PublishBusyStatus();
        }
        SendToInformList(message);
        break;
    }
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSystemBusyStatusManager::ActionTick()
{
    if (mCountdown == 0)
        return;
    if (--mCountdown == 0)
        PublishBusyStatus();
}

void cSystemBusyStatusManager::RemoveConnection(UWORD connectionId, bool lostComms)
{
    cNetObject::RemoveConnection(connectionId, lostComms);
    if (connectionId >= NUMBER_OF_CONNECTIONS || mConnectionBusy[connectionId] == 0)
        return;
    mConnectionBusy[connectionId] = 0;
    mConnectionReason[connectionId] = 0;
    PublishBusyStatus();
}

void cSystemBusyStatusManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    if (sourceMethod == BUSY_LIST)
        FillBusyList(mReplyMessage);
    else if (sourceMethod == HOLD_BUSY)
    {
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUWORD(mCountdown, 0);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    Send(mReplyMessage);
}
