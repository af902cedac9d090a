#pragma once

// How big the touch-screen user interface is drawn. The user's size choice (a fraction
// from 0 to 1) picks a scale between half size and the size that fills the screen's height.
struct sUIScale
{
    double mScreenFactor = 1.0;   // full screen height over 844
    double mDefaultScale = 1.0;   // what fits the available height
    float mDefaultFraction = 1.0f;
    float mFraction = 1.0f;        // the fraction actually used
    double mScale = 1.0;          // in steps of 1/50
};

static constexpr double kSmallestUIScale = 0.5;

// hasFraction false: the user has not chosen, the default fraction applies. Screens too
// small for the half-size interface get the half size; an unusable fraction the default.
sUIScale ComputeUIScale(int fullScreenHeight, int availableScreenHeight, bool hasFraction, float fraction);

// The fraction that gives the scale on a screen of that factor.
float SizeFractionForScale(double scale, double screenFactor);

// The touch-screen dialog, its window and side panels at a scale.
struct sTouchScreenGeometry
{
    int mDialogWidth;  // trunc(1024 x scale)
    int mDialogHeight; // trunc(768 x scale)
    int mPanelWidth;   // dialog width x 100 / 1024
    int WindowWidth() const { return mDialogWidth + 2 * mPanelWidth; }
};

sTouchScreenGeometry TouchScreenGeometry(double scale);
