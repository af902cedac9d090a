#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
double Dpi96()
{
    return 96.0;
}
double Dpi144()
{
    return 144.0;
}

class ScreenScalingTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetLogicalDPISource(nullptr);
        SetScreenScalingFactor(1.0);
    }
};

TEST_F(ScreenScalingTest, FontFactorTakesTheSystemTextScalingOut)
{
    SetLogicalDPISource(&Dpi96);
    SetScreenScalingFactor(1.5);
    EXPECT_DOUBLE_EQ(1.5, GetScreenScalingFactor());
    EXPECT_DOUBLE_EQ(1.5, GetFontScalingFactor());

    SetLogicalDPISource(&Dpi144);
    EXPECT_DOUBLE_EQ(1.5, GetSystemDPIScale());
    SetScreenScalingFactor(1.5);
    EXPECT_DOUBLE_EQ(1.5, GetScreenScalingFactor());
    EXPECT_DOUBLE_EQ(1.0, GetFontScalingFactor());

    // Without a source the offscreen screen answers, never with a zero or endless scale.
    SetLogicalDPISource(nullptr);
    EXPECT_GT(GetSystemDPIScale(), 0.0);
}

TEST_F(ScreenScalingTest, ConversionsTruncateDownwards)
{
    EXPECT_EQ(100, ScaleIntoRange(50, 0, 100, 200));
    EXPECT_EQ(0, ScaleIntoRange(-7680, -7680, 4608, 300));
    EXPECT_EQ(0, ScaleIntoRange(1, 0, 3, 2));
    EXPECT_EQ(-1, ScaleIntoRange(-1, 0, 3, 2));

    EXPECT_DOUBLE_EQ(7.0, ClampedScaledOffset(12, 2.0f, 0, 10, 7.9f));
    EXPECT_DOUBLE_EQ(0.0, ClampedScaledOffset(-1, 2.0f, 0, 10, 7.9f));
    EXPECT_DOUBLE_EQ(5.0, ClampedScaledOffset(4, 2.5f, 2, 10, 7.9f));

    EXPECT_EQ(-2, ScaledOffsetFloor(3, 0.5f, 6));
    EXPECT_DOUBLE_EQ(-1.5, ScaledOffset(3, 0.5f, 6));
    EXPECT_EQ(5, StepsToCover(10.5f, 3.0f, 1));
}

TEST_F(ScreenScalingTest, EmptyRangesAreReportedNotDividedBy)
{
    cLogCapture log;
    EXPECT_EQ(0, ScaleIntoRange(5, 3, 3, 100));
    EXPECT_EQ(0, ScaleIntoRange(5, 4, 3, 100));
    EXPECT_EQ(2, log.Count("ScaleIntoRange"));
    EXPECT_EQ(1, StepsToCover(10.0f, 0.0f, 1));
}
} // namespace
