#include "StageBox/Core/ChannelMapper.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(ChannelMapperTest, ADynamicsKeyIsRoutedOnlyWhereTheRouterHasIt)
{
    cLogCapture log;
    cChannelMapper mapper;
    struct sCase
    {
        UBYTE mUnit;
        bool mStereo;
        eAudioChannelType mType;
        UBYTE mTarget;
        bool mRouted;
    };
    const sCase cases[] = {
        {0, false, AUDIO_CHANNEL_INPUT, 127, true}, {1, true, AUDIO_CHANNEL_INPUT, 127, false},
        {2, true, AUDIO_CHANNEL_MIX, 62, true},     {3, false, AUDIO_CHANNEL_MIX, 64, false},
        {4, false, AUDIO_CHANNEL_FX_RETURN, 0, false}, {64, false, AUDIO_CHANNEL_INPUT, 0, false},
    };
    int routed = 0;
    for (const sCase& c : cases)
    {
        mapper.SetDynamicsSideChainSelect(c.mUnit, c.mStereo, c.mType, c.mTarget);
        routed += c.mRouted ? 1 : 0;
        EXPECT_EQ(routed, mapper.GetDynamicsSideChainRoutes()) << static_cast<int>(c.mUnit);
        if (c.mRouted)
        {
            EXPECT_EQ(c.mUnit, mapper.GetLastDynamicsSideChainRoute().mUnit);
            EXPECT_EQ(c.mTarget, mapper.GetLastDynamicsSideChainRoute().mTarget);
        }
    }
    EXPECT_TRUE(log.Contains("which is unsupported as a sidechain"));
    EXPECT_TRUE(log.Contains("TargetChannelNumber = 127"));
}

TEST(ChannelMapperTest, TheUnitsInputSourcesStartEmptyAndKeepWhatTheyAreGiven)
{
    cChannelMapper mapper;
    EXPECT_EQ(sAudioSource::NONE, mapper.GetVexorUnitInputSource(5).mSourceType);
    sAudioSource source;
    source.mSourceType = 8;
    source.mSourceNumber = 17;
    mapper.SetVexorUnitInputSource(5, source);
    mapper.SetVexorUnitInputSource(64, source);
    EXPECT_EQ(source, mapper.GetVexorUnitInputSource(5));
    EXPECT_EQ(sAudioSource(), mapper.GetVexorUnitInputSource(64));
}

#include "JXNet/Core/SysBuild.h"
#include "StageBox/Core/ChannelMapperFixture.h"

class ChannelMapperPatchTest : public cChannelMapperFixture
{
};

TEST_F(ChannelMapperPatchTest, AFreshParameterFileGivesTheDefaultPatchToEverySubscriber)
{
    Build();
    for (UWORD method : {cChannelMapper::M_INPUT_SOURCES, cChannelMapper::M_FX_UNIT_INPUTS,
                         cChannelMapper::M_MAIN_LINK_OUTPUTS, cChannelMapper::M_LOCAL_OUTPUTS})
        Subscribe(method, true);
    const std::vector<cJXNetMessage> inputs = Of(cChannelMapper::M_INPUT_SOURCES);
    ASSERT_EQ(1u, inputs.size());
    ASSERT_EQ(384, inputs[0].mLength);
    for (UWORD c = 64; c < 128; ++c)
        EXPECT_EQ(PatchSource(0, static_cast<UWORD>(c - 64)), At(inputs[0], c)) << c;
    const std::vector<cJXNetMessage> fx = Of(cChannelMapper::M_FX_UNIT_INPUTS);
    ASSERT_EQ(1u, fx.size());
    for (UWORD i = 0; i < 32; ++i)
        EXPECT_EQ(PatchSource(29, static_cast<UWORD>(i >> 1)), At(fx[0], i)) << i;
    const std::vector<cJXNetMessage> link = Of(cChannelMapper::M_MAIN_LINK_OUTPUTS);
    ASSERT_EQ(1u, link.size());
    EXPECT_EQ(PatchSource(19, 0), At(link[0], 14));
    EXPECT_EQ(PatchSource(19, 1), At(link[0], 15));
    EXPECT_EQ(PatchSource(20, 0), At(link[0], 16));
    // Local outputs carry the mixes in order: mono group 7, then stereo group 0's two legs.
    const std::vector<cJXNetMessage> local = Of(cChannelMapper::M_LOCAL_OUTPUTS);
    ASSERT_EQ(1u, local.size());
    EXPECT_EQ(PatchSource(12, 7), At(local[0], 7));
    EXPECT_EQ(PatchSource(13, 0), At(local[0], 8));
    EXPECT_EQ(PatchSource(13, 1), At(local[0], 9));
    EXPECT_EQ(PatchSource(20, 0), At(local[0], 16)); // a mono FX send has no output source

    // Channel 65 plays local input 1; FX unit 2's right input takes FX send 2 (a stereo send).
    const cChannelMapper::sPatchRoute channel = Route(cChannelMapper::PORT_INPUT_PROCESSING, 128 + 64);
    EXPECT_EQ(0, channel.mMuted);
    EXPECT_EQ(cChannelMapper::PORT_LOCAL, channel.mPortNumber);
    EXPECT_EQ(0, channel.mElement);
    EXPECT_EQ(0, Route(cChannelMapper::PORT_FX, 5).mMuted);
    EXPECT_EQ(1, Route(cChannelMapper::PORT_FX, 9).mMuted) << "unit 4 is beyond the configured sends";
}

TEST_F(ChannelMapperPatchTest, ThePatchSurvivesARestartAndABrokenMarkerBringsTheDefaultsBack)
{
    Build();
    std::vector<sAudioSource> inputs = Stored(cChannelMapper::LIST_INPUTS);
    inputs[3] = PatchSource(2, 40);
    SendToMapper(cChannelMapper::M_INPUT_SOURCES, List(inputs));
    Build();
    EXPECT_EQ(PatchSource(2, 40), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 3));
    EXPECT_EQ(40, Route(cChannelMapper::PORT_INPUT_PROCESSING, 128 + 3).mElement);

    // Spoil the start marker: the whole block is set back.
    mMapper.reset();
    const qint64 start = mStorage->GetAllocationTrace().front().mOffset;
    mStorage->GetStartAddress()[start] ^= 0xFF;
    Build();
    EXPECT_EQ(PatchSource(0, 3), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 3));
}

TEST_F(ChannelMapperPatchTest, AnUnchangedListPatchesNothingButIsStillPassedOn)
{
    Build();
    Subscribe(cChannelMapper::M_INPUT_SOURCES);
    mMapper->ClearChangedMarks();
    mListener.mCalls.clear();
    SendToMapper(cChannelMapper::M_INPUT_SOURCES, List(Stored(cChannelMapper::LIST_INPUTS)), false);
    EXPECT_FALSE(mMapper->IsRouteChanged());
    EXPECT_TRUE(mListener.mCalls.empty());
    EXPECT_EQ(1u, Of(cChannelMapper::M_INPUT_SOURCES).size());

    // One changed entry: the preamp is let go before and taken up after, and one route moves.
    std::vector<sAudioSource> inputs = Stored(cChannelMapper::LIST_INPUTS);
    inputs[5] = PatchSource(5, 2);
    SendToMapper(cChannelMapper::M_INPUT_SOURCES, List(inputs));
    EXPECT_EQ((std::vector<std::string>{"in 5 remove", "in 5 make"}), mListener.mCalls);
    EXPECT_EQ(1, Route(cChannelMapper::PORT_INPUT_PROCESSING, 128 + 5).mChanged);
    EXPECT_EQ(0, Route(cChannelMapper::PORT_INPUT_PROCESSING, 128 + 6).mChanged);

    // A short list is refused whole.
    cLogCapture log;
    SendToMapper(cChannelMapper::M_INPUT_SOURCES, std::vector<UBYTE>(30, 0));
    EXPECT_TRUE(log.Contains("Channel Mapper list too short"));
    EXPECT_EQ(PatchSource(5, 2), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 5));
}

TEST_F(ChannelMapperPatchTest, TheHeadphonePAFLTakesTheTwoHeadphoneOutputsOfTheConnection)
{
    Build();
    SendToMapper(cChannelMapper::M_HEADPHONE_PAFL, {1, 1});
    EXPECT_EQ(PatchSource(19, 2), mMapper->GetStoredSource(cChannelMapper::LIST_MAIN_LINK_OUTPUTS, 14));
    EXPECT_EQ(PatchSource(19, 3), mMapper->GetStoredSource(cChannelMapper::LIST_MAIN_LINK_OUTPUTS, 15));
    SendToMapper(cChannelMapper::M_HEADPHONE_PAFL, {3, 0});
    EXPECT_EQ(PatchSource(19, 1), mMapper->GetStoredSource(static_cast<cChannelMapper::eList>(cChannelMapper::LIST_PORT_OUTPUTS + 1), 15));
    cLogCapture log;
    SendToMapper(cChannelMapper::M_HEADPHONE_PAFL, {7, 0});
    EXPECT_TRUE(log.Contains("Invalid VexalinkConnection = 7"));
    // A list message leaves the headphone outputs alone.
    SendToMapper(cChannelMapper::M_MAIN_LINK_OUTPUTS, List(std::vector<sAudioSource>(512)));
    EXPECT_EQ(PatchSource(19, 2), mMapper->GetStoredSource(cChannelMapper::LIST_MAIN_LINK_OUTPUTS, 14));
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_MAIN_LINK_OUTPUTS, 0));
}

TEST_F(ChannelMapperPatchTest, MixExternalInputsFollowTheLegRulesAndTheConfiguredCounts)
{
    Build();
    std::vector<sAudioSource> stereoGroups(32);
    stereoGroups[0] = PatchSource(12, 3); // mono group output: both legs the same
    stereoGroups[1] = PatchSource(13, 2); // stereo group output: the right leg takes + 1
    stereoGroups[9] = PatchSource(0, 1);  // beyond the four configured: stored only
    mListener.mCalls.clear();
    SendToMapper(cChannelMapper::M_MIX_EXTERNAL_INPUTS + 1, List(stereoGroups));
    auto element = [&](UBYTE mix) { return Route(cChannelMapper::PORT_MIX_PROCESSING, 64 + mix).mElement; };
    EXPECT_EQ(768 + 3, element(8));
    EXPECT_EQ(768 + 3, element(9));
    EXPECT_EQ(768 + 10, element(10));
    EXPECT_EQ(768 + 11, element(11));
    EXPECT_EQ(PatchSource(0, 1), mMapper->GetStoredSource(static_cast<cChannelMapper::eList>(cChannelMapper::LIST_MIX_EXTERNAL + 1), 9));
    EXPECT_EQ((std::vector<std::string>{"mix 8 remove", "mix 9 remove", "mix 8 make", "mix 9 make", "mix 10 remove",
                                        "mix 11 remove", "mix 10 make", "mix 11 make"}),
              mListener.mCalls);
}

TEST_F(ChannelMapperPatchTest, FXInputsFollowTheSendCountsAndSetTheUnitFlags)
{
    Build();
    Subscribe(cChannelMapper::M_FX_RETURNS + 1);
    Subscribe(cChannelMapper::M_FX_FED_BY_SEND + 1);
    std::vector<sAudioSource> fx = Stored(cChannelMapper::LIST_FX_INPUTS);
    fx[2] = PatchSource(8, 4); // unit 1 fed by channel 5's insert A send
    fx[3] = PatchSource(8, 4);
    fx[8] = PatchSource(29, 6); // unit 4: an FX send beyond the four configured
    SendToMapper(cChannelMapper::M_FX_UNIT_INPUTS, List(fx));
    EXPECT_EQ(PatchSource(29, 6), mMapper->GetStoredSource(cChannelMapper::LIST_FX_INPUTS, 8));
    EXPECT_EQ(1, Route(cChannelMapper::PORT_FX, 8).mMuted);
    EXPECT_EQ(0, Route(cChannelMapper::PORT_FX, 2).mMuted);
    EXPECT_TRUE(mMapper->GetFXInsert(1));
    EXPECT_FALSE(mMapper->GetFXReturns(1));
    EXPECT_TRUE(mRack.Has("I 1 10"));
    EXPECT_TRUE(mMapper->GetFXFedBySend(0));
    ASSERT_FALSE(Of(cChannelMapper::M_FX_RETURNS + 1).empty());
    EXPECT_EQ(0, Of(cChannelMapper::M_FX_RETURNS + 1).back().GetUBYTE(0));

    // Unit 0's output patched into a channel is no longer a return.
    std::vector<sAudioSource> inputs = Stored(cChannelMapper::LIST_INPUTS);
    inputs[0] = PatchSource(28, 1);
    SendToMapper(cChannelMapper::M_INPUT_SOURCES, List(inputs));
    EXPECT_FALSE(mMapper->GetFXReturns(0));
    EXPECT_TRUE(mMapper->GetFXFedBySend(0));
}

TEST_F(ChannelMapperPatchTest, InsertReturnsReportTheirStateAndLinkASocketToZeroDecibels)
{
    SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
    Build();
    const ULONG before = GetSystemBuilder()->GetRequested();
    std::vector<sAudioSource> insertA(128);
    insertA[2] = PatchSource(0, 10);  // a preamp socket
    insertA[3] = PatchSource(28, 0);  // an FX unit: internal
    SendToMapper(cChannelMapper::M_INSERT_A_SOURCES, List(insertA));
    EXPECT_TRUE(mRack.Has("A 2 10"));
    EXPECT_TRUE(mRack.Has("A 3 11"));
    EXPECT_TRUE(mRack.Has("A 4 00"));
    EXPECT_EQ(before + 6, GetSystemBuilder()->GetRequested());

    mRack.mCalls.clear();
    mMapper->UpdateInsertAssignments();
    // 128 channels twice, and every configured mix: 8 + 2 * 4 + 4 + 2 * 2 + 2 mains + 2.
    EXPECT_EQ(256u + 28u, mRack.mCalls.size());
}

TEST_F(ChannelMapperPatchTest, SideChainsAreWrittenIntoTheRouter)
{
    Build();
    cLogCapture log;
    mMapper->ClearChangedMarks();
    mMapper->SetSideChainSelect(false, AUDIO_CHANNEL_MIX, 3, false, AUDIO_CHANNEL_INPUT, 4);
    EXPECT_TRUE(log.Contains("Attempting to set gate sidechain in Mix Channel. Compressor: 0"));
    EXPECT_FALSE(mMapper->IsRouteChanged());

    mMapper->SetSideChainSelect(true, AUDIO_CHANNEL_INPUT, 7, true, AUDIO_CHANNEL_MIX, 10);
    const cChannelMapper::sPatchRoute left = Route(cChannelMapper::PORT_INPUT_PROCESSING, 640 + 7);
    const cChannelMapper::sPatchRoute right = Route(cChannelMapper::PORT_INPUT_PROCESSING, 768 + 7);
    EXPECT_EQ(0, left.mMuted);
    EXPECT_EQ(cChannelMapper::PORT_MIX_PROCESSING, left.mPortNumber);
    EXPECT_EQ(650, left.mElement);
    EXPECT_EQ(651, right.mElement);
    mMapper->SetDynamicsSideChainSelect(5, false, AUDIO_CHANNEL_INPUT, 20);
    EXPECT_EQ(1556, Route(cChannelMapper::PORT_VEXOR, 64 + 5).mElement);
    EXPECT_EQ(1556, Route(cChannelMapper::PORT_VEXOR, 128 + 5).mElement);
}

TEST_F(ChannelMapperPatchTest, SingleValueParametersAnswerANewSubscriber)
{
    Build();
    struct sCase
    {
        UWORD mMethod;
        std::vector<UBYTE> mAnswer;
    };
    const sCase cases[] = {
        {cChannelMapper::M_SOUND_CHECK_FIRST, {0, 1}},
        {cChannelMapper::M_SOUND_CHECK_LAST, {0, 128}},
        {cChannelMapper::M_SOUND_CHECK_FIRST_RANGE, {0, 1, 0, 128, 0}},
        {cChannelMapper::M_SOUND_CHECK_LAST_RANGE, {0, 1, 0, 128, 0}},
        {cChannelMapper::M_VIRTUAL_ENABLE + 17, {1}},
        {cChannelMapper::M_SOUND_CHECK_DEVICE, {3}},
        {cChannelMapper::M_TALKBACK_FEED + 5, {0}},
        {cChannelMapper::M_FX_FED_BY_SEND + 2, {1}},
        {cChannelMapper::M_TALKBACK_ACTIVE, {0}},
    };
    for (const sCase& c : cases)
    {
        Subscribe(c.mMethod, true);
        const std::vector<cJXNetMessage> answers = Of(c.mMethod);
        ASSERT_EQ(1u, answers.size()) << c.mMethod;
        EXPECT_EQ(c.mAnswer, std::vector<UBYTE>(answers[0].mData, answers[0].mData + answers[0].mLength)) << c.mMethod;
    }
    // Output-only parameters drop what is sent to them.
    Subscribe(cChannelMapper::M_FX_RETURNS);
    SendToMapper(cChannelMapper::M_FX_RETURNS, {0}, false);
    EXPECT_TRUE(mMapper->GetFXReturns(0));
}

// The feeds keep their values in the patch's own block, reach the rack's attenuators and
// answer through the patch bay; the polarity block follows and is applied at start.
TEST_F(ChannelMapperPatchTest, FeedsAndPolarityLiveInThePatchBaysStorageAndReachTheRack)
{
    Build();
    for (int i = 0; i < 6; ++i)
        mMapper->ActionTick();
    EXPECT_TRUE(mRack.Has("O 0 10"));
    EXPECT_TRUE(mRack.Has("O 63 00"));
    mRack.mCalls.clear();

    // Talkback on mix 0 through the entry point: attenuated, switched, released.
    SendToMapper(cChannelMapper::M_TALKBACK_FEED, {1}, false);
    SendToMapper(cChannelMapper::M_TALKBACK_SWITCH_A, {1}, false);
    mMapper->ActionTick();
    EXPECT_EQ((std::vector<std::string>{"O 0 10"}), mRack.mCalls);
    for (int i = 0; i < 4; ++i)
        mMapper->ActionTick();
    EXPECT_TRUE(mRack.Has("O 0 00"));
    EXPECT_EQ(8, Route(cChannelMapper::PORT_MIX_PROCESSING, 64).mElement);
    EXPECT_EQ(cChannelMapper::PORT_MONITOR, Route(cChannelMapper::PORT_MIX_PROCESSING, 64).mPortNumber);

    SendToMapper(cChannelMapper::M_SOUND_CHECK_DEVICE, {1}, false);
    SendToMapper(cChannelMapper::M_SOUND_CHECK_FIRST, {0, 0}, false);
    ASSERT_NE(nullptr, mMapper->GetOutputPolarity());
    cJXNetMessage flag = MakeMessage(mMapper->GetOutputPolarity()->GetHandle(), 4096 + 2, 1);
    flag.SetUBYTE(1, 0);
    Send(flag);
    Drain();
    EXPECT_EQ(1, Route(cChannelMapper::PORT_LOCAL, 2).mInverted);
    EXPECT_TRUE(mMapper->IsChangeMarked(1281));

    // After a restart the stored values are back, the socket is patched inverted at once and
    // the talkback switches start off.
    Build();
    EXPECT_EQ(1, mMapper->GetSoundCheckDevice());
    EXPECT_EQ(127, mMapper->GetSoundCheckFirst());
    EXPECT_TRUE(mMapper->GetTalkbackFlag(0));
    EXPECT_FALSE(mMapper->IsTalkbackActive());
    EXPECT_EQ(1, Route(cChannelMapper::PORT_LOCAL, 2).mInverted);
    const std::vector<cJXNetMessage> before = Of(cChannelMapper::M_SOUND_CHECK_DEVICE);
    Subscribe(cChannelMapper::M_SOUND_CHECK_DEVICE, true);
    const std::vector<cJXNetMessage> device = Of(cChannelMapper::M_SOUND_CHECK_DEVICE);
    ASSERT_EQ(before.size() + 1, device.size());
    EXPECT_EQ(1, device.back().GetUBYTE(0));

    // A new mixer configuration clears the feeds, each mix switching quietly.
    for (int i = 0; i < 6; ++i)
        mMapper->ActionTick();
    SendToMapper(cChannelMapper::M_SIGNAL_GENERATOR_FEED + 8, {1}, false); // stereo group 0, left leg
    EXPECT_TRUE(mMapper->GetSignalGeneratorFlag(9));
    for (int i = 0; i < 6; ++i)
        mMapper->ActionTick();
    mRack.mCalls.clear();
    mMapper->MixerConfigurationChanged(PatchConfiguration());
    Drain();
    EXPECT_FALSE(mMapper->GetTalkbackFlag(0));
    EXPECT_FALSE(mMapper->GetSignalGeneratorFlag(8));
    EXPECT_FALSE(mMapper->GetSignalGeneratorFlag(9));
    mMapper->ActionTick();
    EXPECT_TRUE(mRack.Has("O 0 10"));
    EXPECT_TRUE(mRack.Has("O 9 10"));
}
