#pragma once

#include "JXNet/Core/LEDObjct.h"

class cSwitchLEDUSBDriver;

// An RGB panel LED: one nibble of the panel's LED image holding a colour.
class cSurfaceRGBLEDDriver : public cLEDBaseDriver
{
public:
    cSurfaceRGBLEDDriver(const char* name, cSwitchLEDUSBDriver* owner, UWORD byte, bool highNibble);
    ~cSurfaceRGBLEDDriver() override;

    void SetLED(UBYTE colour) override;
    // A disabled LED shows dark but keeps its colour.
    void SetEnabled(bool enabled);
    UBYTE GetColour() const { return mColour; }

private:
    cSwitchLEDUSBDriver* mOwner;
    UWORD mByte;
    bool mHighNibble;
    bool mEnabled = true;
    UBYTE mColour = 0;
};
