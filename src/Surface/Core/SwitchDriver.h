#pragma once

#include "JXNet/Core/switch.h"

class cSwitchLEDUSBDriver;

// One front-panel key: reads its bit of the switch image on every poll, turns presses into a
// momentary, latching, radio or held state, and drives its LED bit.
class cSwitchDriver : public cSwitchBaseDriver
{
public:
    static constexpr UWORD NO_LED = 0xFFFF;

    // A null name makes no net object (for derived keys that make their own).
    cSwitchDriver(const char* name, cSwitchLEDUSBDriver* owner, UBYTE keyByte, UBYTE keyMask, UWORD ledByte,
                  UBYTE ledMask, bool latching, UBYTE radioValue = 0, bool invertedLED = false, UBYTE holdCount = 0);
    ~cSwitchDriver() override;

    UBYTE GetState() override;
    void SetState(UBYTE state) override;
    // A disabled key reads no presses and shows its LED dark.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    UBYTE GetCurrentState() const { return mState; }
    UBYTE GetKeyByte() const { return mKeyByte; }
    UBYTE GetKeyMask() const { return mKeyMask; }
    UWORD GetLEDByte() const { return mLEDByte; }
    UBYTE GetLEDMask() const { return mLEDMask; }

protected:
    void RefreshLED();

    cSwitchLEDUSBDriver* mOwner;
    UBYTE mKeyByte;
    UBYTE mKeyMask;
    UWORD mLEDByte;
    UBYTE mLEDMask;
    bool mLatching;
    bool mInvertedLED;
    UBYTE mRadioValue;
    bool mEnabled = true;
    UBYTE mHoldCount;
    UBYTE mHoldCountdown = 0;
    UBYTE mState = 0;
    bool mLastPressed = false;
};
