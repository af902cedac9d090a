#pragma once

#include "JXNet/Core/JXTypes.h"

// A pan that changes smoothly: position x 256 in use, position x 256 faded to, and the signed
// change per step kept in the third word. Pans never carry off.
struct sPanXFade
{
    UWORD mCurrent;
    UWORD mTarget;
    UWORD mStep;

    static constexpr UWORD CENTRE = 0x2500;
    static constexpr UWORD HARD_RIGHT = 0x4A00;

    // The step towards the target already written; only for lengths above 0.
    void SetFadeTicks(UWORD fadeTicks);
    void Step();
    bool IsFading() const { return mCurrent != mTarget; }
    // The whole position, the fraction dropped.
    UBYTE GetPosition() const { return static_cast<UBYTE>(mCurrent >> 8); }
};
static_assert(sizeof(sPanXFade) == 6, "pan fade record size");
