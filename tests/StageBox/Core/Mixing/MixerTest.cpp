#include "MixerFixture.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class MixerTest : public cMixerFixture
{
protected:
    // Mixes of the default configuration: mono groups 0-9, mono auxes 10-19, main left 20 and
    // right 21, listen bus 0 at 22 and 23.
    static constexpr int MONO_AUX = 10;
    static constexpr int MAIN_LEFT = 20;
    static constexpr int PAFL_LEFT = 22;

    sFollowPanSetting FollowSetting(eChannelStripType type, UBYTE number, bool invert)
    {
        sFollowPanSetting setting;
        setting.mChannelStripType = type;
        setting.mNumber = number;
        setting.mFollow = true;
        setting.mInvert = invert;
        return setting;
    }
    void SendFollowSettings(const cFollowPanSettingsBase::tFollowPanSettingsList& list)
    {
        cJXNetMessage m = MakeMessage(mFollowPan->GetHandle(), PARAMETER_BASE);
        cFollowPanSettingsBase::PackJXNetMessage(m, list);
        Send(m);
        Drain();
    }
    void MainPan(UBYTE source, UWORD value)
    {
        cTestMixer& mixer = Mixer();
        mixer.SetMainPan(mixer.GetRecords(), source, value, 0);
        mixer.UpdateSourceSends(source);
        mixer.UpdateFollowPan(source, mixer.GetRecord(source).mMainPan, 0);
    }
};
} // namespace

// --- Gain computation ------------------------------------------------------------------------------

TEST_F(MixerTest, StereoPairIntoAMonoAuxIsSixDecibelsDownOnBothSides)
{
    cTestMixer& mixer = Build();
    mixer.Link(4);
    mixer.SetFader(4, 0, 0);
    mixer.SetAuxLevel(4, MONO_AUX, 0, 0);
    EXPECT_EQ(-1536, Cell(4, MONO_AUX));
    EXPECT_EQ(-1536, Cell(5, MONO_AUX));
    EXPECT_EQ(0, mixer.GetRecord(5).mFader.mCurrent);
}

TEST_F(MixerTest, StereoAuxesTakeBalanceForPairsAndPanForMonoSources)
{
    mConfiguration.mMonoAuxes = 0;
    mConfiguration.mStereoAuxes = 2; // mixes 10/11 and 12/13
    cTestMixer& mixer = Build();
    ASSERT_EQ(MIX_TYPE_STEREO_SEND_LEFT, mixer.GetMixType(10));
    mixer.Link(4);
    mixer.SetFader(4, 0, 0);
    mixer.SetAuxLevel(4, 10, 0, 0);
    mixer.SetAuxPan(mixer.GetRecords(), 4, 10, sPanXFade::CENTRE, 0, false);
    EXPECT_EQ(0, Cell(4, 10));
    EXPECT_EQ(0, Cell(5, 11));
    EXPECT_EQ(OFF, Cell(4, 11));
    EXPECT_EQ(OFF, Cell(5, 10));

    mixer.SetFader(0, -256, 0);
    mixer.SetAuxLevel(0, 12, -512, 0);
    EXPECT_EQ(-256 - 512 - 1024, Cell(0, 12));
    mixer.SetAuxPan(mixer.GetRecords(), 0, 12, 0, 0, false);
    EXPECT_EQ(-768, Cell(0, 12));
    EXPECT_EQ(OFF, Cell(0, 13));
}

TEST_F(MixerTest, ThreeSpeakerPanInLeftCentreRightMode)
{
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_LCR; // left 20, right 21, centre 22
    cTestMixer& mixer = Build();
    ASSERT_EQ(MIX_TYPE_MAIN_CENTRE, mixer.GetMixType(22));
    ASSERT_EQ(cMixer::LCR_THREE_SPEAKER, mixer.GetRecord(0).mLCRMode);
    mixer.SetFader(0, 0, 0);
    const struct
    {
        UWORD mPan;
        GAIN mLeft, mRight, mCentre;
    } cases[] = {{0x2500, OFF, OFF, 0}, {0, 0, OFF, OFF}, {0x4A00, OFF, 0, OFF}};
    for (const auto& c : cases)
    {
        MainPan(0, c.mPan);
        EXPECT_EQ(c.mLeft, Cell(0, 20)) << c.mPan;
        EXPECT_EQ(c.mRight, Cell(0, 21)) << c.mPan;
        EXPECT_EQ(c.mCentre, Cell(0, 22)) << c.mPan;
    }
}

TEST_F(MixerTest, AMutedDCATurnsOffEveryCellButThePreFadeListen)
{
    cTestMixer& mixer = Build();
    mixer.SetFader(0, 0, 0);
    mixer.SetGroupAssign(0, 0, true);
    mixer.SetAuxLevel(0, MONO_AUX, 0, 0);
    mixer.SetAuxLevel(0, MONO_AUX + 1, 0, 0);
    mixer.SetAuxPre(0, MONO_AUX + 1, true);
    mixer.SetDCAAssign(3, 0, true);
    mixer.SetDCALevel(3, 0);
    mixer.SetListen(0, 0, true);
    ASSERT_EQ(0, Cell(0, MONO_AUX + 1));
    ASSERT_EQ(-1024, Cell(0, MAIN_LEFT));

    mixer.SetDCAMute(3, true);
    EXPECT_TRUE(mixer.IsSourceMutedByDCA(0));
    for (int m = 0; m < cMixer::MIXES; ++m)
        EXPECT_EQ(m == PAFL_LEFT || m == PAFL_LEFT + 1 ? 0 : OFF, Cell(0, m)) << m;
}

TEST_F(MixerTest, PreFadeListenIsZeroDecibelsWhateverLevelAndMuteAfterFadeListenFollowsThem)
{
    cTestMixer& mixer = Build();
    mixer.SetMute(2, true);
    mixer.SetListen(2, 0, true);
    EXPECT_EQ(0, Cell(2, PAFL_LEFT));
    EXPECT_EQ(0, Cell(2, PAFL_LEFT + 1));
    EXPECT_TRUE(mixer.IsListenActive(0));

    mixer.SetPAFLInputAFL(true, 0);
    EXPECT_EQ(OFF, Cell(2, PAFL_LEFT));
    mixer.SetMute(2, false);
    mixer.SetFader(2, -512, 0);
    mixer.SetPAFLLevel(-256, 0);
    EXPECT_EQ(-512 - 1024 - 256, Cell(2, PAFL_LEFT));
    mixer.SetPAFLCut(true, 0);
    EXPECT_EQ(OFF, Cell(2, PAFL_LEFT + 1));
    mixer.SetPAFLCut(false, 0);
    mixer.ClearListens(0, false);
    EXPECT_EQ(OFF, Cell(2, PAFL_LEFT));
    EXPECT_FALSE(mixer.IsListenActive(0));
}

// --- Operations ------------------------------------------------------------------------------------

TEST_F(MixerTest, AConfigurationChangeResetsEveryRecordAndHandsOffEveryCell)
{
    cTestMixer& mixer = Build();
    mixer.SetFader(7, 0, 0);
    mixer.SetAuxOn(7, MONO_AUX, false);
    mixer.SetMainAssign(7, false);
    mDriver->mCalls.clear();

    mConfiguration.mMonoAuxes = 8;
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
    mixer.MixerConfigurationChanged();
    ASSERT_EQ(32 * cMixer::MIXES, Calls());
    for (const auto& call : mDriver->mCalls)
        EXPECT_EQ(OFF, std::get<2>(call));
    EXPECT_EQ(OFF, mixer.GetRecord(7).mFader.mCurrent);
    EXPECT_EQ(1, mixer.GetRecord(7).mSendOn[MONO_AUX]);
    EXPECT_EQ(1, mixer.GetRecord(7).mMainOn);
    EXPECT_EQ(MIX_TYPE_MAIN_LEFT, mixer.GetMixType(18));
    EXPECT_EQ(MIX_TYPE_MAIN_RIGHT_SURROUND, mixer.GetMixType(23));
    EXPECT_EQ(MIX_TYPE_PAFL_LEFT, mixer.GetMixType(24));
    EXPECT_EQ(1, mixer.mStereoLinkUpdates);
    EXPECT_EQ(1, mixer.mAllParametersSent);
}

TEST_F(MixerTest, OnlyChangedCellsReachTheDriver)
{
    cTestMixer& mixer = Build();
    mixer.SetFader(1, 0, 0);
    mDriver->mCalls.clear();
    mixer.SetAuxLevel(1, MONO_AUX, -300, 0);
    ASSERT_EQ(1, Calls());
    EXPECT_EQ(std::make_tuple(1, MONO_AUX, -300), mDriver->mCalls[0]);
    mixer.SetAuxLevel(1, MONO_AUX, -300, 0);
    EXPECT_EQ(1, Calls());
}

TEST_F(MixerTest, MutingTheLeftOfAPairMutesAndRecomputesBoth)
{
    cTestMixer& mixer = Build();
    mixer.Link(4);
    mixer.SetFader(4, 0, 0);
    mDriver->mCalls.clear();
    mixer.SetMute(4, true);
    EXPECT_TRUE(mixer.IsMuted(4));
    EXPECT_TRUE(mixer.IsMuted(5));
    EXPECT_EQ((std::vector<int>{4, 5}), SourcesCalled());
    EXPECT_EQ(OFF, Cell(4, MAIN_LEFT));
    EXPECT_EQ(OFF, Cell(5, MAIN_LEFT + 1));
}

TEST_F(MixerTest, ADCALevelChangeRecomputesExactlyItsSources)
{
    cTestMixer& mixer = Build();
    for (UBYTE s : {2, 3, 7})
        mixer.SetFader(s, 0, 0);
    mixer.SetDCAAssign(5, 2, true);
    mixer.SetDCAAssign(5, 7, true);
    mixer.SetDCAAssign(6, 3, true);
    mixer.SetDCALevel(6, 0);
    EXPECT_TRUE(mixer.IsDCAUsed(5));
    EXPECT_FALSE(mixer.IsDCAUsed(4));
    mDriver->mCalls.clear();

    mixer.SetDCALevel(5, -256);
    EXPECT_EQ((std::vector<int>{2, 7}), SourcesCalled());
    EXPECT_EQ(-256 - 1024, Cell(2, MAIN_LEFT));
    EXPECT_EQ(-1024, Cell(3, MAIN_LEFT));
}

// --- Follow pan ------------------------------------------------------------------------------------

TEST_F(MixerTest, FollowingSendsTakeTheMainPanExceptWhileSuspended)
{
    mConfiguration.mStereoAuxes = 1; // mixes 20 and 21; mains 22 and 23
    cTestMixer& mixer = Build();
    const UBYTE aux = 20;
    ASSERT_EQ(MIX_TYPE_STEREO_SEND_LEFT, mixer.GetMixType(aux));
    SendFollowSettings({FollowSetting(CHANNEL_STRIP_STEREO_AUX, 0, false)});
    EXPECT_TRUE(mixer.FollowsPan(aux));

    MainPan(0, 0x0A00);
    EXPECT_EQ(0x0A00, mixer.GetRecord(0).mSendPan[aux].mCurrent);

    mFollowPan->SetSuspended(true);
    MainPan(0, 0x3000);
    EXPECT_EQ(0x0A00, mixer.GetRecord(0).mSendPan[aux].mCurrent);
    EXPECT_TRUE(mixer.SetAuxPan(mixer.GetRecords(), 0, aux, 0x4000, 0, false));
    EXPECT_EQ(0x4000, mixer.GetRecord(0).mSendPan[aux].mCurrent);
    // Fades stand still meanwhile: the connected unit runs them.
    mixer.SetFader(0, 0, 20);
    const GAIN start = mixer.GetRecord(0).mFader.mCurrent;
    for (int i = 0; i < 8; ++i)
        mixer.ActionTick();
    EXPECT_EQ(start, mixer.GetRecord(0).mFader.mCurrent);

    mFollowPan->SetSuspended(false);
    MainPan(0, 0x2000);
    EXPECT_EQ(0x2000, mixer.GetRecord(0).mSendPan[aux].mCurrent);

    SendFollowSettings({FollowSetting(CHANNEL_STRIP_STEREO_AUX, 0, true)});
    MainPan(0, 0x1000);
    EXPECT_EQ(0x4A00 - 0x1000, mixer.GetRecord(0).mSendPan[aux].mCurrent);
}

// Settings may name channels this configuration does not have: such entries move nothing.
TEST_F(MixerTest, FollowEntriesWithoutAMixAreSkipped)
{
    cLogCapture log;
    cTestMixer& mixer = Build();
    SendFollowSettings({FollowSetting(CHANNEL_STRIP_STEREO_FX_SEND, 3, false),
                        FollowSetting(CHANNEL_STRIP_STEREO_MATRIX, 0, false)});
    mDriver->mCalls.clear();
    MainPan(0, 0x1000);
    EXPECT_FALSE(log.Contains("Unexpected mix type"));
    for (int m = 0; m < cMixer::MIXES; ++m)
        EXPECT_EQ(sPanXFade::CENTRE, mixer.GetRecord(0).mSendPan[m].mCurrent) << m;
}

// The right gain of a send pan goes to the next mix: the last mix has none, so its pan is
// refused and the standing pan is sent back.
TEST_F(MixerTest, APanOnTheLastMixIsRefusedAndTheCurrentPanResent)
{
    cLogCapture log;
    cTestMixer& mixer = Build();
    cRecordingObject listener("Listener", 2);
    const UWORD sendPan = static_cast<UWORD>(mixer.mBases.mSendPan + 64 * 3 + 63);
    const UWORD matrixPan = static_cast<UWORD>(mixer.mBases.mMatrixPan + 64 * 3 + 63);
    SubscribeLocal(mixer, listener, sendPan);
    SubscribeLocal(mixer, listener, matrixPan);
    Drain();
    EXPECT_FALSE(mixer.SetAuxPan(mixer.GetRecords(), 3, 63, 0x1000, 0, false));
    EXPECT_FALSE(mixer.SetMatrixPan(mixer.GetRecords(), 3, 63, 0x1000, 0, false));
    Drain();
    EXPECT_EQ(sPanXFade::CENTRE, mixer.GetRecord(3).mSendPan[63].mTarget);
    EXPECT_EQ(sPanXFade::CENTRE, mixer.GetRecord(3).mMatrixPan[63].mTarget);
    for (UWORD method : {sendPan, matrixPan})
    {
        const auto sent = ReceivedWithMethod(listener, method);
        ASSERT_EQ(1u, sent.size()) << method;
        ASSERT_EQ(2, sent[0].mLength);
        EXPECT_EQ(37, sent[0].GetUWORD(0));
    }
    EXPECT_EQ(0, Calls());
}
