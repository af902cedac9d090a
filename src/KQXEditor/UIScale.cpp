#include "KQXEditor/UIScale.h"

#include <algorithm>
#include <cmath>

namespace
{
float Clamp01(double value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return static_cast<float>(std::min(1.0, std::max(0.0, value)));
}
} // namespace

float SizeFractionForScale(double scale, double screenFactor)
{
    const double range = screenFactor - kSmallestUIScale;
    // A screen no taller than the half-size interface has no range to choose from.
    if (!(range > 1e-9))
        return 0.0f;
    return Clamp01((scale - kSmallestUIScale) / range);
}

sUIScale ComputeUIScale(int fullScreenHeight, int availableScreenHeight, bool hasFraction, float fraction)
{
    sUIScale result;
    result.mScreenFactor = std::max(0, fullScreenHeight) / 844.0;
    result.mDefaultScale = std::max(0, availableScreenHeight) * 0.67333984375 / 768.0;
    result.mDefaultFraction = SizeFractionForScale(result.mDefaultScale, result.mScreenFactor);
    float used = result.mDefaultFraction;
    if (hasFraction && std::isfinite(fraction))
        used = Clamp01(fraction);
    result.mFraction = used;

    const double top = std::max(result.mScreenFactor, kSmallestUIScale);
    double scale = kSmallestUIScale + (result.mScreenFactor - kSmallestUIScale) * used;
    scale = std::min(top, std::max(kSmallestUIScale, scale));
    result.mScale = std::trunc(scale * 50.0) / 50.0;
    return result;
}

sTouchScreenGeometry TouchScreenGeometry(double scale)
{
    sTouchScreenGeometry geometry;
    geometry.mDialogWidth = static_cast<int>(std::trunc(1024.0 * scale));
    geometry.mDialogHeight = static_cast<int>(std::trunc(768.0 * scale));
    geometry.mPanelWidth = geometry.mDialogWidth * 100 / 1024;
    return geometry;
}
