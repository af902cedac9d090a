#include "Surface/Core/SwitchLEDUSBDriver.h"

#include "JXNet/Core/MeterNet.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/ChannelGRMeterDisplay.h"
#include "Surface/Core/SurfaceLEDDriver.h"
#include "Surface/Core/SurfaceMeterDisplayDriver.h"
#include "Surface/Core/SurfaceRGBLEDDriver.h"
#include "Surface/Core/SurfaceSwitchManager.h"
#include "Surface/Core/SwitchDriver.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
class SwitchLEDUSBDriverTest : public cRegistryFixture
{
protected:
    cSwitchLEDUSBDriver& Build(ULONG unitType)
    {
        mPanel.reset();
        mDiscovery = std::make_unique<cSurfaceHardwareDiscoveryBase>();
        mDiscovery->SetUnitType(unitType);
        mPanel = std::make_unique<cSwitchLEDUSBDriver>(*mDiscovery, nullptr, unitType >= UNIT_TYPE_K1200);
        return *mPanel;
    }
    void TearDown() override
    {
        mPanel.reset();
        cRegistryFixture::TearDown();
    }
    // Whether an LED bit is lit (active low).
    bool Lit(UWORD byte, UBYTE mask) const { return (mPanel->GetLEDImageByte(byte) & mask) == 0; }
    static void SendLevel(cNetObject* meter, SWORD level, SWORD peak)
    {
        cJXNetMessage message = MakeMessage(meter->GetHandle(), M_METER_LEVEL_AND_PEAK, 4);
        message.SetSWORD(level, 0);
        message.SetSWORD(peak, 2);
        Send(message);
        Drain();
    }

    cLogCapture mLog;
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mDiscovery;
    std::unique_ptr<cSwitchLEDUSBDriver> mPanel;
};

TEST_F(SwitchLEDUSBDriverTest, StripMapsFollowTheirModelsRule)
{
    sSurfaceStripMap e{};
    ASSERT_TRUE(cSwitchLEDUSBDriver::BuildStripMap(UNIT_TYPE_Q2400, 0, &e));
    EXPECT_EQ(0, e.mBank);
    EXPECT_EQ(26, e.mKeyByte);
    EXPECT_EQ(52, e.mLEDByte);
    EXPECT_EQ(189, e.mMeterByte);
    EXPECT_EQ(189, e.mGainReductionByte);
    EXPECT_EQ(190, e.mPeakByte);
    EXPECT_EQ(0x80, e.mPeakMask);
    EXPECT_EQ(189, e.mGateByte);
    EXPECT_EQ(0x80, e.mGateMask);
    EXPECT_EQ(53, e.mDCAByte);
    EXPECT_EQ(0x01, e.mDCAMask);
    EXPECT_EQ(144, e.mBacklightByte);
    EXPECT_FALSE(e.mBacklightHigh);
    EXPECT_EQ(138, e.mRotaryLEDByte);
    EXPECT_FALSE(e.mRotaryLEDHigh);

    ASSERT_TRUE(cSwitchLEDUSBDriver::BuildStripMap(UNIT_TYPE_K1200, 11, &e));
    EXPECT_EQ(34, e.mKeyByte);
    EXPECT_EQ(46, e.mLEDByte);
    EXPECT_EQ(103, e.mMeterByte);
    EXPECT_EQ(104, e.mGainReductionByte);
    EXPECT_EQ(103, e.mPeakByte);
    EXPECT_EQ(104, e.mGateByte);
    EXPECT_EQ(0x10, e.mGateMask);
    EXPECT_EQ(48, e.mDCAByte);
    EXPECT_EQ(0x08, e.mDCAMask);
    EXPECT_EQ(97, e.mBacklightByte);
    EXPECT_TRUE(e.mBacklightHigh);
    EXPECT_EQ(91, e.mRotaryLEDByte);
    EXPECT_TRUE(e.mRotaryLEDHigh);

    EXPECT_FALSE(cSwitchLEDUSBDriver::BuildStripMap(UNIT_TYPE_K1200, 12, &e));
    EXPECT_FALSE(cSwitchLEDUSBDriver::BuildStripMap(8, 0, &e));
}

TEST_F(SwitchLEDUSBDriverTest, EachModelGetsItsStripObjectsAndAFreshPanelIsDark)
{
    const struct
    {
        ULONG mType;
        int mStrips;
    } cases[] = {{UNIT_TYPE_Q2400, 20}, {UNIT_TYPE_Q3600, 28}, {UNIT_TYPE_Q4800, 36},
                 {UNIT_TYPE_K1200, 12}, {UNIT_TYPE_K1600, 20}, {UNIT_TYPE_K2000, 24}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mType);
        cSwitchLEDUSBDriver& panel = Build(c.mType);
        ASSERT_EQ(c.mStrips, panel.GetStripCount());
        const UBYTE last = static_cast<UBYTE>(c.mStrips - 1);
        char name[64];
        std::snprintf(name, sizeof name, "Control Surface Channel %02d Mute Switch", c.mStrips);
        EXPECT_STREQ(name, panel.GetMuteSwitch(last)->GetAudioObject()->GetObjectName());
        std::snprintf(name, sizeof name, "Control Surface GR Meter %02d", c.mStrips);
        EXPECT_STREQ(name, panel.GetGRMeter(last)->GetAudioObject()->GetObjectName());
        EXPECT_EQ(nullptr, panel.GetMuteSwitch(static_cast<UBYTE>(c.mStrips)));
        EXPECT_STREQ("Control Surface Main Meter Mono", panel.GetMainMeter(2)->GetAudioObject()->GetObjectName());
        // Dark everywhere, but for the bits the long meter and large gain-reduction formats
        // always write as 0 (bits 6 and 0).
        for (UWORD byte = 0; byte < cSwitchLEDUSBDriver::LED_IMAGE_SIZE; ++byte)
            EXPECT_EQ(0, static_cast<UBYTE>(~panel.GetLEDImageByte(byte)) & 0xBE) << byte;
    }
    Build(7);
    EXPECT_TRUE(mLog.Contains("Unknown Surface Type"));
    EXPECT_EQ(0, mPanel->GetStripCount());
}

TEST_F(SwitchLEDUSBDriverTest, MeterBarsInBothFormats)
{
    cSwitchLEDUSBDriver& compact = Build(UNIT_TYPE_K2000);
    const SLONG i = compact.GetMeterIndex(0);
    ASSERT_EQ(89, i);
    compact.SetMeterLEDs(0, 9, 0);
    EXPECT_EQ(0xC0, compact.GetLEDImageByte(89) & 0xFF); // all nine lit, bits 6, 7 untouched
    EXPECT_EQ(0x1F, compact.GetLEDImageByte(90));
    compact.SetMeterLEDs(0, 3, 7);
    EXPECT_EQ(static_cast<UBYTE>(0xFF & ~0x38), compact.GetLEDImageByte(89));
    EXPECT_EQ(static_cast<UBYTE>(0xFF & ~0x80), compact.GetLEDImageByte(90));
    compact.SetMeterLEDs(0, 0, 0);
    EXPECT_EQ(0xFF, compact.GetLEDImageByte(89));
    EXPECT_EQ(0xFF, compact.GetLEDImageByte(90));
    // The main meters follow the strips; past them there is no meter.
    EXPECT_EQ(6, compact.GetMeterIndex(24));
    EXPECT_EQ(-1, compact.SetMeterLEDs(27, 5, 0));
    EXPECT_TRUE(mLog.Contains("Unknown MeterID 27"));

    cSwitchLEDUSBDriver& large = Build(UNIT_TYPE_Q2400);
    large.SetMeterLEDs(0, 21, 0); // bytes 190-192
    EXPECT_EQ(0x80, large.GetLEDImageByte(190)); // peak LED bit 7 kept
    EXPECT_EQ(0x00, large.GetLEDImageByte(191));
    EXPECT_EQ(0x00, large.GetLEDImageByte(192));
    large.SetMeterLEDs(0, 14, 15);
    EXPECT_EQ(static_cast<UBYTE>(0xFE & ~0x80), large.GetLEDImageByte(192));
}

TEST_F(SwitchLEDUSBDriverTest, MetersCountTheirLEDsAndWriteOnlyChanges)
{
    cSwitchLEDUSBDriver& panel = Build(UNIT_TYPE_Q2400);
    cSurfaceMeterDisplayDriver* meter = panel.GetChannelMeter(0);
    SendLevel(meter->GetAudioObject(), -14 * 256, cMeterNet::METER_OFF);
    EXPECT_EQ(17, meter->GetLevelCount());
    EXPECT_EQ(static_cast<UBYTE>(0xFE & ~0xE0), panel.GetLEDImageByte(192)); // LEDs 15-17
    EXPECT_EQ(9, cSurfaceMeterDisplayDriver::CountLEDs(-1024, true));
    EXPECT_EQ(0, cSurfaceMeterDisplayDriver::CountLEDs(cMeterNet::METER_OFF, false));
    // A repeat writes nothing: a hand-made change to the bar stays.
    panel.SetMeterLEDs(0, 0, 0);
    SendLevel(meter->GetAudioObject(), -14 * 256, cMeterNet::METER_OFF);
    EXPECT_EQ(0xFE, panel.GetLEDImageByte(192));

    const struct
    {
        SWORD mReduction;
        UBYTE mShort, mLong;
    } reductions[] = {{0, 0, 0}, {-256, 0, 0}, {-767, 1, 1}, {-1281, 2, 3}, {-6000, 4, 6}};
    for (const auto& r : reductions)
    {
        EXPECT_EQ(r.mShort, cChannelGRMeterDisplay::CountLEDs(r.mReduction, true)) << r.mReduction;
        EXPECT_EQ(r.mLong, cChannelGRMeterDisplay::CountLEDs(r.mReduction, false)) << r.mReduction;
    }
    SendLevel(panel.GetGRMeter(0)->GetAudioObject(), -1281, 0);
    EXPECT_EQ(static_cast<UBYTE>(0xBF & ~0x07), panel.GetLEDImageByte(189) | 0x80);
}

TEST_F(SwitchLEDUSBDriverTest, BacklightsRGBAndPeakLEDs)
{
    cSwitchLEDUSBDriver& panel = Build(UNIT_TYPE_Q2400);
    panel.SetLCDisplayColour(1, LCD_BACKLIGHT_OFF); // strip 1: byte 144, high nibble
    EXPECT_EQ(0x7, (panel.GetLEDImageByte(144) >> 4) & 0xF);
    panel.SetLCDisplayColour(1, LCD_BACKLIGHT_RED);
    EXPECT_EQ(0x6, (panel.GetLEDImageByte(144) >> 4) & 0xF);
    EXPECT_EQ(0xF, panel.GetLEDImageByte(144) & 0xF); // the neighbour's nibble untouched
    panel.SetLCDisplayColour(20, LCD_BACKLIGHT_RED);
    EXPECT_TRUE(mLog.Contains("Unknown Strip ID 20"));

    panel.SetRGBLED(138, false, 5);
    EXPECT_EQ(0xFA, panel.GetLEDImageByte(138));
    panel.SetRGBLED(138, false, 0);
    EXPECT_EQ(0xFF, panel.GetLEDImageByte(138));
    panel.SetChannelPeakLED(0, true);
    EXPECT_TRUE(Lit(190, 0x80));
    // Placeholders: out of the images, nothing happens.
    panel.SetLED(0xFFFF, 0x01, true);
    EXPECT_FALSE(panel.GetSwitch(255, 0x01));
}

TEST_F(SwitchLEDUSBDriverTest, KeysFollowTheirKindOfSwitch)
{
    cSwitchLEDUSBDriver& panel = Build(UNIT_TYPE_Q2400);
    auto press = [&panel](const cSwitchDriver* key, bool down) { panel.SetSwitchImageBits(key->GetKeyByte(), key->GetKeyMask(), down); };

    // Neighbours share a byte: the odd strip's Mute does not move the even one's.
    cSwitchDriver* mute0 = panel.GetMuteSwitch(0);
    cSwitchDriver* mute1 = panel.GetMuteSwitch(1);
    press(mute1, true);
    EXPECT_EQ(1, mute1->GetState());
    EXPECT_EQ(0, mute0->GetState());
    EXPECT_TRUE(Lit(mute1->GetLEDByte(), 0x10));
    EXPECT_FALSE(Lit(mute0->GetLEDByte(), 0x01));
    EXPECT_EQ(1, mute1->GetState()); // held: no second toggle
    press(mute1, false);
    EXPECT_EQ(1, mute1->GetState());
    press(mute1, true);
    EXPECT_EQ(0, mute1->GetState()); // the next press toggles back

    // A momentary key follows the key and ignores the network.
    cSwitchDriver momentary("Test Momentary", &panel, 0, 0x01, 0, 0x01, false);
    momentary.SetState(1);
    EXPECT_EQ(0, momentary.GetState());
    panel.SetSwitchImageBits(0, 0x01, true);
    EXPECT_EQ(1, momentary.GetState());
    EXPECT_TRUE(Lit(0, 0x01));
    panel.SetSwitchImageBits(0, 0x01, false);

    // A radio key pressed while on stays on.
    cSwitchDriver radio("Test Radio", &panel, 1, 0x01, 1, 0x01, true, 3);
    panel.SetSwitchImageBits(1, 0x01, true);
    EXPECT_EQ(1, radio.GetState());
    panel.SetSwitchImageBits(1, 0x01, false);
    radio.GetState();
    panel.SetSwitchImageBits(1, 0x01, true);
    EXPECT_EQ(3, radio.GetState());
    EXPECT_EQ(1, radio.GetCurrentState());
    EXPECT_TRUE(Lit(1, 0x01));

    // A held key (48V, 25 polls): 24 polls change nothing, 26 toggle once.
    cSwitchDriver phantom("Test 48V", &panel, 2, 0x01, 2, 0x01, true, 0, false, 25);
    panel.SetSwitchImageBits(2, 0x01, true);
    for (int poll = 0; poll < 24; ++poll)
        EXPECT_EQ(0, phantom.GetState());
    panel.SetSwitchImageBits(2, 0x01, false);
    phantom.GetState();
    panel.SetSwitchImageBits(2, 0x01, true);
    int toggles = 0;
    UBYTE last = 0;
    for (int poll = 0; poll < 26; ++poll)
    {
        const UBYTE state = phantom.GetState();
        toggles += state != last;
        last = state;
    }
    EXPECT_EQ(1, toggles);

    // Disabled: presses ignored, LED dark, last state reported; an inverted LED shows off as lit.
    cSwitchDriver hpf("Test HPF", &panel, 3, 0x01, 3, 0x01, true, 0, true);
    hpf.SetEnabled(true);
    EXPECT_TRUE(Lit(3, 0x01));
    hpf.SetEnabled(false);
    EXPECT_FALSE(Lit(3, 0x01));
    panel.SetSwitchImageBits(3, 0x01, true);
    EXPECT_EQ(0, hpf.GetState());
    hpf.SetState(2);
    EXPECT_TRUE(mLog.Contains("Bad conversion to boolean for UBYTE with value 0x2"));
    EXPECT_EQ(1, hpf.GetCurrentState());
}

TEST_F(SwitchLEDUSBDriverTest, TheSwitchManagerKeepsOneModeAtATime)
{
    cSurfaceSwitchManager manager;
    cRecordingObject recorder("Recorder", 7);
    for (UWORD mode = 0; mode < 7; ++mode)
        SubscribeLocally(&manager, static_cast<UWORD>(PARAMETER_BASE + mode), &recorder);
    Drain();
    recorder.Clear();
    auto set = [&manager](UWORD parameter, UBYTE value) {
        cJXNetMessage message = MakeMessage(manager.GetHandle(), parameter, 1);
        message.SetUBYTE(value, 0);
        Send(message);
        Drain();
    };
    auto received = [&recorder]() {
        std::vector<std::pair<UWORD, UBYTE>> got;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mLength == 1)
                got.emplace_back(m.mMethod, m.GetUBYTE(0));
        recorder.Clear();
        return got;
    };
    set(PARAMETER_BASE + 0, 1); // Setup
    EXPECT_EQ((std::vector<std::pair<UWORD, UBYTE>>{{4096, 1}}), received());
    set(PARAMETER_BASE + 2, 1); // Copy
    EXPECT_EQ((std::vector<std::pair<UWORD, UBYTE>>{{4096, 0}, {4098, 1}}), received());
    EXPECT_TRUE(manager.IsModeActive(cSurfaceSwitchManager::MODE_COPY));
    set(PARAMETER_BASE + 2, 0);
    EXPECT_EQ((std::vector<std::pair<UWORD, UBYTE>>{{4098, 0}}), received());
    EXPECT_FALSE(manager.IsModeActive(cSurfaceSwitchManager::MODE_COPY));

    // A subscriber of Listen while it is active is told 1 at once, and subscribing ends nothing.
    set(PARAMETER_BASE + 1, 1);
    received();
    cRecordingObject late("Late", 1);
    SubscribeLocally(&manager, PARAMETER_BASE + 1, &late, true);
    Drain();
    std::vector<UBYTE> told;
    for (const cJXNetMessage& m : late.Received())
        if (m.mMethod == PARAMETER_BASE + 1 && m.mLength == 1)
            told.push_back(m.GetUBYTE(0));
    EXPECT_EQ(std::vector<UBYTE>{1}, told);
    EXPECT_TRUE(manager.IsModeActive(cSurfaceSwitchManager::MODE_LISTEN));
}
} // namespace
