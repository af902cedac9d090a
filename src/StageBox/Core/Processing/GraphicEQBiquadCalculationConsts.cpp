#include "StageBox/Core/Processing/GraphicEQBiquadCalculationConsts.h"

#include "JXNet/Core/LogFunctions.h"

#include <cmath>

const double sGraphicEQBiquadCalculationConsts::CENTRE_FREQUENCIES[BANDS] = {
    31.25,   39.37,  49.6,   62.5,   78.75,   99.2,   125.0,  157.49, 198.4,  250.0,
    314.98,  396.85, 500.0,  629.963, 793.702, 1000.0, 1260.0, 1587.0, 1999.0, 2519.0,
    3174.0,  3999.0, 5038.0, 6347.0, 7997.0,  10080.0, 12699.0, 16000.0};

sGraphicEQBiquadCalculationConsts::sGraphicEQBiquadCalculationConsts(int bands)
{
    if (bands != BANDS)
    {
        LogError(JX_HERE, "Unhandled number of bands (%d)", bands);
        return;
    }
    for (int i = 0; i < BANDS; ++i)
    {
        const double f = CENTRE_FREQUENCIES[i];
        // The bells come out narrower than designed towards the top of the range.
        const double correction = 1.0 + 5.06e-6 * f - 2.79e-9 * f * f;
        mOmega[i] = 6.283185308 * f;
        mK[i] = mOmega[i] / std::tan(3.141592654 * f * 1.0416666666666666e-05);
        mConstantQDamping[i] = mOmega[i] / (correction * 4.318);
        mProportionalDamping[i] = mOmega[i] / correction;
        mWideDamping[i] = mConstantQDamping[i] / 0.401520018;
    }
}

const sGraphicEQBiquadCalculationConsts& sGraphicEQBiquadCalculationConsts::Instance()
{
    static const sGraphicEQBiquadCalculationConsts consts(BANDS);
    return consts;
}
