#pragma once

#include "JXNet/Core/LEDObjct.h"

class cSwitchLEDUSBDriver;

// A single-colour panel LED: one bit of the panel's LED image.
class cSurfaceLEDDriver : public cLEDBaseDriver
{
public:
    cSurfaceLEDDriver(const char* name, cSwitchLEDUSBDriver* owner, UWORD byte, UBYTE mask);
    ~cSurfaceLEDDriver() override;

    void SetLED(UBYTE state) override;
    // A disabled LED shows dark but keeps the state it was asked for.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    UBYTE GetRequestedState() const { return mState; }

private:
    cSwitchLEDUSBDriver* mOwner;
    UWORD mByte;
    UBYTE mMask;
    bool mEnabled = true;
    UBYTE mState = 0;
};
