#pragma once

#include "JXNet/Core/JXTypes.h"

// Constant words and lists the dynamics units turn their parameters into. They belong to the
// FPGA dynamics program and are written as they stand.
namespace DynamicsUnitTables
{
constexpr int RATIOS = 53;
constexpr int DEPTHS = 109;
constexpr int DEPTH_NONE = 54;
constexpr int WIDTHS = 33;
constexpr int BALLISTICS_TYPES = 6;
constexpr int RELEASE_OPTIONS = 2;

// Detector and ballistics words of one multiband band for one "Type".
struct sBallistics
{
    ULONG mA;
    ULONG mB;
    ULONG mE;
    ULONG mG;
    ULONG mH;
    // Whether E, F and H come from the band's attack and release instead.
    bool mTimed;
};

// Detector and ballistics words of one dynamic-EQ band for one release option.
struct sDynEQBallistics
{
    ULONG mP;
    ULONG mQ;
    ULONG mR;
    ULONG mS;
    ULONG mT;
    ULONG mU;
};

extern const double kRatios[RATIOS];
// Depth of the dynamic EQ by cut/boost index (54 is none); an index beyond the list is the
// deepest cut.
double Depth(int index);
// Q x 256 by width index.
extern const UWORD kWidths[WIDTHS];
// Types 0 to 5 by band.
extern const sBallistics kBallistics[BALLISTICS_TYPES][4];
extern const sDynEQBallistics kDynEQBallistics[4][RELEASE_OPTIONS];

constexpr ULONG DETECTOR_C = 0x0FDE022C;
constexpr ULONG DETECTOR_D = 0x240;
constexpr ULONG SOFT_KNEE[3] = {0x00D783A0, 0x0942CADF, 0x086C8200};
} // namespace DynamicsUnitTables
