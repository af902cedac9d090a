#include "JXNet/Core/LEDObjct.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cLEDObject::cLEDObject(const char* name, cLEDBaseDriver* driver)
    : cNetObject(name, 1, false, false)
    , mDriver(driver)
{
}

cLEDObject::~cLEDObject()
{
    UnregisterNetworkObject();
}

void cLEDObject::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != PARAMETER_BASE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                 mObjectName);
        return;
    }
    const UBYTE state = message.GetUBYTE(0);
    if (state != mState)
    {
        SendToInformList(message);
        mState = state;
    }
    // The lamp is driven even when nothing changed: hardware may have lost it.
    mDriver->SetLED(state);
}

void cLEDObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != PARAMETER_BASE)
    {
        LogError(JX_HERE, "Method undefined at this level");
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod, mState);
}

cLEDBaseDriver::cLEDBaseDriver(const char* name)
{
    mAudioObject = new cLEDObject(name, this);
}

cLEDBaseDriver::~cLEDBaseDriver()
{
    DestroyAudioObject();
}
