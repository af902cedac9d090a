#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Mixing/XFadeStep.h"

// A level that changes smoothly: the GAIN in use, the GAIN faded to and the signed change per
// step, in this order (it is kept in the parameter memory as three words).
struct sGainXFade
{
    SWORD mCurrent;
    SWORD mTarget;
    SWORD mStep;

    // Length 0 jumps at once and leaves the step as it was.
    void SetTarget(SWORD target, UWORD fadeTicks);
    // A new length towards the target already written; never called with 0.
    void Restart(UWORD fadeTicks);
    void Step();
    bool IsFading() const { return mCurrent != mTarget; }
};
static_assert(sizeof(sGainXFade) == 6, "gain fade record size");
