#include "StageBox/Core/MonitorMixer.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MonitorMixerDriver.h"

#include "Processing/ProcessingFixture.h"

namespace
{
constexpr ULONG kWriteY = 0x100000;
constexpr UBYTE kSecondRing = 0;
using cMix = cMonitorMixer;
using cDrv = cMonitorMixerDriver;

// Monitor DSP 0 is the fixture's DSP; monitor DSP 1 sits on another ring of the same bus.
class MonitorMixerTest : public cProcessingFixture
{
protected:
    cMix* MakeMixer()
    {
        cMix* mixer = Make<cMonitorMixerDriver>(&mMonitorDSP, &mSecondDSP, mStorage.get(), nullptr)->GetMonitorMixer();
        mixer->SetPFLActiveQuery([this](UBYTE bus) { return mPreFade[bus]; });
        return mixer;
    }
    // The last Y word written at an address of a DSP ring since the last clear, or -1.
    int64_t Last(UBYTE ring, ULONG address)
    {
        mRack.mManager.ServiceDrivers();
        int64_t last = -1;
        for (const cRecordingUSBDevice::sDSPCommand& c : mRack.mDevice.DSPCommands(MONITOR_BUS))
            if (c.mRing == ring && c.mCommand == (kWriteY | address))
                last = static_cast<SLONG>(c.mValue);
        return last;
    }
    int64_t Wedge() { return Last(MONITOR_RING, cDrv::WEDGE_LEVEL_ADDRESS); }
    int64_t IEM() { return Last(MONITOR_RING, cDrv::IEM_LEVEL_ADDRESS); }
    int64_t Trim(UBYTE bus) { return Last(bus == 0 ? MONITOR_RING : kSecondRing, cDrv::PFL_TRIM_ADDRESS); }
    static int64_t Coeff(int gain) { return cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(gain), 0, 0); }
    static cPayload Gain(int gain) { return cPayload().Word(SWORDToUWORD(static_cast<SWORD>(gain))); }

    cDSPM5637x mSecondDSP{&mMonitorBus, kSecondRing};
    bool mPreFade[2] = {false, false};
};
} // namespace

TEST_F(MonitorMixerTest, AMutedOutputKeepsItsLevelUntilUnmuted)
{
    cMix* mixer = MakeMixer();
    EXPECT_EQ(Coeff(-6164), Wedge());
    EXPECT_EQ(Coeff(-6164), IEM());
    EXPECT_EQ(Coeff(0), Trim(0));
    EXPECT_EQ(Coeff(0), Trim(1));

    Deliver(*mixer, cMix::M_WEDGE_MUTE, cPayload().Byte(1));
    EXPECT_EQ(0, Wedge());
    ClearDevice();
    Deliver(*mixer, cMix::M_WEDGE_LEVEL, Gain(-10 * 256));
    EXPECT_EQ(-1, Wedge());
    EXPECT_EQ(-10 * 256, mixer->GetWedgeLevel());
    Deliver(*mixer, cMix::M_WEDGE_MUTE, cPayload().Byte(0));
    EXPECT_EQ(Coeff(-10 * 256 - 6164), Wedge());

    // Levels below the table's reach write silence.
    Deliver(*mixer, cMix::M_IEM_LEVEL, Gain(-26604));
    EXPECT_EQ(0, IEM());
    Deliver(*mixer, cMix::M_IEM_LEVEL, Gain(-26603));
    EXPECT_EQ(Coeff(-26603 - 6164), IEM());

    // Kept across a restart; a short message changes nothing.
    Deliver(*mixer, cMix::M_WEDGE_LEVEL, cPayload().Byte(0x40));
    EXPECT_TRUE(mLog.Contains("method 4096 too short"));
    mOwned.clear();
    OpenStorage();
    mStorage->SetAllocationPosition(0);
    ClearDevice();
    mixer = MakeMixer();
    EXPECT_EQ(-10 * 256, mixer->GetWedgeLevel());
    EXPECT_EQ(-26603, mixer->GetIEMLevel());
    EXPECT_EQ(Coeff(-10 * 256 - 6164), Wedge());
}

TEST_F(MonitorMixerTest, TheTrimAppliesToPreFadeListensAndTalkbackDimsIt)
{
    cMix* mixer = MakeMixer();
    Deliver(*mixer, cMix::M_PFL_TRIM, Gain(6 * 256));
    EXPECT_EQ(Coeff(0), Trim(0)); // the bus carries an after-fade listen
    mPreFade[0] = true;
    mixer->BusListenChanged(0);
    EXPECT_EQ(Coeff(6 * 256), Trim(0));
    mixer->BusListenChanged(7); // not a trimmed bus: ignored

    Deliver(*mixer, cMix::M_PFL_TRIM, Gain(0));
    Deliver(*mixer, cMix::M_DIM_ON_TALKBACK, cPayload().Byte(1));
    EXPECT_EQ(Coeff(0), Trim(0));
    Deliver(*mixer, cMix::M_TALKBACK_ACTIVE, cPayload().Byte(1));
    EXPECT_EQ(Coeff(-20 * 256), Trim(0));
    EXPECT_EQ(Coeff(-20 * 256), Trim(1)); // not pre-fade: 0 dB, dimmed
    Deliver(*mixer, cMix::M_TALKBACK_ACTIVE, cPayload().Byte(0));
    EXPECT_EQ(Coeff(0), Trim(0));

    // Dimmed trims stay in range: off stays off, the lowest trims bottom out at off.
    Deliver(*mixer, cMix::M_TALKBACK_ACTIVE, cPayload().Byte(1));
    for (int trim : {-32767, -30000})
    {
        ClearDevice();
        Deliver(*mixer, cMix::M_PFL_TRIM, Gain(trim));
        EXPECT_EQ(0, Trim(0)) << trim;
    }
}

TEST_F(MonitorMixerTest, ListeningFollowsTheChannelsWedgeAndIEMMarks)
{
    cMix* mixer = MakeMixer();
    cRecordingObject ui("UI", 4);
    SubscribeLocal(*mixer, ui, cMix::M_WEDGE_MUTE);
    SubscribeLocal(*mixer, ui, cMix::M_IEM_MUTE);
    Drain();
    ui.Clear();

    ClearDevice();
    mixer->FollowListen(false, false);
    Drain();
    EXPECT_TRUE(ui.Received().empty());
    EXPECT_EQ(-1, Wedge());

    mixer->FollowListen(true, false);
    Drain();
    EXPECT_TRUE(ReceivedWithMethod(ui, cMix::M_WEDGE_MUTE).empty());
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cMix::M_IEM_MUTE).size());
    EXPECT_EQ(1, ReceivedWithMethod(ui, cMix::M_IEM_MUTE)[0].GetUBYTE(0));
    EXPECT_EQ(0, IEM());
    EXPECT_EQ(-1, Wedge());

    ui.Clear();
    mixer->FollowListen(false, true);
    Drain();
    EXPECT_TRUE(mixer->IsWedgeMuted());
    EXPECT_FALSE(mixer->IsIEMMuted());
    EXPECT_EQ(Coeff(-6164), IEM());
    EXPECT_EQ(0, Wedge());
    const std::vector<cJXNetMessage> heard = ui.Received();
    ASSERT_EQ(2u, heard.size());
    EXPECT_EQ(cMix::M_IEM_MUTE, heard[0].mMethod);
    EXPECT_EQ(0, heard[0].GetUBYTE(0));
    EXPECT_EQ(cMix::M_WEDGE_MUTE, heard[1].mMethod);
    EXPECT_EQ(1, heard[1].GetUBYTE(0));
}

TEST_F(MonitorMixerTest, TheDCAObjectIsAskedAboutPreFadeListensAndToldOfTheMixer)
{
    cStageBoxSceneSafesOrRecallFilter safes;
    cStageBoxSceneSafesOrRecallFilter filters;
    cDCALevelsAndMutes* dca = Make<cDCALevelsAndMutes>(mStorage.get(), &safes, &filters, sMixerConfigurationSettings());
    cMonitorMixerDriver* driver = Make<cMonitorMixerDriver>(&mMonitorDSP, &mSecondDSP, mStorage.get(), dca);
    EXPECT_EQ(driver->GetMonitorMixer(), dca->GetMonitorMixer());
    // Nothing is listened to pre-fade: the trims stay at 0 dB whatever is stored.
    Deliver(*driver->GetMonitorMixer(), cMix::M_PFL_TRIM, Gain(-2560));
    EXPECT_EQ(Coeff(0), Trim(0));
    Destroy(driver);
    EXPECT_EQ(nullptr, dca->GetMonitorMixer());
}
