#include "Surface/Core/RotaryUSBDriver.h"

#include "JXNet/Core/ContCtrl.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/ContinuousControllerWithDeltaAndInformWatch.h"
#include "Surface/Core/KQXMultiContinuousControllerDriver.h"
#include "Surface/Core/RotaryDriver.h"
#include "Surface/Core/RotaryWithDeltaDriver.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
class RotaryUSBDriverTest : public cRegistryFixture
{
protected:
    cRotaryUSBDriver& Build(ULONG unitType)
    {
        mDiscovery.SetUnitType(unitType);
        mDriver = std::make_unique<cRotaryUSBDriver>(mDiscovery, nullptr, nullptr);
        return *mDriver;
    }
    void TearDown() override
    {
        mDriver.reset();
        cRegistryFixture::TearDown();
    }
    // One poll of a rotary after turning its encoder.
    template <typename tRotary> UWORD Turn(tRotary* rotary, int counts)
    {
        mDriver->AddEncoderCounts(rotary->GetEncoder(), counts);
        return rotary->GetValue();
    }
    static void SetMode(cNetObject* multi, UBYTE mode)
    {
        cJXNetMessage message = MakeMessage(multi->GetHandle(), PARAMETER_BASE, 1);
        message.SetUBYTE(mode, 0);
        Send(message);
        Drain();
    }

    cLogCapture mLog;
    cSurfaceHardwareDiscoveryBase mDiscovery;
    std::unique_ptr<cRotaryUSBDriver> mDriver;
};

TEST_F(RotaryUSBDriverTest, StepsFollowTheRangeAndValuesStopAtItsEnds)
{
    cRotaryUSBDriver& driver = Build(UNIT_TYPE_Q2400);
    cRotaryDriver* gain = driver.GetProcessingRotary(cRotaryUSBDriver::PREAMP_GAIN_ROTARY);
    cRotaryDriver* peqGain = driver.GetProcessingRotary(cRotaryUSBDriver::PEQ_LF_GAIN_ROTARY);
    cRotaryDriver* lpf = driver.GetProcessingRotary(cRotaryUSBDriver::LPF_ROTARY);
    EXPECT_EQ(165, gain->GetStep());
    EXPECT_EQ(90, peqGain->GetStep());  // 0x7100..0x8F00
    EXPECT_EQ(256, lpf->GetStep());     // wider than 21845
    EXPECT_EQ(1, driver.GetStripRotary(0)->GetChild(1)->GetDeltaMultiplier()); // pan, 0..74

    // Processing rotaries start disabled: counts are ignored and the value stays.
    gain->SetValue(0xBB00);
    EXPECT_EQ(0xBB00, Turn(gain, 2));
    gain->SetEnabled(true);
    // Counts gathered while disabled are not applied on enabling.
    EXPECT_EQ(0xBB00, gain->GetValue());
    EXPECT_EQ(0xBC00, Turn(gain, 2)); // 0xBB00 + 330 stops at the top
    EXPECT_EQ(0xBC00 - 165, Turn(gain, -1));
    EXPECT_EQ(0x8500, Turn(gain, -128));
    // Encoders beyond the image read nothing.
    EXPECT_EQ(0, driver.TakeEncoderDelta(66));
}

TEST_F(RotaryUSBDriverTest, AStripRotaryMovesOnlyTheChildItsModeSelects)
{
    cRotaryUSBDriver& driver = Build(UNIT_TYPE_Q2400);
    ASSERT_EQ(20, driver.GetStripCount());
    cKQXMultiContinuousControllerDriver* strip = driver.GetStripRotary(4);
    EXPECT_STREQ("Control Surface Channel Rotary 05", strip->GetObjectName());
    EXPECT_STREQ("Control Surface Channel Rotary 05 - Child 07", strip->GetChild(6)->GetAudioObject()->GetObjectName());
    EXPECT_EQ(46, strip->GetEncoder());

    cMultiCCDriverChild* gain = strip->GetChild(0);
    cMultiCCDriverChild* pan = strip->GetChild(1);
    cMultiCCDriverChild* custom = strip->GetChild(2);
    gain->SetValue(0x8000);
    pan->SetValue(37);
    SetMode(strip, 1);
    driver.AddEncoderCounts(strip->GetEncoder(), 3);
    EXPECT_EQ(0x8000, gain->GetValue()); // not selected: the counts stay for the selected child
    EXPECT_EQ(40, pan->GetValue());
    // A custom rotary turned fully down reports 0, not its minimum.
    SetMode(strip, 2);
    custom->SetValue(0x6000);
    driver.AddEncoderCounts(strip->GetEncoder(), -100);
    EXPECT_EQ(0, custom->GetValue());
}

TEST_F(RotaryUSBDriverTest, EachModelPutsItsRotariesOnItsEncoders)
{
    const struct
    {
        ULONG mType;
        int mStrips;
        UBYTE mFirstStripEncoder, mLastStripEncoder;
        bool mCompact;
        UBYTE mGainEncoder;
        UBYTE mProcessingTFT, mSettingsTFT;
    } cases[] = {
        {UNIT_TYPE_Q2400, 20, 42, 61, false, 26, 9, 2}, {UNIT_TYPE_Q3600, 28, 30, 61, false, 26, 9, 2},
        {UNIT_TYPE_Q4800, 36, 30, 65, false, 26, 9, 2}, {UNIT_TYPE_K1200, 12, 28, 39, true, 40, 40, 1},
        {UNIT_TYPE_K1600, 20, 16, 35, true, 40, 40, 1}, {UNIT_TYPE_K2000, 24, 16, 39, true, 40, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mType);
        cRotaryUSBDriver& driver = Build(c.mType);
        EXPECT_EQ(c.mStrips, driver.GetStripCount());
        EXPECT_EQ(c.mCompact, driver.IsCompact());
        EXPECT_EQ(c.mFirstStripEncoder, driver.GetStripRotary(0)->GetEncoder());
        EXPECT_EQ(c.mLastStripEncoder, driver.GetStripRotary(static_cast<UBYTE>(c.mStrips - 1))->GetEncoder());
        EXPECT_EQ(c.mGainEncoder, driver.GetProcessingRotary(cRotaryUSBDriver::PREAMP_GAIN_ROTARY)->GetEncoder());
        EXPECT_EQ(c.mProcessingTFT, driver.GetProcessingTFTRotary()->GetEncoder());
        EXPECT_EQ(c.mSettingsTFT, driver.GetSettingsTFTRotary()->GetEncoder());
        EXPECT_EQ(c.mCompact, driver.GetPEQFrequencyRotary(cRotaryUSBDriver::PEQ_LF) == nullptr);
        EXPECT_EQ(c.mCompact, driver.GetPEQBandRotary(cRotaryUSBDriver::PEQ_LF) != nullptr);
        mDriver.reset();
    }
    mDiscovery.SetUnitType(8);
    cRotaryUSBDriver unknown(mDiscovery, nullptr, nullptr);
    EXPECT_TRUE(mLog.Contains("Unknown Surface Type 8"));
    EXPECT_EQ(0, unknown.GetStripCount());
    EXPECT_EQ(nullptr, unknown.GetProcessingTFTRotary());
}

TEST_F(RotaryUSBDriverTest, PEQSwitchesAndTheCompactWidthShift)
{
    cRotaryUSBDriver& large = Build(UNIT_TYPE_Q2400);
    large.SetPEQRotariesEnabled(true);
    EXPECT_TRUE(large.GetProcessingRotary(cRotaryUSBDriver::PEQ_LM_GAIN_ROTARY)->IsEnabled());
    EXPECT_TRUE(large.GetPEQFrequencyRotary(cRotaryUSBDriver::PEQ_HF)->IsEnabled());
    EXPECT_TRUE(large.GetPEQWidthRotary(cRotaryUSBDriver::PEQ_HM)->IsEnabled());
    // LF and HF gain and width keep their own switches.
    EXPECT_FALSE(large.GetProcessingRotary(cRotaryUSBDriver::PEQ_LF_GAIN_ROTARY)->IsEnabled());
    EXPECT_FALSE(large.GetPEQWidthRotary(cRotaryUSBDriver::PEQ_LF)->IsEnabled());
    large.SetPEQLFWidthEnabled(true);
    large.SetPEQHFGainEnabled(true);
    EXPECT_TRUE(large.GetPEQWidthRotary(cRotaryUSBDriver::PEQ_LF)->IsEnabled());
    large.SetPEQRotariesEnabled(false);
    EXPECT_FALSE(large.GetPEQWidthRotary(cRotaryUSBDriver::PEQ_LF)->IsEnabled());
    EXPECT_FALSE(large.GetProcessingRotary(cRotaryUSBDriver::PEQ_HF_GAIN_ROTARY)->IsEnabled());
    EXPECT_STREQ("Control Surface PEQ HM Freq Width Rotary - Child 02",
                 large.GetPEQWidthRotary(cRotaryUSBDriver::PEQ_HM)->GetAudioObject()->GetObjectName());
    mDriver.reset();

    cRotaryUSBDriver& compact = Build(UNIT_TYPE_K2000);
    cKQXMultiContinuousControllerDriver* lm = compact.GetPEQBandRotary(cRotaryUSBDriver::PEQ_LM);
    EXPECT_STREQ("Control Surface PEQ LM Freq Width Rotary", lm->GetObjectName());
    lm->GetChild(0)->SetValue(20000);
    lm->GetChild(1)->SetValue(3000);
    SetMode(lm, 1); // Width Shift on
    compact.AddEncoderCounts(lm->GetEncoder(), 2);
    EXPECT_EQ(3000 + 2 * 74, lm->GetChild(1)->GetValue()); // 6272 × 3 / 256 = 73.5
    EXPECT_EQ(20000, lm->GetChild(0)->GetValue());
    compact.SetPEQRotariesEnabled(false);
    compact.AddEncoderCounts(lm->GetEncoder(), 2);
    EXPECT_EQ(3000 + 2 * 74, lm->GetChild(1)->GetValue());
}

TEST_F(RotaryUSBDriverTest, SoftRotariesReportDeltasAndScreenRotariesTheirListeners)
{
    cRotaryUSBDriver& driver = Build(UNIT_TYPE_Q2400);
    cRotaryWithDeltaDriver* soft = driver.GetProcessingSoftRotary(0);
    cNetObject* softObject = soft->GetAudioObject();
    EXPECT_STREQ("Control Surface Processing Soft Upper 1 Rotary", softObject->GetObjectName());
    cRecordingObject recorder("Recorder");
    SubscribeLocally(softObject, M_CONTINUOUS_CONTROLLER_DELTA, &recorder);
    SubscribeLocally(softObject, M_CONTINUOUS_CONTROLLER_VALUE, &recorder);
    Drain();
    softObject->ActionTick(); // the first tick only reads
    soft->SetValue(1000);
    driver.AddEncoderCounts(soft->GetEncoder(), -3);
    recorder.Clear();
    softObject->ActionTick();
    Drain();
    std::vector<SWORD> deltas;
    std::vector<UWORD> values;
    for (const cJXNetMessage& m : recorder.Received())
    {
        if (m.mMethod == M_CONTINUOUS_CONTROLLER_DELTA)
            deltas.push_back(m.GetSWORD(0));
        if (m.mMethod == M_CONTINUOUS_CONTROLLER_VALUE)
            values.push_back(m.GetUWORD(0));
    }
    EXPECT_EQ(std::vector<SWORD>{-3}, deltas);
    EXPECT_EQ(std::vector<UWORD>{1000 - 3 * 256}, values);
    // A delta from outside changes nothing.
    cJXNetMessage outside = MakeMessage(softObject->GetHandle(), M_CONTINUOUS_CONTROLLER_DELTA, 2);
    outside.SetSWORD(5, 0);
    Send(outside);
    Drain();
    EXPECT_EQ(1000 - 3 * 256, soft->GetValue());

    // A screen rotary says on 4101 whether anybody listens to its value or delta.
    cNetObject* tft = driver.GetSettingsTFTRotary()->GetAudioObject();
    cRecordingObject watcher("Watcher");
    SubscribeLocally(tft, cContinuousControllerWithDeltaAndInformWatch::M_INFORM_WATCH, &watcher);
    Drain();
    watcher.Clear();
    tft->ActionTick();
    Drain();
    EXPECT_TRUE(watcher.Received().empty()); // nobody yet, as before
    SubscribeLocally(tft, M_CONTINUOUS_CONTROLLER_DELTA, &recorder);
    Drain();
    tft->ActionTick();
    tft->ActionTick();
    Drain();
    std::vector<UBYTE> watched;
    for (const cJXNetMessage& m : watcher.Received())
        if (m.mMethod == cContinuousControllerWithDeltaAndInformWatch::M_INFORM_WATCH)
            watched.push_back(m.GetUBYTE(0));
    EXPECT_EQ(std::vector<UBYTE>{1}, watched);
}
} // namespace
