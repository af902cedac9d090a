#include "Surface/Core/SurfaceLEDDriver.h"

#include "Surface/Core/SwitchLEDUSBDriver.h"

cSurfaceLEDDriver::cSurfaceLEDDriver(const char* name, cSwitchLEDUSBDriver* owner, UWORD byte, UBYTE mask)
    : cLEDBaseDriver(name), mOwner(owner), mByte(byte), mMask(mask)
{
    mOwner->SetLED(mByte, mMask, false);
}

cSurfaceLEDDriver::~cSurfaceLEDDriver()
{
    DestroyAudioObject();
}

void cSurfaceLEDDriver::SetLED(UBYTE state)
{
    mState = state;
    if (mEnabled)
        mOwner->SetLED(mByte, mMask, state != 0);
}

void cSurfaceLEDDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    mOwner->SetLED(mByte, mMask, enabled && mState != 0);
}
