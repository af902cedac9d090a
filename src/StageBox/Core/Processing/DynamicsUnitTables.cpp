#include "StageBox/Core/Processing/DynamicsUnitTables.h"

namespace DynamicsUnitTables
{
const double kRatios[RATIOS] = {1,   1.025, 1.05, 1.075, 1.1,  1.125, 1.15, 1.175, 1.2,  1.25, 1.3,  1.35, 1.4, 1.45,
                                1.5, 1.55,  1.6,  1.65,  1.7,  1.75,  1.8,  1.9,   2.0,  2.1,  2.2,  2.3,  2.4, 2.5,
                                2.6, 2.8,   3.0,  3.2,   3.4,  3.6,   3.8,  4.0,   4.2,  4.4,  4.6,  4.8,  5.0, 5.2,
                                5.5, 6.0,   6.5,  7.0,   7.5,  8.0,   9.0,  10.0,  12.0, 16.0, 20.0};

namespace
{
// Indices 55 to 108; the cuts below 54 mirror them.
constexpr double kBoosts[DEPTHS - DEPTH_NONE - 1] = {
    0.03846153846, 0.05660377358, 0.07407407407, 0.09090909091, 0.1071428571, 0.1228070175, 0.1379310345,
    0.1525423729,  0.1666666667,  0.1869918699,  0.2063492063,  0.2248062016, 0.2424242424, 0.2647058824,
    0.2857142857,  0.3103448276,  0.3333333333,  0.3548387097,  0.375,        0.3939393939, 0.4117647059,
    0.4285714286,  0.4444444444,  0.4594594595,  0.5,           0.5348837209, 0.5652173913, 0.5918367347,
    0.6153846154,  0.6363636364,  0.6666666667,  0.6923076923,  0.7142857143, 0.7333333333, 0.75,
    0.7777777778,  0.8,           0.8333333333,  0.8571428571,  0.875,        0.8888888889, 0.9,
    0.9090909091,  0.9166666667,  0.9230769231,  0.9285714286,  0.9333333333, 0.9375,       0.9411764706,
    0.9444444444,  0.9473684211,  0.9523809524,  0.9565217391,  0.96};

} // namespace

double Depth(int index)
{
    if (index < 0 || index >= DEPTHS)
        return -kBoosts[DEPTH_NONE - 1];
    if (index == DEPTH_NONE)
        return 0.0;
    return index > DEPTH_NONE ? kBoosts[index - DEPTH_NONE - 1] : -kBoosts[DEPTH_NONE - index - 1];
}

const UWORD kWidths[WIDTHS] = {148, 161, 179, 204, 230, 256, 281, 307, 320, 332, 345,  358,  371,  384,  396,  409, 422,
                               455, 473, 493, 512, 549, 588, 667, 817, 960, 1116, 1280, 1475, 1817, 2215, 2560, 3077};

// A, B, E, G, H, timed. Types 0 and 1 take E, F and H from the band's times.
const sBallistics kBallistics[BALLISTICS_TYPES][4] = {
    {{0, 0, 0, 0, 0, true}, {0, 0, 0, 0, 0, true}, {0, 0, 0, 0, 0, true}, {0, 0, 0, 0, 0, true}},
    {{0x286F1C, 0x2426CD, 0, 0, 0, true},
     {0x286F1C, 0x2426CD, 0, 0, 0, true},
     {0x286F1C, 0x2426CD, 0, 0, 0, true},
     {0x286F1C, 0x2426CD, 0, 0, 0, true}},
    {{0x547359, 0x547359, 0x1B4D0, 0x201CD, 0xA728F4, false},
     {0x547359, 0x547359, 0x1B4D0, 0x201CD, 0xA728F4, false},
     {0x547359, 0x547359, 0x1B4D0, 0x201CD, 0xA728F4, false},
     {0x547359, 0x547359, 0x1B4D0, 0x201CD, 0xA728F4, false}},
    {{0x140780, 0x140780, 0x91A0, 0x201CD, 0x184EFC, false},
     {0x140780, 0x140780, 0x91A0, 0x201CD, 0x184EFC, false},
     {0x140780, 0x140780, 0x91A0, 0x201CD, 0x184EFC, false},
     {0x140780, 0x140780, 0x91A0, 0x201CD, 0x184EFC, false}},
    {{0, 0, 0x2BB0, 0, 0x88642, false},
     {0, 0, 0x5760, 0, 0x1107FA, false},
     {0, 0, 0x5760, 0, 0x1107FA, false},
     {0, 0, 0x91A0, 0, 0x184EFC, false}},
    {{0, 0, 0x91A0, 0, 0x1107FA, false},
     {0, 0, 0x91A0, 0, 0x21FDD3, false},
     {0, 0, 0x91A0, 0, 0x21FDD3, false},
     {0, 0, 0x91A0, 0, 0x387EE2, false}},
};

const sDynEQBallistics kDynEQBallistics[4][RELEASE_OPTIONS] = {
    {{0x240, 0x0FDE022C, 0x286F1C, 0x2426CD, 0x2BB0, 0x443B2}, {0x780, 0x0FDE022C, 0, 0, 0xDA6E, 0xE3293}},
    {{0x240, 0x0FDE022C, 0x286F1C, 0x2426CD, 0x3E69, 0x6D22B}, {0x600, 0x0FD58E06, 0, 0, 0x1233B, 0xE3293}},
    {{0x240, 0x0FDE022C, 0x286F1C, 0x2426CD, 0x5760, 0xB5CAB}, {0x300, 0x0FAB8CA6, 0, 0, 0x1B4D0, 0x184EFC}},
    {{0x240, 0x0FDE022C, 0x286F1C, 0x2426CD, 0x91A0, 0xB5CAB}, {0x180, 0x0F58D70B, 0, 0, 0x1B4D0, 0x387EE2}},
};
} // namespace DynamicsUnitTables
