#include "StageBox/Core/Processing/GraphicEQBellErrorConsts.h"

#include <cmath>

namespace
{
// Proportional-Q error polynomials in t (dB), coefficients of t to t^6, by distance.
constexpr double kProportionalQ[sGraphicEQBellErrorConsts::DISTANCES][6] = {
    {0.7751, 0.04032, -0.02241, 0.00184, -3.889e-05, -5.447e-07},
    {0.4642, 0.05109, -0.03701, 0.005445, -0.0003402, 7.986e-06},
    {0.273, 0.02509, -0.02381, 0.003857, -0.0002596, 6.478e-06},
};
constexpr float kWideLinear[sGraphicEQBellErrorConsts::DISTANCES] = {0.597f, 0.2599f, 0.126f};
constexpr float kWideCubic[sGraphicEQBellErrorConsts::DISTANCES] = {-0.0007f, -0.0003f, -0.00013f};
} // namespace

sGraphicEQBellErrorConsts::sGraphicEQBellErrorConsts()
{
    for (int n = 0; n < DISTANCES; ++n)
    {
        const double* p = kProportionalQ[n];
        mProportionalQ[n][0] = 0.0f;
        for (int r = 1; r < TABLE_ENTRIES; ++r)
        {
            const double t = r / 8.0;
            const double value = p[0] * t + p[1] * t * t + p[2] * std::pow(t, 3) + p[3] * std::pow(t, 4)
                                 + p[4] * std::pow(t, 5) + p[5] * std::pow(t, 6);
            mProportionalQ[n][r] = static_cast<float>(value);
        }
    }
}

const sGraphicEQBellErrorConsts& sGraphicEQBellErrorConsts::Instance()
{
    static const sGraphicEQBellErrorConsts consts;
    return consts;
}

float sGraphicEQBellErrorConsts::ConstantQ(int distance, float m)
{
    switch (distance)
    {
    case 1: return 0.177f * m + 0.0266f * m * m;
    case 2: return 0.073f * m + 0.001f * m * m * m;
    case 3: return 0.0255f * m + 0.0004f * m * m + 0.00053f * m * m * m;
    default: return 0.0f;
    }
}

float sGraphicEQBellErrorConsts::Wide(int distance, float m)
{
    if (distance < 1 || distance > DISTANCES)
        return 0.0f;
    return kWideLinear[distance - 1] * m + kWideCubic[distance - 1] * m * m * m;
}
