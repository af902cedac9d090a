#include "Surface/Core/SurfaceRGBLEDDriver.h"

#include "Surface/Core/SwitchLEDUSBDriver.h"

cSurfaceRGBLEDDriver::cSurfaceRGBLEDDriver(const char* name, cSwitchLEDUSBDriver* owner, UWORD byte, bool highNibble)
    : cLEDBaseDriver(name), mOwner(owner), mByte(byte), mHighNibble(highNibble)
{
    mOwner->SetRGBLED(mByte, mHighNibble, 0);
}

cSurfaceRGBLEDDriver::~cSurfaceRGBLEDDriver()
{
    DestroyAudioObject();
}

void cSurfaceRGBLEDDriver::SetLED(UBYTE colour)
{
    mColour = colour;
    if (mEnabled)
        mOwner->SetRGBLED(mByte, mHighNibble, colour);
}

void cSurfaceRGBLEDDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    mOwner->SetRGBLED(mByte, mHighNibble, enabled ? mColour : 0);
}
