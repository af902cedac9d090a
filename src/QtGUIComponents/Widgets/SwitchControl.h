#pragma once

#include "JXNet/Core/JXTypes.h"

#include <atomic>

// What switch drivers talk to: a control showing one of a few discrete states, set from the
// network and named after the net object that drives it.
class cSwitchControl
{
public:
    virtual void SetState(UBYTE state) = 0;
    virtual void SetControlName(const char* name) = 0;
    // The state last set, from any thread.
    UBYTE GetCurrentState() const { return mCurrentState.load(); }

protected:
    // Implementations keep their current state here. Drivers write it on their own thread
    // while touches write it on the GUI thread.
    std::atomic<UBYTE> mCurrentState{0};
};
