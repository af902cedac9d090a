#pragma once

#include <algorithm>

// How an encoder's detents move a switch driver's selection through a list. The position is
// kept in 1/256 of an entry, so a list of up to 86 entries is crossed end to end in about 85
// detents whatever its length, and a longer list moves one entry per detent.
namespace ListSelectionFinePosition
{
// The selection is one byte: at most 256 entries are reachable.
inline int ReachableEntries(int count)
{
    return std::clamp(count, 0, 256);
}

struct sStep
{
    int mFinePosition;
    int mIndex;
};

// In int and clamped to the list: a large delta times the multiplier must not wrap.
// count must be at least 1.
inline sStep Step(int finePosition, int count, int delta)
{
    const int last = ReachableEntries(count) - 1;
    const int top = last * 256;
    const int multiplier = last == 0 ? 1 : (last < 86 ? 3 * last : 256);
    const long long p = static_cast<long long>(finePosition) + static_cast<long long>(delta) * multiplier;
    if (p > top)
        return {top, last};
    if (p < 0)
        return {0, 0};
    return {static_cast<int>(p), static_cast<int>(p >> 8)};
}
} // namespace ListSelectionFinePosition
