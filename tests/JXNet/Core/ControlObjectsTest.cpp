#include "JXNet/Core/ContCntrWithDeltaDriver.h"
#include "JXNet/Core/ContCtrl.h"
#include "JXNet/Core/LEDObjct.h"
#include "JXNet/Core/MeterNet.h"
#include "JXNet/Core/MultiCCDriver.h"
#include "JXNet/Core/switch.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
class cTestControllerDriver : public cContinuousControllerDriver
{
public:
    cTestControllerDriver(const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff)
        : cContinuousControllerDriver(name, minimum, maximum, minimumIsOff, true)
    {
    }
    UBYTE GetTouched() override { return mTouched; }
    UWORD GetValue() override { return mValue; }
    void SetValue(UWORD value) override { mValue = value; }

    UWORD mValue = 0;
    UBYTE mTouched = 0;
};

class cTestDeltaDriver : public cContinuousControllerWithDeltaDriver
{
public:
    explicit cTestDeltaDriver(const char* name) : cContinuousControllerWithDeltaDriver(name, 0, 1000, false, true) {}
    UBYTE GetTouched() override { return 0; }
    UWORD GetValue() override { return 0; }
    void SetValue(UWORD) override {}
    SWORD GetDelta() override
    {
        const SWORD d = mDelta;
        mDelta = 0;
        return d;
    }
    void ApplyDelta(SWORD delta) override { mApplied.push_back(delta); }

    SWORD mDelta = 0;
    std::vector<SWORD> mApplied;
};

class cTestLEDDriver : public cLEDBaseDriver
{
public:
    explicit cTestLEDDriver(const char* name) : cLEDBaseDriver(name) {}
    void SetLED(UBYTE state) override { mCalls.push_back(state); }
    std::vector<UBYTE> mCalls;
};

class cTestSwitchDriver : public cSwitchBaseDriver
{
public:
    explicit cTestSwitchDriver(const char* name) : cSwitchBaseDriver(name) {}
    UBYTE GetState() override { return mState; }
    void SetState(UBYTE state) override { mState = state; }
    UBYTE mState = 0;
};

class cTestMeterDriver : public cMeterDisplayDriverBase
{
public:
    cTestMeterDriver(const char* name, SWORD rise, SWORD fall, bool hold, UBYTE holdTime)
        : cMeterDisplayDriverBase(name, rise, fall, hold, holdTime)
    {
    }
    void DisplayMeter(SWORD level, SWORD peak) override { mShown.push_back({level, peak}); }
    struct sShown
    {
        SWORD mLevel;
        SWORD mPeak;
    };
    std::vector<sShown> mShown;
};

class cTestMultiController : public cMultiContinuousControllerDriverBase
{
public:
    cTestMultiController() : cMultiContinuousControllerDriverBase("Multi", 3, nullptr)
    {
        for (UBYTE i = 0; i < 3; ++i)
        {
            char name[16];
            snprintf(name, sizeof(name), "Multi Child %d", i);
            new cMultiCCDriverChild(this, i, name);
        }
    }
    ~cTestMultiController() override { UnregisterNetworkObject(); }
    SBYTE GetDelta() override
    {
        const SBYTE d = mDelta;
        mDelta = 0;
        return d;
    }
    SBYTE mDelta = 0;
};

class ControlObjects : public cRegistryFixture
{
protected:
    // Subscribes the recorder to a parameter of the object, as a link would.
    void Subscribe(cNetObject* source, UWORD parameter, cRecordingObject& recorder)
    {
        cJXNetMessage request = MakeMessage(source->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(recorder.GetHandle(), 2);
        request.SetUWORD(parameter, 4);
        request.SetUWORD(parameter, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(0, 9);
        Send(request);
        Drain();
        recorder.Clear();
    }
    static std::vector<cJXNetMessage> Of(cRecordingObject& recorder, UWORD method)
    {
        std::vector<cJXNetMessage> out;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mMethod == method)
                out.push_back(m);
        return out;
    }
    void SendTo(cNetObject* object, UWORD method, const std::vector<UBYTE>& bytes)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), method, static_cast<UWORD>(bytes.size()));
        for (size_t i = 0; i < bytes.size(); ++i)
            message.SetUBYTE(bytes[i], static_cast<UWORD>(i));
        Send(message);
        Drain();
    }
    cLogCapture mLog;
};
} // namespace

TEST(ContinuousControllerValues, ConversionsOnRangeWithMinimumOff)
{
    InitSyscall(0, false);
    {
        cTestControllerDriver driver(nullptr, 100, 200, true);
        EXPECT_EQ(driver.ToNetworkValue(100), 0);
        EXPECT_EQ(driver.ToNetworkValue(150), 150);
        EXPECT_EQ(driver.FromNetworkValue(0), 100);
        EXPECT_EQ(driver.FromNetworkValue(120), 120);
        EXPECT_EQ(driver.FromNormalisedValue(0.0f), 0);
        EXPECT_EQ(driver.FromNormalisedValue(-0.5f), 0);
        EXPECT_EQ(driver.FromNormalisedValue(0.5f), 150);
        EXPECT_EQ(driver.FromNormalisedValue(0.505f), 151); // 50.5 rounds away from zero
        EXPECT_EQ(driver.FromNormalisedValue(7.0f), 200);
        EXPECT_FLOAT_EQ(driver.GetNormalisedValue(300), 1.0f);
        EXPECT_FLOAT_EQ(driver.GetNormalisedValue(150), 0.5f);
        EXPECT_FLOAT_EQ(driver.GetNormalisedValue(0), 0.0f);
        EXPECT_EQ(driver.ClampValue(99), 100);
        EXPECT_EQ(driver.ClampValue(201), 200);

        cTestControllerDriver plain(nullptr, 100, 200, false);
        EXPECT_EQ(plain.FromNormalisedValue(-1.0f), 100);
        EXPECT_EQ(plain.ToNetworkValue(100), 100);
        cTestControllerDriver empty(nullptr, 300, 200, false);
        EXPECT_EQ(empty.GetRange(), 0);
        EXPECT_FLOAT_EQ(empty.GetNormalisedValue(250), 0.0f);
    }
    ShutdownSyscall();
}

TEST_F(ControlObjects, PostedValueOutOfRangeIsClampedReportedOnceAndReachesSubscribers)
{
    cTestControllerDriver driver("Fader", 100, 200, false);
    cRecordingObject recorder("Recorder");
    Subscribe(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_VALUE, recorder);

    driver.PostContinuousControllerValue(250);
    Drain();
    EXPECT_EQ(mLog.Count("PostCCValue provided out of range value. Min:100, Max:200, Val:250, \"Fader\""), 1);
    EXPECT_EQ(driver.mValue, 200);
    auto got = Of(recorder, M_CONTINUOUS_CONTROLLER_VALUE);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].GetUWORD(0), 200);

    // The range form: new range and value, both applied through the queue.
    recorder.Clear();
    driver.PostContinuousControllerRangeAndValue(10, 20, 5);
    Drain();
    EXPECT_TRUE(mLog.Contains("PostContinuousControllerRangeAndValue provided out of range values. Min:10, Max:20, Val:5"));
    EXPECT_EQ(driver.GetMinimum(), 10);
    EXPECT_EQ(driver.GetMaximum(), 20);
    EXPECT_EQ(driver.mValue, 10);
}

TEST_F(ControlObjects, RangeMessages)
{
    cTestControllerDriver driver("Fader", 0, 1000, false);
    cRecordingObject recorder("Recorder");
    Subscribe(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_RANGE, recorder);
    SendTo(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_VALUE, {0x01, 0xF4}); // 500

    // Upper below lower: reported, nothing applied, still passed on.
    SendTo(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_RANGE, {0, 10, 0, 5, 0});
    EXPECT_TRUE(mLog.Contains("ControllerRangeUpper = 5, is lower than ControllerRangeLower = 10"));
    EXPECT_EQ(driver.GetMaximum(), 1000);
    EXPECT_EQ(driver.mValue, 500);
    EXPECT_EQ(Of(recorder, M_CONTINUOUS_CONTROLLER_RANGE).size(), 1u);

    // Five bytes: the stored value, clamped into the new range.
    SendTo(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_RANGE, {0, 0, 0x01, 0x2C, 0xFF}); // 0..300, off
    EXPECT_EQ(driver.mValue, 300);
    EXPECT_TRUE(driver.GetMinimumIsOff());
    // Seven bytes: its own value.
    SendTo(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_RANGE, {0, 0, 0x01, 0x2C, 0, 0, 42});
    EXPECT_EQ(driver.mValue, 42);
    EXPECT_FALSE(driver.GetMinimumIsOff());
}

TEST_F(ControlObjects, TouchedIsReadOnlyAndPollingStartsSilently)
{
    cTestControllerDriver driver("Fader", 0, 1000, false);
    cRecordingObject recorder("Recorder");
    Subscribe(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_VALUE, recorder);
    Subscribe(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_TOUCHED, recorder);

    SendTo(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_TOUCHED, {1});
    EXPECT_TRUE(mLog.Contains("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only"));
    EXPECT_TRUE(recorder.Received().empty());

    auto* object = static_cast<cContinuousController*>(driver.GetAudioObject());
    driver.mValue = 700;
    driver.mTouched = 1;
    object->ActionTick();
    Drain();
    EXPECT_TRUE(recorder.Received().empty());
    EXPECT_EQ(object->GetStoredValue(), 700);

    object->ActionTick(); // nothing changed
    driver.mValue = 701;
    driver.mTouched = 0;
    object->ActionTick();
    Drain();
    auto values = Of(recorder, M_CONTINUOUS_CONTROLLER_VALUE);
    auto touched = Of(recorder, M_CONTINUOUS_CONTROLLER_TOUCHED);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].GetUWORD(0), 701);
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].GetUBYTE(0), 0);
}

TEST_F(ControlObjects, DeltaSlowModeSendsTwoTicksAtOnce)
{
    cTestDeltaDriver driver("Encoder");
    cRecordingObject recorder("Recorder");
    Subscribe(driver.GetAudioObject(), M_CONTINUOUS_CONTROLLER_DELTA, recorder);
    auto* object = static_cast<cContinuousControllerWithDelta*>(driver.GetAudioObject());

    driver.mDelta = 3;
    object->ActionTick();
    Drain();
    ASSERT_EQ(Of(recorder, M_CONTINUOUS_CONTROLLER_DELTA).size(), 1u);

    recorder.Clear();
    driver.UseSlowDeltaGeneration();
    driver.mDelta = 2;
    object->ActionTick();
    Drain();
    EXPECT_TRUE(Of(recorder, M_CONTINUOUS_CONTROLLER_DELTA).empty());
    driver.mDelta = 5;
    object->ActionTick();
    Drain();
    auto got = Of(recorder, M_CONTINUOUS_CONTROLLER_DELTA);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].GetSWORD(0), 7);

    SendTo(object, M_CONTINUOUS_CONTROLLER_DELTA, {0xFF, 0xFE});
    EXPECT_EQ(driver.mApplied, std::vector<SWORD>{-2});
}

TEST_F(ControlObjects, LEDPassesOnChangesButAlwaysDrives)
{
    cTestLEDDriver driver("Lamp");
    cRecordingObject recorder("Recorder");
    Subscribe(driver.GetAudioObject(), PARAMETER_BASE, recorder);
    SendTo(driver.GetAudioObject(), PARAMETER_BASE, {1});
    SendTo(driver.GetAudioObject(), PARAMETER_BASE, {1});
    EXPECT_EQ(Of(recorder, PARAMETER_BASE).size(), 1u);
    EXPECT_EQ(driver.mCalls, (std::vector<UBYTE>{1, 1}));
}

TEST_F(ControlObjects, SwitchPollsSilentlyFirstAndAnswersSyncWithRealState)
{
    cTestSwitchDriver driver("Key");
    cRecordingObject recorder("Recorder");
    driver.mState = 1;
    // A sync-up before the first tick reads the driver first.
    cJXNetMessage request = MakeMessage(driver.GetAudioObject()->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
    request.SetUWORD(0, 0);
    request.SetUWORD(recorder.GetHandle(), 2);
    request.SetUWORD(PARAMETER_BASE, 4);
    request.SetUWORD(PARAMETER_BASE, 6);
    request.SetUBYTE(0, 8);
    request.SetUBYTE(1, 9);
    Send(request);
    Drain();
    auto sync = Of(recorder, PARAMETER_BASE);
    ASSERT_EQ(sync.size(), 1u);
    EXPECT_EQ(sync[0].GetUBYTE(0), 1);

    recorder.Clear();
    auto* object = driver.GetAudioObject();
    object->ActionTick();
    Drain();
    EXPECT_TRUE(recorder.Received().empty());
    driver.mState = 0;
    object->ActionTick();
    Drain();
    ASSERT_EQ(Of(recorder, PARAMETER_BASE).size(), 1u);
}

TEST_F(ControlObjects, MeterRiseFallAndPeakHold)
{
    cTestMeterDriver meter("Meter", 0x7FFF, -256, false, 0);
    auto* net = static_cast<cMeterNet*>(meter.GetAudioObject());
    for (SWORD level : {-2000, -6000, -6000})
        net->ApplyLevel(level, false);
    EXPECT_EQ(net->GetDisplayedLevel(), -2512);

    cTestMeterDriver held("Held", 0x7FFF, -0x7FFF, true, 3);
    auto* hold = static_cast<cMeterNet*>(held.GetAudioObject());
    hold->ApplyLevel(-3000, false); // first level: no countdown yet
    hold->ApplyLevel(-4000, false);
    EXPECT_EQ(hold->GetPeakLevel(), -3000);
    hold->ApplyLevel(-1000, false); // raises the peak and starts the hold
    hold->ApplyLevel(-5000, false);
    hold->ApplyLevel(-5000, false);
    EXPECT_EQ(hold->GetPeakLevel(), -1000);
    hold->ApplyLevel(-6000, false);
    EXPECT_EQ(hold->GetPeakLevel(), -6000);

    // Through the message path, with a reset that jumps at once.
    SendTo(net, M_METER_LEVEL, {0xF0, 0x60, 1}); // -4000, reset
    ASSERT_FALSE(meter.mShown.empty());
    EXPECT_EQ(meter.mShown.back().mLevel, -4000);
    EXPECT_EQ(meter.mShown.back().mPeak, -4000);
}

TEST_F(ControlObjects, MeterDecaysToOffWithoutWrappingToFullScale)
{
    for (SWORD fall : {SWORD(-300), SWORD(-256), SWORD(-0x7FFE)})
    {
        cTestMeterDriver meter("Meter", 0x7FFF, fall, false, 0);
        auto* net = static_cast<cMeterNet*>(meter.GetAudioObject());
        SendTo(net, M_METER_LEVEL, {0, 0, 0}); // 0 dB
        for (int i = 0; i < 200; ++i)
            SendTo(net, M_METER_LEVEL, {0x80, 0x01, 0}); // off
        for (const auto& shown : meter.mShown)
        {
            ASSERT_LE(shown.mLevel, 0) << "fall " << fall;
            ASSERT_LE(shown.mPeak, 0) << "fall " << fall;
        }
        EXPECT_EQ(net->GetDisplayedLevel(), cMeterNet::METER_OFF);
    }
    // The rise side is held on the scale as well.
    cTestMeterDriver meter("Riser", 0x7FFE, -256, false, 0);
    auto* net = static_cast<cMeterNet*>(meter.GetAudioObject());
    net->ApplyLevel(100, false);
    net->ApplyLevel(0x7FFF, false);
    EXPECT_EQ(net->GetDisplayedLevel(), 0x7FFF);
}

TEST_F(ControlObjects, MultiControllerMovesOnlyTheSelectedEnabledChild)
{
    auto* multi = new cTestMultiController();
    EXPECT_EQ(multi->GetChild(0)->GetDeltaMultiplier(), 256);
    multi->SetChildRange(1, 0, 1000, false);
    EXPECT_EQ(multi->GetChild(1)->GetDeltaMultiplier(), 12); // 1000 × 3 / 256 = 11.7
    multi->SetChildRange(7, 0, 10, false);                  // ignored

    SendTo(multi, PARAMETER_BASE, {1});
    EXPECT_EQ(multi->GetSelectedControl(), 1);

    multi->mDelta = 2;
    for (UBYTE i = 0; i < 3; ++i)
        multi->GetChild(i)->GetValue();
    EXPECT_EQ(multi->GetChild(1)->GetChildValue(), 0); // delta disabled

    multi->SetChildDeltaEnabled(1, true);
    multi->SetChildDeltaEnabled(0, true);
    multi->mDelta = 2;
    for (UBYTE i = 0; i < 3; ++i)
        multi->GetChild(i)->GetValue();
    EXPECT_EQ(multi->GetChild(0)->GetChildValue(), 0);
    EXPECT_EQ(multi->GetChild(1)->GetChildValue(), 24);
    EXPECT_EQ(multi->GetChild(2)->GetChildValue(), 0);

    multi->mDelta = 127;
    multi->GetChild(1)->GetValue();
    EXPECT_EQ(multi->GetChild(1)->GetChildValue(), 1000);
    multi->mDelta = -128;
    multi->GetChild(1)->GetValue();
    EXPECT_EQ(multi->GetChild(1)->GetChildValue(), 0);
    delete multi;
}

TEST_F(ControlObjects, DriverDestroysItsObjectAndTheRegistryForgetsIt)
{
    {
        cTestLEDDriver driver("Lamp");
        EXPECT_NE(GetRegistryRouter()->FindObject("Lamp"), nullptr);
    }
    EXPECT_EQ(GetRegistryRouter()->FindObject("Lamp"), nullptr);
    EXPECT_FALSE(mLog.Contains("should have been destroyed"));
}
