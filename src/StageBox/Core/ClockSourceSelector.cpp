#include "StageBox/Core/ClockSourceSelector.h"

#include "StageBox/Core/ClockSourceSelectorDriver.h"

cClockSourceSelector::cClockSourceSelector(cClockSourceSelectorDriver* driver, cNonVolatileStorageManager* storage)
    : cClockSelectorBase("Audio Clock Source", storage, START_MARKER, END_MARKER, CLOCK_SOURCE_INTERNAL,
                         "cClockSourceSelector - Mismatch version numbers")
    , mDriver(driver)
{
    ApplyValue(GetValue());
}

cClockSourceSelector::~cClockSourceSelector()
{
    UnregisterNetworkObject();
}

void cClockSourceSelector::ApplyValue(UBYTE value)
{
    if (mDriver != nullptr)
        mDriver->SetClkConfigByte(static_cast<eClockSource>(value));
}
