#include "KQXEditor/UIScale.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(UIScale, ScaleOneGivesTheDesignSizeAndHundredPixelPanels)
{
    const sTouchScreenGeometry g = TouchScreenGeometry(1.0);
    EXPECT_EQ(1024, g.mDialogWidth);
    EXPECT_EQ(768, g.mDialogHeight);
    EXPECT_EQ(100, g.mPanelWidth);
    EXPECT_EQ(1224, g.WindowWidth());

    const sTouchScreenGeometry half = TouchScreenGeometry(0.5);
    EXPECT_EQ(512, half.mDialogWidth);
    EXPECT_EQ(384, half.mDialogHeight);
    EXPECT_EQ(50, half.mPanelWidth);
}

TEST(UIScale, RangeFollowsTheScreenHeight)
{
    struct sCase
    {
        int mFullHeight;
        float mFraction;
        double mScale;
    };
    for (const sCase& c : {sCase{844, 0.0f, 0.5}, sCase{844, 1.0f, 1.0}, sCase{844, 0.5f, 0.74},
                           sCase{1688, 0.0f, 0.5}, sCase{1688, 1.0f, 2.0}, sCase{1688, 0.5f, 1.24}})
    {
        const sUIScale s = ComputeUIScale(c.mFullHeight, c.mFullHeight - 40, true, c.mFraction);
        EXPECT_NEAR(c.mScale, s.mScale, 1e-9) << c.mFullHeight << " " << c.mFraction;
        // Always a whole number of fiftieths.
        EXPECT_NEAR(std::round(s.mScale * 50.0), s.mScale * 50.0, 1e-9);
    }
    EXPECT_DOUBLE_EQ(1.0, ComputeUIScale(844, 800, true, 1.0f).mScreenFactor);
    EXPECT_DOUBLE_EQ(2.0, ComputeUIScale(1688, 1600, true, 1.0f).mScreenFactor);
}

TEST(UIScale, DefaultFractionFitsTheAvailableHeight)
{
    // 1080-line screen with a 40-line panel: d = 1040 x 0.67333984375 / 768.
    const sUIScale s = ComputeUIScale(1080, 1040, false, 0.0f);
    const double d = 1040 * 0.67333984375 / 768;
    const double r = 1080 / 844.0;
    EXPECT_NEAR((d - 0.5) / (r - 0.5), s.mDefaultFraction, 1e-6);
    EXPECT_EQ(s.mDefaultFraction, s.mFraction);
    EXPECT_NEAR(std::trunc((0.5 + (r - 0.5) * s.mFraction) * 50) / 50, s.mScale, 1e-6);
    // The inverse gives the fraction back.
    EXPECT_NEAR(s.mDefaultFraction, SizeFractionForScale(d, r), 1e-6);
}

TEST(UIScale, TinyScreensAndBadFractionsGiveTheSmallestUsableScale)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct sCase
    {
        int mFull;
        int mAvailable;
        bool mHas;
        float mFraction;
    };
    for (const sCase& c : {sCase{0, 0, false, 0.0f}, sCase{422, 400, false, 0.0f}, sCase{422, 400, true, 1.0f},
                           sCase{300, 0, true, nan}, sCase{-5, -5, true, inf}, sCase{100, 90, true, -3.0f}})
    {
        const sUIScale s = ComputeUIScale(c.mFull, c.mAvailable, c.mHas, c.mFraction);
        EXPECT_TRUE(std::isfinite(s.mScale));
        EXPECT_DOUBLE_EQ(0.5, s.mScale) << c.mFull;
        EXPECT_TRUE(std::isfinite(s.mDefaultFraction));
        EXPECT_GE(s.mFraction, 0.0f);
        EXPECT_LE(s.mFraction, 1.0f);
    }
    // A stored fraction outside [0, 1] or not a number falls back or is clamped.
    EXPECT_DOUBLE_EQ(1.0, ComputeUIScale(844, 800, true, 7.0f).mScale);
    EXPECT_EQ(ComputeUIScale(1080, 1040, false, 0.0f).mScale, ComputeUIScale(1080, 1040, true, nan).mScale);
    EXPECT_EQ(0.0f, SizeFractionForScale(1.0, 0.5));
    EXPECT_EQ(0.0f, SizeFractionForScale(1.0, 0.2));
}
