#pragma once

#include "JXNet/Core/switch.h"

class cClockSourceSelectorDriver;

// "PLL Locked Source": the switch that reports the PLL state byte.
class cPLLStatusDriver : public cSwitchBaseDriver
{
public:
    explicit cPLLStatusDriver(cClockSourceSelectorDriver* owner);
    ~cPLLStatusDriver() override;

    UBYTE GetState() override { return mState; }
    void SetState(UBYTE state) override { mState = state; }

private:
    UBYTE mState = 1;
    cClockSourceSelectorDriver* mOwner;
};
