#include "StageBox/Core/Mixing/GainXFade.h"
#include "StageBox/Core/Mixing/PanLookup.h"
#include "StageBox/Core/Mixing/PanXFade.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
constexpr SWORD kOff = -32767;

// Steps a fade until it settles (or a bound is hit); the values it passes through.
template <typename tFade> std::vector<int> StepAll(tFade& fade, int bound = 1000)
{
    std::vector<int> values;
    while (fade.IsFading() && static_cast<int>(values.size()) < bound)
    {
        fade.Step();
        values.push_back(fade.mCurrent);
    }
    return values;
}
} // namespace

TEST(GainXFade, OffToZeroDecibelsStartsAtTheFloorAndLandsAfterThirteenSteps)
{
    sGainXFade fade{kOff, kOff, 0};
    fade.SetTarget(0, 50);
    EXPECT_EQ(-18432, fade.mCurrent);
    EXPECT_EQ(1472, fade.mStep);
    const std::vector<int> values = StepAll(fade);
    ASSERT_EQ(13u, values.size());
    EXPECT_EQ(-18432 + 12 * 1472, values[11]);
    EXPECT_EQ(0, values.back());
}

TEST(GainXFade, ZeroDecibelsToOffEndsAsOffOncePastTheFloor)
{
    sGainXFade fade{0, 0, 0};
    fade.SetTarget(kOff, 50);
    EXPECT_EQ(-1472, fade.mStep);
    const std::vector<int> values = StepAll(fade);
    ASSERT_EQ(13u, values.size());
    EXPECT_EQ(-1472 * 12, values[11]);
    EXPECT_EQ(kOff, values.back());
}

TEST(GainXFade, StepFallsBackToOneAndJumpsKeepTheStep)
{
    sGainXFade small{-100, -100, 0};
    small.SetTarget(-99, 100);
    EXPECT_EQ(1, small.mStep);
    small.SetTarget(-200, 1000);
    EXPECT_EQ(-1, small.mStep);

    sGainXFade jump{-100, -100, 77};
    jump.SetTarget(-300, 0);
    EXPECT_EQ(-300, jump.mCurrent);
    EXPECT_EQ(-300, jump.mTarget);
    EXPECT_EQ(77, jump.mStep);
}

// Far levels over one or two ticks: the step saturates instead of wrapping and the fade
// lands on its target at once instead of first running the wrong way.
TEST(GainXFade, ShortFadesBetweenFarLevelsLandWithoutRunningTheWrongWay)
{
    const struct
    {
        SWORD mFrom, mTo;
        UWORD mTicks;
    } cases[] = {{-5000, 5000, 1}, {5000, -5000, 1}, {-20000, 6000, 2}, {6000, -18000, 2}, {kOff, 6400, 1}};
    for (const auto& c : cases)
    {
        sGainXFade fade{c.mFrom, c.mFrom, 0};
        fade.SetTarget(c.mTo, c.mTicks);
        EXPECT_EQ(c.mTo > fade.mCurrent, fade.mStep > 0) << c.mFrom << " to " << c.mTo;
        const std::vector<int> values = StepAll(fade);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(c.mTo, values.back()) << c.mFrom << " to " << c.mTo;
        EXPECT_LE(values.size(), 2u) << c.mFrom << " to " << c.mTo;
    }
}

// At or below the floor the way to off is down: the fade settles instead of climbing.
TEST(GainXFade, FadeToOffFromBelowTheFloorSettles)
{
    for (SWORD from : {SWORD(-18432), SWORD(-20000)})
    {
        sGainXFade fade{from, from, 0};
        fade.SetTarget(kOff, 50);
        const std::vector<int> values = StepAll(fade);
        ASSERT_EQ(1u, values.size()) << from;
        EXPECT_EQ(kOff, values.back());
    }
}

TEST(GainXFade, RestartRecomputesTheStepForANewLength)
{
    sGainXFade fade{0, 0, 0};
    fade.mTarget = -2560;
    fade.Restart(10);
    EXPECT_EQ(-1024, fade.mStep);
    fade.mTarget = 0;
    fade.Restart(5);
    EXPECT_EQ(0, fade.mStep);
}

TEST(PanXFade, HardLeftToHardRightOverFortyTicks)
{
    sPanXFade pan{0, 0x4A00, 0};
    pan.SetFadeTicks(40);
    EXPECT_EQ(1892, pan.mStep);
    const std::vector<int> values = StepAll(pan);
    EXPECT_EQ(0x4A00, values.back());
    EXPECT_EQ(11u, values.size());

    sPanXFade back{0x4A00, 0x2500, 0};
    back.SetFadeTicks(1);
    EXPECT_EQ(0x2500, StepAll(back).back());
}

TEST(PanLookup, PositionsOfBothLaws)
{
    const struct
    {
        UBYTE mPosition;
        GAIN mPanLeft, mPanRight, mBalanceLeft, mBalanceRight;
    } cases[] = {
        {37, -1024, -1024, 0, 0},
        {0, 0, kOff, 0, kOff},
        {74, kOff, 0, kOff, 0},
        {40, -1107, -944, -85, 0},
    };
    cPanLookup lookup;
    for (const auto& c : cases)
    {
        GAIN left = 1, right = 1;
        lookup.GetPanGains(left, right, c.mPosition);
        EXPECT_EQ(c.mPanLeft, left) << int(c.mPosition);
        EXPECT_EQ(c.mPanRight, right) << int(c.mPosition);
        lookup.GetBalanceGains(left, right, c.mPosition);
        EXPECT_EQ(c.mBalanceLeft, left) << int(c.mPosition);
        EXPECT_EQ(c.mBalanceRight, right) << int(c.mPosition);
    }
}

TEST(PanLookup, OutOfRangePositionIsReportedAndChangesNothing)
{
    cLogCapture log;
    cPanLookup lookup;
    GAIN left = 123, right = 456;
    lookup.GetPanGains(left, right, 75);
    lookup.GetBalanceGains(left, right, 75);
    EXPECT_EQ(123, left);
    EXPECT_EQ(456, right);
    EXPECT_EQ(2, log.Count("Value Out of Range = 75"));
}
