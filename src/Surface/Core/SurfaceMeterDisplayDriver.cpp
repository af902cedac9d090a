#include "Surface/Core/SurfaceMeterDisplayDriver.h"

#include "Surface/Core/SwitchLEDUSBDriver.h"

namespace
{
// Thresholds in 1/256 dB of the level shifted up by 18 dB.
constexpr int kShortScale[cSurfaceMeterDisplayDriver::SHORT_SCALE_LEDS] = {-40 * 256, -20 * 256, -12 * 256, -6 * 256, -3 * 256,
                                                                            0,         3 * 256,   6 * 256,   12 * 256};
constexpr int kLongScale[cSurfaceMeterDisplayDriver::LONG_SCALE_LEDS] = {
    -40 * 256, -30 * 256, -20 * 256, -18 * 256, -16 * 256, -14 * 256, -12 * 256, -2688,    -9 * 256, -1920, -6 * 256,
    -1152,     -3 * 256,  -384,      0,         384,       3 * 256,   1152,      6 * 256,  9 * 256,  12 * 256};
constexpr int kShift = 4608;
// A peak at or above this is not shown on a short scale.
constexpr SWORD kPeakShownBelow = -767;
} // namespace

cSurfaceMeterDisplayDriver::cSurfaceMeterDisplayDriver(const char* name, cSwitchLEDUSBDriver* owner, UBYTE meter,
                                                       bool shortScale)
    : cMeterDisplayDriverBase(name, cMeterNet::INSTANT_RISE, cMeterNet::INSTANT_FALL, false, 0)
    , mOwner(owner)
    , mMeter(meter)
    , mShortScale(shortScale)
{
    mOwner->SetMeterLEDs(mMeter, 0, 0);
}

cSurfaceMeterDisplayDriver::~cSurfaceMeterDisplayDriver()
{
    DestroyAudioObject();
}

UBYTE cSurfaceMeterDisplayDriver::CountLEDs(SWORD level, bool shortScale)
{
    const int x = static_cast<int>(level) + kShift;
    const int* thresholds = shortScale ? kShortScale : kLongScale;
    const int count = shortScale ? SHORT_SCALE_LEDS : LONG_SCALE_LEDS;
    UBYTE lit = 0;
    for (int i = 0; i < count; ++i)
        if (x > thresholds[i])
            ++lit;
    return lit;
}

void cSurfaceMeterDisplayDriver::DisplayMeter(SWORD level, SWORD peak)
{
    bool changed = false;
    if (level != mLastLevel)
    {
        mLastLevel = level;
        const UBYTE count = CountLEDs(level, mShortScale);
        changed = count != mLevelCount;
        mLevelCount = count;
    }
    if (peak != mLastPeak)
    {
        mLastPeak = peak;
        const UBYTE count = peak >= kPeakShownBelow ? 0 : CountLEDs(peak, mShortScale);
        changed = changed || count != mPeakCount;
        mPeakCount = count;
    }
    if (changed)
        mOwner->SetMeterLEDs(mMeter, mLevelCount, mPeakCount);
}
