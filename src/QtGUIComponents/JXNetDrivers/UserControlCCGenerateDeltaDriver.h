#pragma once

#include "JXNet/Core/ContCntrWithDeltaDriver.h"

class cUserControl;

// Turns a user control's movements into deltas (a full sweep is 256) for subscribers that
// take relative changes.
class cUserControlCCGenerateDeltaDriver : public cContinuousControllerWithDeltaDriver
{
public:
    cUserControlCCGenerateDeltaDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                                      bool levelType);
    ~cUserControlCCGenerateDeltaDriver() override;

    UBYTE GetTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    SWORD GetDelta() override;
    void ApplyDelta(SWORD) override {}

protected:
    SWORD mLastPosition = 0;
    cUserControl* mControl;
};
