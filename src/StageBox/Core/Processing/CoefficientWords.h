#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cmath>
#include <cstdint>

// Fixed-point words of computed coefficients: value truncated toward zero, plus offset. A
// result beyond the word's range is held at its end instead of wrapping.
inline SLONG TruncateToSLONG(double value, double offset = 0.0)
{
    const double t = std::trunc(value) + offset;
    if (!(t > -2147483648.0))
        return INT32_MIN;
    if (!(t < 2147483647.0))
        return INT32_MAX;
    return static_cast<SLONG>(t);
}

// Q28 word of a coefficient sent in a record, + 8 so that the FPGA's dropping of the low
// four bits rounds instead of truncating.
inline SLONG RoundedQ28Word(double coefficient)
{
    return TruncateToSLONG(coefficient * 268435456.0, 8.0);
}

// A band coefficient for its target: DSP words (multiplier 0x7FFFFF) as they are, FPGA
// words rounded as above.
inline SLONG BandCoefficientWord(double coefficient, int multiplier)
{
    if (multiplier == 8388607)
        return TruncateToSLONG(coefficient * 8388607.0);
    return TruncateToSLONG(coefficient * multiplier, 8.0);
}
