#include "Surface/Core/ChannelGRMeterDisplay.h"

#include "Surface/Core/SwitchLEDUSBDriver.h"

namespace
{
// The reduction each further LED needs, in 1/256 dB.
constexpr int kShortSteps[] = {-256, -768, -1536, -3072};
constexpr int kLongSteps[] = {-256, -768, -1280, -2048, -4096, -5120};
} // namespace

cChannelGRMeterDisplay::cChannelGRMeterDisplay(const char* name, cSwitchLEDUSBDriver* owner, UBYTE strip,
                                               bool shortScale)
    : cMeterDisplayDriverBase(name, cMeterNet::INSTANT_RISE, cMeterNet::INSTANT_FALL, false, 0)
    , mOwner(owner)
    , mStrip(strip)
    , mShortScale(shortScale)
{
}

cChannelGRMeterDisplay::~cChannelGRMeterDisplay()
{
    DestroyAudioObject();
}

UBYTE cChannelGRMeterDisplay::CountLEDs(SWORD reduction, bool shortScale)
{
    const int* steps = shortScale ? kShortSteps : kLongSteps;
    const int count = shortScale ? 4 : 6;
    UBYTE lit = 0;
    while (lit < count && reduction < steps[lit])
        ++lit;
    return lit;
}

void cChannelGRMeterDisplay::DisplayMeter(SWORD level, SWORD)
{
    mOwner->SetGRMeterLEDs(mStrip, CountLEDs(level, mShortScale));
}
