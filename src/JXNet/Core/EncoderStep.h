#pragma once

#include "JXNet/Core/JXTypes.h"

// How far one encoder count moves a control: span × 3 / 256, halves rounded up, kept within
// 1..256, so a full sweep takes about 85 counts and a wide range moves 256 per count.
inline UWORD EncoderStepForSpan(UWORD span)
{
    ULONG step = (static_cast<ULONG>(span) * 3 + 128) / 256;
    if (step < 1)
        step = 1;
    else if (step > 256)
        step = 256;
    return static_cast<UWORD>(step);
}

// The value after some encoder counts, stopping at either end of the range.
inline UWORD MoveByEncoderCounts(UWORD value, int counts, UWORD step, UWORD minimum, UWORD maximum)
{
    const long moved = static_cast<long>(value) + static_cast<long>(counts) * static_cast<long>(step);
    if (moved > static_cast<long>(maximum))
        return maximum;
    if (moved < static_cast<long>(minimum))
        return minimum;
    return static_cast<UWORD>(moved);
}
