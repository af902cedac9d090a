#pragma once

#include "JXNet/Core/JXTypes.h"

// What switch drivers talk to: a control showing one of a few discrete states, set from the
// network and named after the net object that drives it.
class cSwitchControl
{
public:
    virtual void SetState(UBYTE state) = 0;
    virtual void SetControlName(const char* name) = 0;

protected:
    // Implementations keep their current state here.
    UBYTE mCurrentState = 0;
};
