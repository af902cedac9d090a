#include "Surface/Core/SwitchDriver.h"

#include "AES-Standards/Convert.h"
#include "Surface/Core/SwitchLEDUSBDriver.h"

cSwitchDriver::cSwitchDriver(const char* name, cSwitchLEDUSBDriver* owner, UBYTE keyByte, UBYTE keyMask, UWORD ledByte,
                             UBYTE ledMask, bool latching, UBYTE radioValue, bool invertedLED, UBYTE holdCount)
    : cSwitchBaseDriver(name)
    , mOwner(owner)
    , mKeyByte(keyByte)
    , mKeyMask(keyMask)
    , mLEDByte(ledByte)
    , mLEDMask(ledMask)
    , mLatching(latching)
    , mInvertedLED(invertedLED)
    , mRadioValue(radioValue)
    , mHoldCount(holdCount)
{
}

cSwitchDriver::~cSwitchDriver()
{
    DestroyAudioObject();
}

UBYTE cSwitchDriver::GetState()
{
    if (!mEnabled)
        return mState;
    const bool pressed = mOwner->GetSwitch(mKeyByte, mKeyMask);
    if (!mLatching)
    {
        mState = pressed ? 1 : 0;
        RefreshLED();
        return mState;
    }
    if (!pressed)
    {
        mLastPressed = false;
        return mState;
    }
    if (mLastPressed)
    {
        // Held: a key that must be held toggles once its countdown runs out.
        if (mHoldCountdown != 0 && --mHoldCountdown == 0)
        {
            mState = mState != 0 ? 0 : 1;
            RefreshLED();
        }
        return mState;
    }
    mLastPressed = true;
    if (mState != 0 && mRadioValue != 0)
        return mRadioValue;
    if (mHoldCount != 0)
    {
        mHoldCountdown = mHoldCount;
        return mState;
    }
    mState = mState != 0 ? 0 : 1;
    RefreshLED();
    return mState;
}

void cSwitchDriver::SetState(UBYTE state)
{
    if (!mLatching)
        return;
    mState = BoolToUBYTE(UBYTEToBool(state));
    RefreshLED();
}

void cSwitchDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (enabled)
        RefreshLED();
    else if (mLEDByte != NO_LED)
        mOwner->SetLED(mLEDByte, mLEDMask, false);
}

void cSwitchDriver::RefreshLED()
{
    if (!mEnabled || mLEDByte == NO_LED)
        return;
    mOwner->SetLED(mLEDByte, mLEDMask, (mState != 0) != mInvertedLED);
}
