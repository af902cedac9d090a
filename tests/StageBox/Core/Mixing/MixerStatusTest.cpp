#include "MixerFixture.h"

#include "KQXCommon/SceneManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class MixerStatusTest : public cMixerFixture
{
protected:
    void SetUp() override
    {
        cMixerFixture::SetUp();
        cSceneManager::mCrossfadeTicks = 0;
    }
    void TearDown() override
    {
        mOther.reset();
        cSceneManager::mCrossfadeTicks = 0;
        cMixerFixture::TearDown();
    }

    // The reply of a mixer to a request with that method and payload.
    cJXNetMessage Ask(cTestMixer& mixer, UWORD method, const cJXNetMessage* payload = nullptr)
    {
        cRecordingObject asker("Asker");
        cJXNetMessage request = payload != nullptr ? *payload : cJXNetMessage(0);
        request.mConnectionId = 0;
        request.mDestination = mixer.GetHandle();
        request.mSource = asker.GetHandle();
        request.mMethod = method;
        Send(request);
        Drain();
        const auto received = asker.Received();
        return received.empty() ? cJXNetMessage() : received.back();
    }
    cJXNetMessage Status(cTestMixer& mixer) { return Ask(mixer, M_ALL_GET_CURRENT_STORE); }
    void Apply(cTestMixer& mixer, UWORD method, const cJXNetMessage& status)
    {
        cJXNetMessage m = status;
        m.mConnectionId = 0;
        m.mDestination = mixer.GetHandle();
        m.mSource = 0;
        m.mMethod = method;
        Send(m);
        Drain();
    }
    // A second mixer of 32 sources in a configuration of its own, memory of its own.
    cTestMixer& Other(const sMixerConfigurationSettings& configuration)
    {
        mOtherConfiguration = configuration;
        mOther.reset();
        mOther = std::make_unique<cRecordingMixerDriver>("Other Mixer", nullptr, 32, mOtherConfiguration, nullptr,
                                                         nullptr, nullptr);
        return mOther->Mixer();
    }

    sMixerConfigurationSettings mOtherConfiguration;
    std::unique_ptr<cRecordingMixerDriver> mOther;
};
} // namespace

TEST_F(MixerStatusTest, LengthFollowsTheConfigurationAndTheSources)
{
    EXPECT_EQ(12428, Build(128).GetStatusLength());
    EXPECT_EQ(12428, Status(Mixer()).mLength);
    EXPECT_EQ(3116, Build(32).GetStatusLength());
    const cJXNetMessage status = Status(Mixer());
    ASSERT_EQ(3116, status.mLength);
    EXPECT_EQ(2, status.GetUBYTE(0));
    EXPECT_EQ(10, status.GetUBYTE(1));
}

// Entries map by position within their kind: missing ones stay, surplus ones are skipped
// and the sections after them still line up.
TEST_F(MixerStatusTest, MonoAuxesMapByPositionWhateverTheirCount)
{
    sMixerConfigurationSettings written = DefaultConfiguration();
    written.mMonoAuxes = 4; // auxes at mixes 10-13
    cTestMixer& source = Other(written);
    for (UBYTE a = 0; a < 4; ++a)
        source.SetAuxLevel(9, static_cast<UBYTE>(10 + a), static_cast<GAIN>(-100 * (a + 1)), 0);
    source.SetFader(9, -700, 0);
    const cJXNetMessage status = Status(source);

    const struct
    {
        UBYTE mAuxes;
        std::vector<int> mLevels;
    } cases[] = {{6, {-100, -200, -300, -400, -55, -55}}, {2, {-100, -200}}};
    for (const auto& c : cases)
    {
        mConfiguration.mMonoAuxes = c.mAuxes;
        cTestMixer& mixer = Build();
        for (UBYTE a = 0; a < c.mAuxes; ++a)
            mixer.SetAuxLevel(9, static_cast<UBYTE>(10 + a), -55, 0);
        Apply(mixer, M_ALL_SET_CURRENT_STORE, status);
        for (UBYTE a = 0; a < c.mAuxes; ++a)
            EXPECT_EQ(c.mLevels[a], mixer.GetRecord(9).mSendLevel[10 + a].mCurrent) << int(c.mAuxes) << " " << int(a);
        EXPECT_EQ(-700, mixer.GetRecord(9).mFader.mCurrent) << int(c.mAuxes);
    }
}

TEST_F(MixerStatusTest, SafedMuteIsKeptUnlessTheStatusIsSetWhateverTheSafes)
{
    cTestMixer& mixer = Build();
    cTestMixer& source = Other(mConfiguration);
    source.SetMute(6, true);
    source.SetFader(6, -1000, 0);
    const cJXNetMessage status = Status(source);

    mixer.SetMute(6, false);
    reinterpret_cast<sSendingChannelSafes*>(mSafes.GetData() + 6 * cStageBoxSceneSafesOrRecallFilter::INPUT_RECORD_SIZE)
        ->mMute = 1;
    Apply(mixer, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_FALSE(mixer.IsMuted(6));
    EXPECT_EQ(-1000, mixer.GetRecord(6).mFader.mCurrent);
    EXPECT_EQ(-1000 - 1024, Cell(6, 20));

    Apply(mixer, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(mixer.IsMuted(6));
    EXPECT_EQ(OFF, Cell(6, 20));
}

TEST_F(MixerStatusTest, TheRightOfAPairTakesTheLeftsValues)
{
    cTestMixer& source = Other(mConfiguration);
    source.SetFader(4, -300, 0);
    source.SetFader(5, -900, 0);
    source.SetMute(5, true);
    const cJXNetMessage status = Status(source);

    cTestMixer& mixer = Build();
    mixer.Link(4);
    Apply(mixer, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(-300, mixer.GetRecord(4).mFader.mCurrent);
    EXPECT_EQ(-300, mixer.GetRecord(5).mFader.mCurrent);
    EXPECT_FALSE(mixer.IsMuted(5));
}

// A 2 s recall: 100 ticks; the fades step every fourth tick and land after 25 or 26 steps.
TEST_F(MixerStatusTest, ARecallFadesOverTheCrossfadeInStepsOfFourTicks)
{
    mConfiguration.mStereoAuxes = 1; // mixes 20 and 21
    cTestMixer& mixer = Build();
    cTestMixer& source = Other(mConfiguration);
    source.SetFader(0, 0, 0);
    source.SetAuxLevel(0, 10, 0, 0);
    source.SetAuxLevel(0, 20, 0, 0);
    source.SetAuxPan(source.GetRecords(), 0, 20, 0x4A00, 0, false);
    const cJXNetMessage status = Status(source);

    mixer.SetFader(0, -2560, 0);
    mixer.SetAuxLevel(0, 10, -2400, 0);
    mixer.SetAuxLevel(0, 20, 0, 0);
    mixer.SetAuxPan(mixer.GetRecords(), 0, 20, 0, 0, false);
    cSceneManager::mCrossfadeTicks = 512 / 256 * 50;
    Apply(mixer, M_ALL_SET_CURRENT_STORE, status);
    ASSERT_TRUE(mixer.AreFadesActive());
    EXPECT_EQ(-2560, mixer.GetRecord(0).mFader.mCurrent);

    // The step of each fade: the rounds it was still fading after, plus the landing one.
    const auto& r = mixer.GetRecord(0);
    int faderSteps = 1, sendSteps = 1, panSteps = 1, ticks = 0;
    while (mixer.AreFadesActive() && ticks < 1000)
    {
        mixer.ActionTick();
        if (++ticks % 4 != 0)
        {
            EXPECT_EQ(ticks < 4 ? -2560 : r.mFader.mCurrent, r.mFader.mCurrent);
            continue;
        }
        faderSteps += r.mFader.IsFading() ? 1 : 0;
        sendSteps += r.mSendLevel[10].IsFading() ? 1 : 0;
        panSteps += r.mSendPan[20].IsFading() ? 1 : 0;
    }
    EXPECT_EQ(0, r.mFader.mCurrent);
    EXPECT_EQ(0, r.mSendLevel[10].mCurrent);
    EXPECT_EQ(0x4A00, r.mSendPan[20].mCurrent);
    EXPECT_EQ(26, faderSteps);
    EXPECT_EQ(25, sendSteps);
    EXPECT_EQ(26, panSteps);
    EXPECT_EQ(0, Cell(0, 10));
    EXPECT_EQ(OFF, Cell(0, 20));
    EXPECT_EQ(0, Cell(0, 21));
}

TEST_F(MixerStatusTest, RelativeUpdateAddsTheLiveChangeToTheStoredLevel)
{
    cTestMixer& mixer = Build();
    cTestMixer& reference = Other(mConfiguration);
    reference.SetFader(0, -2560, 0);
    reference.SetAuxLevel(0, 10, OFF, 0);
    const cJXNetMessage r = Status(reference);
    reference.SetFader(0, -1280, 0);
    reference.SetAuxLevel(0, 10, -512, 0);
    const cJXNetMessage s = Status(reference);
    cJXNetMessage both(static_cast<UWORD>(r.mLength + s.mLength));
    for (UWORD i = 0; i < r.mLength; ++i)
        both.SetUBYTE(r.GetUBYTE(i), i);
    for (UWORD i = 0; i < s.mLength; ++i)
        both.SetUBYTE(s.GetUBYTE(i), static_cast<UWORD>(r.mLength + i));

    mixer.SetFader(0, -2048, 0);
    mixer.SetAuxLevel(0, 10, -1024, 0);
    Apply(mixer, M_CURRENT_STORE_TRACKING_CHANGES, [] {
        cJXNetMessage on(1);
        on.SetUBYTE(1, 0);
        return on;
    }());
    mixer.SetFader(0, -2048, 0);
    mixer.SetAuxLevel(0, 10, -1024, 0);

    const cJXNetMessage reply = Ask(mixer, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, &both);
    ASSERT_EQ(M_REPLY_OK, reply.mMethod);
    ASSERT_EQ(mixer.GetStatusLength(), reply.mLength);
    // Source 0 starts at 12: ten groups, ten auxes of on, pre and level, then main and mono
    // routing, mute and the fader.
    EXPECT_EQ(-768, reply.GetSWORD(12 + 10 + 4 * 10 + 3));
    // A reference off counts as -99 dB: -2 dB - 4 dB + 99 dB, limited to +10 dB.
    EXPECT_EQ(2560, reply.GetSWORD(12 + 10 + 2));
    // The live state is not touched by an update.
    EXPECT_EQ(-2048, mixer.GetRecord(0).mFader.mCurrent);
}

TEST_F(MixerStatusTest, TrackingWithNothingChangedRefusesUpdates)
{
    cTestMixer& mixer = Build();
    cJXNetMessage on(1);
    on.SetUBYTE(1, 0);
    Apply(mixer, M_CURRENT_STORE_TRACKING_CHANGES, on);
    const cJXNetMessage status = Status(mixer);
    const cJXNetMessage refused = Ask(mixer, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, &status);
    EXPECT_EQ(M_REPLY_FAIL, refused.mMethod);
    EXPECT_EQ(0, refused.mLength);

    mixer.SetMute(3, true);
    const cJXNetMessage answered = Ask(mixer, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, &status);
    EXPECT_EQ(M_REPLY_OK, answered.mMethod);
    EXPECT_EQ(mixer.GetStatusLength(), answered.mLength);
}

// An update request works on a scratch copy: the pans it reads are neither marked as live
// changes (a second request takes them again) nor passed on to the live following sends.
TEST_F(MixerStatusTest, AnUpdateRequestLeavesTrackingAndLiveSendPansAlone)
{
    mConfiguration.mStereoAuxes = 1; // mixes 20 and 21
    cTestMixer& mixer = Build();
    cFollowPanSettingsBase::tFollowPanSettingsList follow(1);
    follow[0].mChannelStripType = CHANNEL_STRIP_STEREO_AUX;
    follow[0].mFollow = true;
    cJXNetMessage settings;
    cFollowPanSettingsBase::PackJXNetMessage(settings, follow);
    mFollowPan->ApplySettingsMessage(settings);
    mixer.SetAuxPan(mixer.GetRecords(), 0, 20, 0x4000, 0, false);

    // Source 0's main pan: after ten groups, ten mono auxes, one stereo aux, the routings,
    // the mute and the fader.
    const UWORD mainPan = 12 + 10 + 4 * 10 + 5 + 3 + 2;
    cJXNetMessage status = Status(mixer);
    ASSERT_EQ(37, status.GetUBYTE(mainPan));
    status.SetUBYTE(74, mainPan);
    cJXNetMessage on(1);
    on.SetUBYTE(1, 0);
    Apply(mixer, M_CURRENT_STORE_TRACKING_CHANGES, on);
    mixer.SetMute(3, true);

    for (int request = 0; request < 2; ++request)
    {
        const cJXNetMessage reply = Ask(mixer, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, &status);
        ASSERT_EQ(M_REPLY_OK, reply.mMethod) << request;
        EXPECT_EQ(74, reply.GetUBYTE(mainPan)) << request;
    }
    EXPECT_EQ(sPanXFade::CENTRE, mixer.GetRecord(0).mMainPan.mCurrent);
    EXPECT_EQ(0x4000, mixer.GetRecord(0).mSendPan[20].mCurrent);
}

// A status shorter than its header promises is refused before anything is applied.
TEST_F(MixerStatusTest, AShortOrUnknownStatusIsRefusedAndAppliesNothing)
{
    cLogCapture log;
    cTestMixer& mixer = Build();
    cTestMixer& source = Other(mConfiguration);
    source.SetFader(0, -100, 0);
    cJXNetMessage status = Status(source);
    status.SetLength(static_cast<UWORD>(status.mLength - 1));
    Apply(mixer, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(OFF, mixer.GetRecord(0).mFader.mCurrent);
    EXPECT_TRUE(log.Contains("Status message too short"));

    cJXNetMessage versionThree = Status(source);
    versionThree.SetUBYTE(3, 0);
    Apply(mixer, M_ALL_SET_CURRENT_STORE, versionThree);
    EXPECT_TRUE(log.Contains("Version number mismatch"));
    EXPECT_EQ(OFF, mixer.GetRecord(0).mFader.mCurrent);
    EXPECT_EQ(0, mixer.SetStatus(mixer.GetRecords(), cJXNetMessage(0), false, true, 0));
}

// The first version has six counts in its header and no matrix sections.
TEST_F(MixerStatusTest, VersionOneStatusIsReadByItsOwnCounts)
{
    cTestMixer& mixer = Build();
    mixer.SetAuxLevel(0, 11, -55, 0);
    std::vector<UBYTE> bytes = {1, 0, 0, 0, 0, 1, 0};
    for (int s = 0; s < 32; ++s)
    {
        const std::vector<UBYTE> source = {1, 0, 0xFE, 0xD4,                  // the one aux: -300
                                           1, 1, 0, 0xFD, 0xA8,               // routing, mute, fader -600
                                           37, 0, 1, 74, 0x80, 0x01, 0, 0, 0, 0}; // pans, levels, marks
        bytes.insert(bytes.end(), source.begin(), source.end());
        bytes.insert(bytes.end(), 32, 0);
    }
    cJXNetMessage status(static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        status.SetUBYTE(bytes[i], static_cast<UWORD>(i));
    cJXNetMessage shortened = status;
    shortened.SetLength(static_cast<UWORD>(bytes.size() - 1));
    Apply(mixer, M_ALL_SET_CURRENT_STORE, shortened);
    EXPECT_EQ(OFF, mixer.GetRecord(0).mFader.mCurrent);

    Apply(mixer, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(-300, mixer.GetRecord(31).mSendLevel[10].mCurrent);
    EXPECT_EQ(-55, mixer.GetRecord(0).mSendLevel[11].mCurrent);
    EXPECT_EQ(-600, mixer.GetRecord(0).mFader.mCurrent);
    EXPECT_EQ(-600 - 1024, Cell(0, 20));
}
