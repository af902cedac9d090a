#include "StageBox/Core/Mixing/PanXFade.h"

#include "StageBox/Core/Mixing/XFadeStep.h"

void sPanXFade::SetFadeTicks(UWORD fadeTicks)
{
    if (mCurrent == mTarget)
    {
        mStep = 0;
        return;
    }
    mStep = static_cast<UWORD>(ComputeXFadeStep(mCurrent, mTarget, fadeTicks));
}

void sPanXFade::Step()
{
    const int next = mCurrent + static_cast<SWORD>(mStep);
    if (mCurrent < mTarget)
        mCurrent = static_cast<UWORD>(next > mTarget ? mTarget : next);
    else
        mCurrent = static_cast<UWORD>(next < mTarget ? mTarget : next);
}
