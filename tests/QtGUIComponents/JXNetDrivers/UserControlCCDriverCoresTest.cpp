#include "DriverTestSupport.h"

#include "QtGUIComponents/JXNetDrivers/UserControlCCDeltaDriver.h"
#include "QtGUIComponents/JXNetDrivers/UserControlCCDriver.h"
#include "QtGUIComponents/JXNetDrivers/UserControlCCGenerateDeltaDriver.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
class UserControlCCDriverCores : public cDriverFixture
{
};

TEST_F(UserControlCCDriverCores, PositionAndValueFollowTheRangeAndTheLevelType)
{
    cTestUserControl control;
    cUserControlCCDriver driver(&control, "Pr Gain", 10, 110, true);
    EXPECT_EQ(QStringLiteral("Pr Gain"), control.objectName());

    control.SetPositionNoSignal(0.5f);
    EXPECT_EQ(60, driver.GetValue());
    // At the minimum a level-type control reports off.
    control.SetPositionNoSignal(0.0f);
    EXPECT_EQ(0, driver.GetValue());
    driver.SetValue(110);
    EXPECT_FLOAT_EQ(1.0f, control.GetPosition());
    driver.SetValue(0);
    EXPECT_FLOAT_EQ(0.0f, control.GetPosition());
    // Out of range values go to the nearest end.
    driver.SetValue(5000);
    EXPECT_FLOAT_EQ(1.0f, control.GetPosition());

    EXPECT_EQ(0, driver.GetTouched());
    control.SetDragging(true);
    EXPECT_EQ(1, driver.GetTouched());

    // A range with no span puts the control at its start.
    driver.SetRange(200, 200, false);
    driver.SetValue(200);
    EXPECT_FLOAT_EQ(0.0f, control.GetPosition());
    EXPECT_EQ(200, driver.GetValue());
}

// Steps of the delta driver: each row starts at a value, applies its deltas in order and
// ends at the expected value.
TEST_F(UserControlCCDriverCores, DeltasStepTheValue)
{
    struct sCase
    {
        const char* mName;
        UWORD mMinimum;
        UWORD mMaximum;
        bool mLevelType;
        UWORD mStart;
        std::vector<int> mDeltas;
        UWORD mExpected;
    };
    const std::vector<sCase> cases = {
        {"span 0 ignores deltas", 100, 100, false, 100, {5, -5, 30}, 100},
        {"span 1: nine detents are not a step", 0, 1, false, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
        {"span 1: the tenth detent is", 0, 1, false, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {"span 1: back detents eat the remainder first", 0, 1, false, 0, {9, -4, 4}, 0},
        {"span 1: and then the remainder completes", 0, 1, false, 0, {9, -4, 5}, 1},
        {"span 20: six detents a step", 0, 20, false, 10, {5, 1, 6}, 12},
        {"span 135 is fine with divisor 1", 0, 135, false, 50, {50}, 100},
        {"span 136 accelerates", 0, 136, false, 50, {50}, 127},
        {"span 1000: +3", 0, 1000, false, 500, {3}, 503},
        {"span 1000: -3", 0, 1000, false, 500, {-3}, 497},
        {"span 1000: +13 is 67 steps", 0, 1000, false, 500, {13}, 567},
        {"span 1000: +1 and -2", 0, 1000, false, 500, {1, -2}, 499},
        {"at the maximum no nudge", 0, 1000, false, 1000, {1}, 1000},
        {"-32768 stays in range", 0, 1000, false, 500, {-32768}, 0},
        {"+32767 stays in range", 0, 1000, false, 500, {32767}, 1000},
        {"a fast spin does not wrap to a slow one", 0, 60000, false, 0, {300}, 60000},
        {"a zero delta does nothing", 0, 1000, false, 500, {0}, 500},
        {"off steps up from the minimum", 10, 1000, true, 0, {1}, 11},
    };
    for (const sCase& c : cases)
    {
        cTestUserControl control;
        cUserControlCCDeltaDriver driver(&control, nullptr, c.mMinimum, c.mMaximum, c.mLevelType, false);
        driver.SetValue(c.mStart);
        ASSERT_EQ(c.mStart, driver.GetValue()) << c.mName;
        for (int d : c.mDeltas)
            driver.ApplyDelta(static_cast<SWORD>(d));
        EXPECT_EQ(c.mExpected, driver.GetValue()) << c.mName;
        EXPECT_EQ(0, driver.GetDelta());
    }
}

TEST_F(UserControlCCDriverCores, AccelerationCurve)
{
    struct sCase
    {
        int mDetents;
        int mSpan;
        int mSteps;
    };
    for (const sCase& c : {sCase{1, 1000, 1}, sCase{-2, 1000, 2}, sCase{7, 1000, 10}, sCase{8, 1000, 20},
                           sCase{12, 1000, 60}, sCase{26, 1000, 158}, sCase{27, 1000, 175}, sCase{4, 136, 4},
                           sCase{-32768, 1000, 1000}, sCase{268, 65535, 65535}})
        EXPECT_EQ(c.mSteps, cUserControlCCDeltaDriver::AcceleratedSteps(c.mDetents, c.mSpan))
            << c.mDetents << " on " << c.mSpan;
}

TEST_F(UserControlCCDriverCores, MovementsBecomeDeltas)
{
    cTestUserControl control;
    cUserControlCCGenerateDeltaDriver driver(&control, "Pr Delta", 0, 100, false);
    EXPECT_EQ(0, driver.GetDelta());
    control.SetPositionNoSignal(1.0f);
    EXPECT_EQ(256, driver.GetDelta());
    control.SetPositionNoSignal(0.25f);
    EXPECT_EQ(-192, driver.GetDelta());
    EXPECT_EQ(0, driver.GetDelta());
    const UWORD before = driver.GetValue();
    driver.ApplyDelta(50);
    EXPECT_EQ(before, driver.GetValue());
}

// The controller polls the core on every tick and passes values on to its subscribers.
TEST_F(UserControlCCDriverCores, TicksSendTheControlsChanges)
{
    cTestUserControl control;
    cUserControlCCDeltaDriver driver(&control, "Pr Rotary", 0, 1000, false, true);
    cRecordingObject recorder("Recorder");
    Subscribe(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_VALUE, recorder);
    Subscribe(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_TOUCHED, recorder);
    Drain();
    recorder.Clear();

    driver.GetAudioObject()->ActionTick(); // the first tick only reads
    control.SetDragging(true);
    control.SetPositionNoSignal(0.25f);
    driver.GetAudioObject()->ActionTick();
    Drain();
    EXPECT_EQ((std::vector<UWORD>{M_CONTINUOUS_CONTROLLER_VALUE, M_CONTINUOUS_CONTROLLER_TOUCHED}),
              recorder.ReceivedMethods());
    EXPECT_EQ(std::vector<UWORD>{250}, Values(recorder, M_CONTINUOUS_CONTROLLER_VALUE));

    // An encoder's delta arrives, moves the control and leaves with the next tick.
    recorder.Clear();
    cJXNetMessage delta = MakeMessage(driver.GetAudioObject()->GetHandle(), M_CONTINUOUS_CONTROLLER_DELTA, 2);
    delta.SetSWORD(-3, 0);
    Send(delta);
    Drain();
    EXPECT_FLOAT_EQ(0.247f, control.GetPosition());
    recorder.Clear();
    driver.GetAudioObject()->ActionTick();
    Drain();
    EXPECT_EQ(std::vector<UWORD>{247}, Values(recorder, M_CONTINUOUS_CONTROLLER_VALUE));
}
} // namespace
