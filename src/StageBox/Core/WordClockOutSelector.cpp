#include "StageBox/Core/WordClockOutSelector.h"

#include "StageBox/Core/WordClockOutSelectorDriver.h"

cWordClockOutSelector::cWordClockOutSelector(cWordClockOutSelectorDriver* driver, cNonVolatileStorageManager* storage)
    : cClockSelectorBase("Word Clock Out", storage, START_MARKER, END_MARKER, WORD_CLOCK_OUT_DEFAULT,
                         "cWordClockOutSelector - Mismatch version numbers")
    , mDriver(driver)
{
    // 0 is no output setting: older memory holding it is read, and kept, as the default.
    if (GetValue() == 0)
        StoreValue(WORD_CLOCK_OUT_DEFAULT);
    ApplyValue(GetValue());
}

cWordClockOutSelector::~cWordClockOutSelector()
{
    UnregisterNetworkObject();
}

UBYTE cWordClockOutSelector::NormaliseRecalledValue(UBYTE value) const
{
    return value == 0 ? static_cast<UBYTE>(WORD_CLOCK_OUT_DEFAULT) : value;
}

void cWordClockOutSelector::ApplyValue(UBYTE value)
{
    if (mDriver != nullptr)
        mDriver->SetWordClkOutConfigByte(static_cast<eWordClockOut>(value));
}
