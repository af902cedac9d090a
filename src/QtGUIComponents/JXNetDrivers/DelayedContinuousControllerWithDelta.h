#pragma once

#include "JXNet/Core/ContCntrWithDeltaDriver.h"

// A continuous controller with delta that holds a new value back until the control has rested
// for a while, then sends it once; the touched state still leaves at once.
class cDelayedContinuousControllerWithDelta : public cContinuousControllerWithDelta
{
public:
    // Ticks of rest (20 ms each) before a new value leaves.
    static constexpr UWORD HOLD_TICKS = 50;

    cDelayedContinuousControllerWithDelta(const char* name, cContinuousControllerDriver* driver,
                                          UWORD numberOfParameters);
    ~cDelayedContinuousControllerWithDelta() override;

    void ActionTick() override;

private:
    UWORD mHoldTicks = 0;
};
