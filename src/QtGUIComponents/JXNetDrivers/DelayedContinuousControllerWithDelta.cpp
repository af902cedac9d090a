#include "QtGUIComponents/JXNetDrivers/DelayedContinuousControllerWithDelta.h"

cDelayedContinuousControllerWithDelta::cDelayedContinuousControllerWithDelta(const char* name,
                                                                             cContinuousControllerDriver* driver,
                                                                             UWORD numberOfParameters)
    : cContinuousControllerWithDelta(name, driver, numberOfParameters)
{
}

cDelayedContinuousControllerWithDelta::~cDelayedContinuousControllerWithDelta()
{
    UnregisterNetworkObject();
}

void cDelayedContinuousControllerWithDelta::ActionTick()
{
    GenerateDelta();
    if (mFirstTick)
    {
        mValue = mDriver->GetValue();
        mTouched = mDriver->GetTouched();
        mHoldTicks = 0;
        mFirstTick = false;
        return;
    }
    const UWORD value = mDriver->GetValue();
    if (value != mValue)
    {
        mValue = value;
        mHoldTicks = HOLD_TICKS;
    }
    else if (mHoldTicks != 0 && --mHoldTicks == 0)
    {
        InformValue();
    }
    const UBYTE touched = mDriver->GetTouched();
    if (touched != mTouched)
    {
        mTouched = touched;
        InformTouched();
    }
}
