#pragma once

#include "Surface/Core/SwitchDriver.h"

// A fader bank's layer key: latching and radio, and it remembers every press, also a press of
// the key that is already lit, so the layer group hears it.
class cLayerSwitchDriver : public cSwitchDriver
{
public:
    // With a name the key makes its own layer switch object.
    cLayerSwitchDriver(const char* name, cSwitchLEDUSBDriver* owner, UBYTE keyByte, UBYTE keyMask, UWORD ledByte,
                       UBYTE ledMask);
    ~cLayerSwitchDriver() override;

    // The key never turns itself off: the layer group does, through SetState.
    UBYTE GetState() override;
    bool GetPressed() const { return mPressed; }
    void ClearPressed() { mPressed = false; }

private:
    bool mPressed = false;
};
