#pragma once

#include "JXNet/Core/MeterNet.h"

class cSwitchLEDUSBDriver;

// A panel bar meter: turns a level and peak into counts of lit LEDs on a 9- or 21-LED scale
// and writes the bar only when a count changes.
class cSurfaceMeterDisplayDriver : public cMeterDisplayDriverBase
{
public:
    static constexpr int SHORT_SCALE_LEDS = 9;
    static constexpr int LONG_SCALE_LEDS = 21;

    cSurfaceMeterDisplayDriver(const char* name, cSwitchLEDUSBDriver* owner, UBYTE meter, bool shortScale);
    ~cSurfaceMeterDisplayDriver() override;

    void DisplayMeter(SWORD level, SWORD peak) override;
    UBYTE GetLevelCount() const { return mLevelCount; }
    UBYTE GetPeakCount() const { return mPeakCount; }

    // The number of scale thresholds a level (1/256 dB) strictly exceeds.
    static UBYTE CountLEDs(SWORD level, bool shortScale);

private:
    cSwitchLEDUSBDriver* mOwner;
    UBYTE mMeter;
    bool mShortScale;
    SWORD mLastLevel = cMeterNet::METER_OFF;
    SWORD mLastPeak = cMeterNet::METER_OFF;
    UBYTE mLevelCount = 0;
    UBYTE mPeakCount = 0;
};
