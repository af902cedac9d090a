#pragma once

// A relative scene update of a level: the stored level moved by what the live level has moved
// since the reference, in 1/256 dB. Off counts as -99 dB; the result is held at +10 dB and is
// off below -100 dB.
inline int RelativeLevel(int stored, int live, int reference)
{
    constexpr int kOff = -32767;
    constexpr int kOffAsDB = -25344;
    constexpr int kCeiling = 2560;
    constexpr int kFloor = -25600;
    const auto asDB = [](int level) { return level == kOff ? kOffAsDB : level; };
    const int result = asDB(stored) + asDB(live) - asDB(reference);
    if (result < kFloor)
        return kOff;
    return result > kCeiling ? kCeiling : result;
}
