#pragma once

#include "JXNet/Core/MeterNet.h"

class cSwitchLEDUSBDriver;

// A strip's gain-reduction LEDs: 4 on a compact panel, 6 on a large one.
class cChannelGRMeterDisplay : public cMeterDisplayDriverBase
{
public:
    cChannelGRMeterDisplay(const char* name, cSwitchLEDUSBDriver* owner, UBYTE strip, bool shortScale);
    ~cChannelGRMeterDisplay() override;

    // Gain reduction in 1/256 dB (0 or below); the peak is not shown.
    void DisplayMeter(SWORD level, SWORD peak) override;
    static UBYTE CountLEDs(SWORD reduction, bool shortScale);

private:
    cSwitchLEDUSBDriver* mOwner;
    UBYTE mStrip;
    bool mShortScale;
};
