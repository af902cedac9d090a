#include "KQXEditor/QtSignalSlotSwitchNonPollingNetObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXEditor/QtSignalSlotSwitchNonPollingDriver.h"

cQtSignalSlotSwitchNonPollingNetObject::cQtSignalSlotSwitchNonPollingNetObject(
    const char* name, cQtSignalSlotSwitchNonPollingDriver* driver)
    : cNetObject(name, 2, true, false)
    , mDriver(driver)
{
}

cQtSignalSlotSwitchNonPollingNetObject::~cQtSignalSlotSwitchNonPollingNetObject()
{
    UnregisterNetworkObject();
}

void cQtSignalSlotSwitchNonPollingNetObject::QueueValue(UBYTE value)
{
    QMutexLocker lock(&mPendingMutex);
    mPendingValues.append(value);
}

void cQtSignalSlotSwitchNonPollingNetObject::ActionTick()
{
    QMutexLocker lock(&mPendingMutex);
    while (!mPendingValues.isEmpty())
    {
        const UBYTE value = mPendingValues.takeFirst();
        cJXNetMessage message(1);
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
        message.mSource = mHandle;
        message.mMethod = M_SWITCH_VALUE;
        message.SetUBYTE(value, 0);
        SendToInformList(message);
    }
}

void cQtSignalSlotSwitchNonPollingNetObject::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != M_SWITCH_VALUE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Switch value message too short for %s", mObjectName);
        return;
    }
    if (mDriver != nullptr)
        mDriver->SetSwitchValue(message.GetUBYTE(0));
    SendToInformList(message);
}

void cQtSignalSlotSwitchNonPollingNetObject::UpdateNewObject(UWORD connectionId, UWORD handle,
                                                             UWORD destinationMethod, UWORD sourceMethod)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    mReplyMessage.mSource = mHandle;
    if (sourceMethod != M_SWITCH_VALUE)
    {
        LogError(JX_HERE, "Method undefined at this level");
        return;
    }
    mReplyMessage.SetLength(1);
    mReplyMessage.SetUBYTE(mDriver != nullptr ? mDriver->GetSwitchValue() : 0, 0);
    Send(mReplyMessage);
}
