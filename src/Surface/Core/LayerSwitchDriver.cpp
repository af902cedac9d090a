#include "Surface/Core/LayerSwitchDriver.h"

#include "Surface/Core/LayerSwitchNetObject.h"
#include "Surface/Core/SwitchLEDUSBDriver.h"

cLayerSwitchDriver::cLayerSwitchDriver(const char* name, cSwitchLEDUSBDriver* owner, UBYTE keyByte, UBYTE keyMask,
                                       UWORD ledByte, UBYTE ledMask)
    : cSwitchDriver(nullptr, owner, keyByte, keyMask, ledByte, ledMask, true, 1)
{
    if (name != nullptr)
        mAudioObject = new cLayerSwitchNetObject(name, this);
}

cLayerSwitchDriver::~cLayerSwitchDriver()
{
    // The object polls this driver: it goes while the driver is still whole.
    DestroyAudioObject();
}

UBYTE cLayerSwitchDriver::GetState()
{
    if (!mEnabled)
        return mState;
    const bool pressed = mOwner->GetSwitch(mKeyByte, mKeyMask);
    if (pressed && !mLastPressed)
    {
        mPressed = true;
        if (mState == 0)
        {
            mState = 1;
            RefreshLED();
        }
    }
    mLastPressed = pressed;
    return mState;
}
