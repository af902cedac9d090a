#pragma once

#include "JXNet/Core/JXTypes.h"

// The conversions every user-control driver core shares between a control's position (0..1)
// and a value of its range. With the level type set, 0 stands for off and sits at the minimum.
namespace UserControlPositionConversion
{
inline UWORD ValueOfPosition(float position, UWORD minimum, UWORD maximum, UWORD range, bool levelType)
{
    // In double and clamped before the cast: a position outside 0..1 must not wrap the word.
    double v = static_cast<double>(position) * range + 0.5 + minimum;
    if (!(v >= minimum)) // also catches a NaN position
        v = minimum;
    if (v > maximum)
        v = maximum;
    const UWORD value = static_cast<UWORD>(v);
    return levelType && value == minimum ? 0 : value;
}

inline float PositionOfValue(UWORD value, UWORD minimum, UWORD maximum, UWORD range, bool levelType)
{
    if (levelType && value == 0)
        value = minimum;
    UWORD clamped = value;
    if (clamped > maximum)
        clamped = maximum;
    if (clamped < minimum)
        clamped = minimum;
    if (range == 0 || (levelType && clamped == 0))
        return 0.0f;
    return static_cast<float>(clamped - minimum) / static_cast<float>(range);
}
} // namespace UserControlPositionConversion
