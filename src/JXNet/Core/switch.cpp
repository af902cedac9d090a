#include "JXNet/Core/switch.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"

cSwitchObject::cSwitchObject(const char* name, cSwitchBaseDriver* driver, bool tick)
    : cNetObject(name, 2, tick, false)
    , mDriver(driver)
{
}

cSwitchObject::~cSwitchObject()
{
    UnregisterNetworkObject();
}

void cSwitchObject::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case PARAMETER_BASE:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                     mObjectName);
            return;
        }
        mDriver->SetState(message.GetUBYTE(0));
        mState = message.GetUBYTE(0);
        SendToInformList(message);
        break;
    case PARAMETER_BASE + 1:
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                     mObjectName);
            return;
        }
        mDriver->SetSwitchOption(message.GetSWORD(0));
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSwitchObject::ActionTick()
{
    const UBYTE state = mDriver->GetState();
    if (mFirstTick)
    {
        mState = state;
        mFirstTick = false;
        return;
    }
    if (state == mState)
        return;
    mState = state;
    cJXNetMessage message(1);
    message.mMethod = PARAMETER_BASE;
    message.mSource = mHandle;
    message.SetUBYTE(mState, 0);
    SendToInformList(message);
}

void cSwitchObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != PARAMETER_BASE)
    {
        LogError(JX_HERE, "Method undefined at this level");
        return;
    }
    // A subscriber that arrives before the first tick still gets the real state.
    if (mFirstTick)
        ActionTick();
    SendReplyUBYTE(connectionId, handle, destinationMethod, mState);
}

cSwitchBaseDriver::cSwitchBaseDriver(const char* name)
{
    if (name != nullptr)
        mAudioObject = new cSwitchObject(name, this, true);
}

cSwitchBaseDriver::~cSwitchBaseDriver()
{
    DestroyAudioObject();
}

void cSwitchBaseDriver::SetSwitchOption(SWORD)
{
}

void cSwitchBaseDriver::Link(const char* sourcePath, UWORD sourceParameter, bool remove, bool sync, bool bidirectional)
{
    const char* own = mAudioObject != nullptr && mAudioObject->GetObjectName() != nullptr
                          ? mAudioObject->GetObjectName()
                          : "";
    QueueParameterLink(sourcePath, sourceParameter, own, PARAMETER_BASE, bidirectional, remove, sync);
}
