#pragma once

#include "JXNet/Core/JXTypes.h"

// -72 dB: where a level fade from off starts and below which a fade towards off ends as off.
constexpr SWORD kXFadeFloor = -18432;
constexpr SWORD kXFadeOff = -32767;

// The owners step their fades on every fourth action tick, so a step covers four ticks.
constexpr int kXFadeTicksPerStep = 4;

// The signed step that takes current to target over the given ticks. Worked in 32 bits and
// saturated, so that a short fade between far values cannot wrap round and start the wrong
// way; a difference smaller than the number of steps still moves by one.
inline SWORD ComputeXFadeStep(int current, int target, UWORD fadeTicks)
{
    const int difference = target - current;
    const int ticks = fadeTicks == 0 ? 1 : fadeTicks;
    int step = (difference / ticks) * kXFadeTicksPerStep;
    if (step == 0)
        step = difference >= 0 ? 1 : -1;
    if (step > 32767)
        step = 32767;
    if (step < -32767)
        step = -32767;
    return static_cast<SWORD>(step);
}
