#include "StageBox/Core/Mixing/GainXFade.h"

void sGainXFade::SetTarget(SWORD target, UWORD fadeTicks)
{
    mTarget = target;
    if (fadeTicks == 0)
    {
        mCurrent = target;
        return;
    }
    Restart(fadeTicks);
}

void sGainXFade::Restart(UWORD fadeTicks)
{
    if (mCurrent == mTarget)
    {
        mStep = 0;
        return;
    }
    if (mCurrent == kXFadeOff)
        mCurrent = kXFadeFloor;
    const bool towardsOff = mTarget == kXFadeOff;
    mStep = ComputeXFadeStep(mCurrent, towardsOff ? kXFadeFloor : mTarget, fadeTicks);
    // At or below the floor the way to off is down: one step takes it there, where an
    // upward step would climb past the floor and never settle.
    if (towardsOff && mStep > 0)
        mStep = -1;
}

void sGainXFade::Step()
{
    const int next = mCurrent + mStep;
    if (mCurrent < mTarget)
        mCurrent = static_cast<SWORD>(next < mTarget ? next : mTarget);
    else if (mTarget == kXFadeOff)
        mCurrent = static_cast<SWORD>(next >= kXFadeFloor ? next : kXFadeOff);
    else
        mCurrent = static_cast<SWORD>(next > mTarget ? next : mTarget);
}
