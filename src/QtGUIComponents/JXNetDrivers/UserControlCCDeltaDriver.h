#pragma once

#include "JXNet/Core/ContCntrWithDeltaDriver.h"

class cUserControl;

// A user control's continuous controller that also takes an encoder's signed deltas: short
// ranges need several detents per step, long ones accelerate with the speed of the turn.
class cUserControlCCDeltaDriver : public cContinuousControllerWithDeltaDriver
{
public:
    // Without createObject the owner installs a net object of its own.
    cUserControlCCDeltaDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, bool levelType,
                              bool createObject);
    ~cUserControlCCDeltaDriver() override;

    UBYTE GetTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    SWORD GetDelta() override { return 0; }
    void ApplyDelta(SWORD delta) override;

    // Moves the value steps in the direction's sign; a step the position swallows still moves
    // the value by one.
    void StepValue(SWORD direction, int steps);

    // The steps a detent of this size is worth on a long range.
    static int AcceleratedSteps(int detents, int span);

protected:
    UWORD PositionToValue() const;
    void MoveControlTo(UWORD value);

    UWORD mFineRangeLimit = 136;
    UBYTE mMaxDetentsPerStep = 10;
    SWORD mDeltaRemainder = 0;
    cUserControl* mControl;
};
