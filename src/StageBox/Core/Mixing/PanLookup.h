#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/CoeffLookup.h"

// Left and right gains of a pan or balance position (0 hard left, 37 centre, 74 hard right).
// The pan law places a mono signal in a stereo pair (-4 dB at the centre); the balance law
// lets each side of a stereo signal feed its own side (0 dB over the middle).
class cPanLookup
{
public:
    static constexpr UBYTE POSITIONS = 75;
    static constexpr UBYTE CENTRE = 37;
    static constexpr UBYTE HARD_RIGHT = 74;

    // A position above 74 is reported and leaves both gains as they were.
    void GetPanGains(GAIN& left, GAIN& right, UBYTE position) const;
    void GetBalanceGains(GAIN& left, GAIN& right, UBYTE position) const;
};
