#pragma once

#include "JXNet/Core/ContCntrWithDeltaDriver.h"

// A delta rotary that also says on 4101 whether anybody listens to its value or its delta,
// so a screen rotary can tell when a page has taken it over.
class cContinuousControllerWithDeltaAndInformWatch : public cContinuousControllerWithDelta
{
public:
    static constexpr UWORD M_INFORM_WATCH = PARAMETER_BASE + 5;

    cContinuousControllerWithDeltaAndInformWatch(const char* name, cContinuousControllerDriver* driver);
    ~cContinuousControllerWithDeltaAndInformWatch() override;

    void ActionTick() override;
    UWORD GetWatchCount() const { return mWatchCount; }

private:
    UWORD mWatchCount = 0;
};
