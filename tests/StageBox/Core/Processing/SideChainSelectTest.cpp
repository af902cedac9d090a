#include "StageBox/Core/Processing/SideChainSelect.h"
#include "StageBox/Core/Processing/SideChainSelectDriver.h"
#include "StageBox/Core/Processing/SideChainSelectIntermediate.h"

#include "ProcessingFixture.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/QuentaIdentification.h"

#include <cstdio>

namespace
{
// Switch bits of an input's gate and compressor selects: (stereo, own).
constexpr UBYTE kGateStereo = 2;
constexpr UBYTE kGateOwn = 3;
constexpr UBYTE kCompressorStereo = 4;
constexpr UBYTE kCompressorOwn = 6;

class SideChainSelectTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mIdentification = Make<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification;
        sMixerConfigurationSettings mixer;
        mixer.mMonoGroups = 2;
        mixer.mMonoAuxes = 4;
        mixer.mStereoAuxes = 2;
        mixer.mMonoFXSends = 2;
        mixer.mMainMixMode = MAIN_MIX_MODE_LR;
        mIdentification->SetMixerConfiguration(mixer);
        mUI = Make<cRecordingObject>("UI", 1);
    }
    void TearDown() override
    {
        gQuentaIdentification = nullptr;
        cProcessingFixture::TearDown();
    }
    void SetPair(int pair, bool stereo)
    {
        sInputConfigurationSettings input = mIdentification->GetInputConfiguration();
        input.mStereo[pair] = stereo ? 1 : 0;
        cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), cQuentaIdentification::M_SET_INPUT_CONFIGURATION,
                                      65);
        input.PackJXNetMessage(m, 0);
        m.SetUBYTE(1, 64);
        Send(m);
        Drain();
    }
    cSideChainSelectDriver* MakeSelect(int input, bool compressor)
    {
        char name[64];
        std::snprintf(name, sizeof name, compressor ? "Compressor side chain source, Input Channel %02d"
                                                    : "Gate side chain source, Input Channel %02d",
                      input + 1);
        return Make<cSideChainSelectDriver>(name, &mMapper, AUDIO_CHANNEL_INPUT, static_cast<UBYTE>(input), compressor,
                                            mStorage.get(), &mInputProc, compressor ? kCompressorStereo : kGateStereo,
                                            compressor ? kCompressorOwn : kGateOwn);
    }
    void Choose(cSideChainSelect& select, int type, int number)
    {
        Deliver(select, cSideChainSelect::P_SOURCE, cPayload().Byte(type).Byte(number), mUI->GetHandle());
    }
    // The input's switch word as last written to the processor.
    int64_t SwitchWord(int input) { return InputWord(static_cast<UWORD>(0xE080 + input)); }
    bool Bit(int input, int bit) { return ((SwitchWord(input) >> bit) & 1) != 0; }

    cQuentaIdentification* mIdentification = nullptr;
    cChannelMapper mMapper;
    cRecordingObject* mUI = nullptr;
};
} // namespace

TEST_F(SideChainSelectTest, AFreshSelectListensToItsOwnChannelWithoutTheMapper)
{
    cSideChainSelect* select = MakeSelect(9, true)->GetSideChainSelect();
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_INPUT, 9), select->GetSource());
    EXPECT_TRUE(Bit(9, kCompressorOwn));
    EXPECT_FALSE(Bit(9, kCompressorStereo));

    Choose(*select, CHANNEL_STRIP_INPUT, 3);
    EXPECT_FALSE(Bit(9, kCompressorOwn));
    ASSERT_EQ(1, mMapper.GetSideChainRoutes());
    const cChannelMapper::sSideChainRoute& route = mMapper.GetLastSideChainRoute();
    EXPECT_TRUE(route.mCompressor);
    EXPECT_EQ(AUDIO_CHANNEL_INPUT, route.mChannelType);
    EXPECT_EQ(9, route.mChannel);
    EXPECT_FALSE(route.mStereo);
    EXPECT_EQ(AUDIO_CHANNEL_INPUT, route.mTargetType);
    EXPECT_EQ(3, route.mTarget);

    // Back to itself: the own bit, and the mapper is not asked.
    Choose(*select, CHANNEL_STRIP_INPUT, 9);
    EXPECT_TRUE(Bit(9, kCompressorOwn));
    EXPECT_EQ(1, mMapper.GetSideChainSelectCalls());
}

TEST_F(SideChainSelectTest, SourcesThatCannotFeedADetectorFallBackToTheOwnChannel)
{
    cSideChainSelect* select = MakeSelect(0, false)->GetSideChainSelect();
    struct sCase
    {
        int mType;
        int mNumber;
    };
    // FX sends and the FX return, a group the configuration does not provide, an input beyond
    // the rack's inputs.
    const sCase cases[] = {{CHANNEL_STRIP_MONO_FX_SEND, 0}, {CHANNEL_STRIP_STEREO_FX_SEND, 0},
                           {CHANNEL_STRIP_FX_RETURN, 1},    {CHANNEL_STRIP_STEREO_GROUP, 0},
                           {CHANNEL_STRIP_MONO_GROUP, 2},   {CHANNEL_STRIP_INPUT, 200}};
    for (const sCase& c : cases)
    {
        Choose(*select, CHANNEL_STRIP_INPUT, 1);
        ASSERT_FALSE(Bit(0, kGateOwn));
        mLog.Clear();
        Choose(*select, c.mType, c.mNumber);
        EXPECT_TRUE(Bit(0, kGateOwn)) << c.mType << "/" << c.mNumber;
        EXPECT_EQ(sChannelStripKey(static_cast<eChannelStripType>(c.mType), static_cast<UBYTE>(c.mNumber)),
                  select->GetSource());
        EXPECT_EQ(0, mLog.Count("")) << c.mType;
    }
    EXPECT_EQ(6, mMapper.GetSideChainSelectCalls());
}

TEST_F(SideChainSelectTest, AGroupThatAConfigurationChangeProvidesIsRoutedOnTheNextRoute)
{
    cSideChainSelectDriver* driver = MakeSelect(20, true);
    Choose(*driver->GetSideChainSelect(), CHANNEL_STRIP_STEREO_GROUP, 1);
    EXPECT_TRUE(Bit(20, kCompressorOwn));
    EXPECT_EQ(0, mMapper.GetSideChainSelectCalls());

    sMixerConfigurationSettings mixer = mIdentification->GetMixerConfiguration();
    mixer.mStereoGroups = 2;
    ASSERT_TRUE(mIdentification->SetMixerConfiguration(mixer));
    driver->Route();
    EXPECT_FALSE(Bit(20, kCompressorOwn));
    ASSERT_EQ(1, mMapper.GetSideChainRoutes());
    const UBYTE mix = mixer.GetNumberOfMixChannel(CHANNEL_STRIP_STEREO_GROUP, 1);
    EXPECT_EQ(AUDIO_CHANNEL_MIX, mMapper.GetLastSideChainRoute().mTargetType);
    EXPECT_EQ(mix, mMapper.GetLastSideChainRoute().mTarget);
    EXPECT_EQ(mixer.IsMixNumberStereo(mix), mMapper.GetLastSideChainRoute().mStereo);
}

TEST_F(SideChainSelectTest, StereoPairsRouteTheirLeftChannelAndHearThemselvesAsThePartner)
{
    SetPair(2, true);
    cSideChainSelect* right = MakeSelect(5, true)->GetSideChainSelect();
    EXPECT_TRUE(right->IsOwnStereo());
    EXPECT_FALSE(right->IsFirstOrMono());
    EXPECT_TRUE(Bit(5, kCompressorStereo));

    // The right channel choosing its own left partner uses itself.
    Choose(*right, CHANNEL_STRIP_INPUT, 4);
    EXPECT_TRUE(Bit(5, kCompressorOwn));
    EXPECT_EQ(0, mMapper.GetSideChainSelectCalls());

    // Input 6 of the pair 5/6 hands the pair's first input and stereo to the mapper.
    cSideChainSelect* other = MakeSelect(30, false)->GetSideChainSelect();
    Choose(*other, CHANNEL_STRIP_INPUT, 5);
    EXPECT_FALSE(Bit(30, kGateOwn));
    ASSERT_EQ(1, mMapper.GetSideChainRoutes());
    EXPECT_TRUE(mMapper.GetLastSideChainRoute().mStereo);
    EXPECT_EQ(4, mMapper.GetLastSideChainRoute().mTarget);
    EXPECT_FALSE(mMapper.GetLastSideChainRoute().mCompressor);
}

TEST_F(SideChainSelectTest, AnOldMainTypeIsStoredAndReportedAsMain)
{
    cSideChainSelect* select = MakeSelect(1, true)->GetSideChainSelect();
    Choose(*select, 9, 0);
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_MAIN, 0), select->GetSource());
    EXPECT_FALSE(Bit(1, kCompressorOwn));
    EXPECT_EQ(AUDIO_CHANNEL_MIX, mMapper.GetLastSideChainRoute().mTargetType);

    Deliver(*select, M_ALL_GET_CURRENT_STORE, mUI->GetHandle());
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mUI, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(3, replies[0].mLength);
    EXPECT_EQ(1, replies[0].GetUBYTE(0));
    EXPECT_EQ(CHANNEL_STRIP_MAIN, replies[0].GetUBYTE(1));
    EXPECT_EQ(0, replies[0].GetUBYTE(2));
}

TEST_F(SideChainSelectTest, StatusesOfAnotherVersionOrTooShortChangeNothing)
{
    cSideChainSelect* select = MakeSelect(7, false)->GetSideChainSelect();
    Deliver(*select, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(CHANNEL_STRIP_INPUT).Byte(3));
    EXPECT_TRUE(mLog.Contains("Side chain select version mismatch: 2"));
    Deliver(*select, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(CHANNEL_STRIP_INPUT));
    Deliver(*select, cSideChainSelect::P_SOURCE, cPayload().Byte(CHANNEL_STRIP_INPUT));
    EXPECT_TRUE(mLog.Contains("too short"));
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_INPUT, 7), select->GetSource());
    EXPECT_EQ(0, mMapper.GetSideChainSelectCalls());

    Deliver(*select, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(CHANNEL_STRIP_INPUT).Byte(3));
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_INPUT, 3), select->GetSource());
    EXPECT_FALSE(Bit(7, kGateOwn));
}

TEST_F(SideChainSelectTest, TheIntermediateOfAStereoPairRelaysASourceToBothSelects)
{
    SetPair(5, true);
    cSideChainSelect* left = MakeSelect(10, false)->GetSideChainSelect();
    cSideChainSelect* right = MakeSelect(11, false)->GetSideChainSelect();
    cSideChainSelectIntermediate* pair = Make<cSideChainSelectIntermediate>(
        "SC Select Gate, Input Channel 11 - Intermediate", "Gate side chain source, Input Channel 11",
        "Gate side chain source, Input Channel 12");
    Drain();
    EXPECT_EQ(static_cast<ULONG>(CHANNEL_STRIP_INPUT), pair->GetSourceType());
    EXPECT_EQ(10, pair->GetSourceNumber());

    Deliver(*pair, cSideChainSelectIntermediate::P_SOURCE, cPayload().Byte(CHANNEL_STRIP_MONO_AUX).Byte(3),
            mUI->GetHandle());
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_MONO_AUX, 3), left->GetSource());
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_MONO_AUX, 3), right->GetSource());
    EXPECT_FALSE(Bit(10, kGateOwn));
    EXPECT_FALSE(Bit(11, kGateOwn));
    EXPECT_TRUE(Bit(11, kGateStereo));
    EXPECT_EQ(2, mMapper.GetSideChainRoutes());
}

TEST_F(SideChainSelectTest, TheChannelMapperRefusesSideChainsItCannotRoute)
{
    mMapper.SetSideChainSelect(false, AUDIO_CHANNEL_MIX, 3, false, AUDIO_CHANNEL_INPUT, 0);
    EXPECT_TRUE(mLog.Contains("Attempting to set gate sidechain in Mix Channel. Compressor: 0"));
    mMapper.SetSideChainSelect(true, AUDIO_CHANNEL_INPUT, 3, true, AUDIO_CHANNEL_INPUT, 127);
    EXPECT_TRUE(mLog.Contains("Source number out of range"));
    mMapper.SetSideChainSelect(true, AUDIO_CHANNEL_INPUT, 3, false, AUDIO_CHANNEL_FX_RETURN, 0);
    EXPECT_TRUE(mLog.Contains("which is unsupported as a sidechain"));
    mMapper.SetSideChainSelect(true, AUDIO_CHANNEL_MONITOR, 3, false, AUDIO_CHANNEL_MIX, 0);
    EXPECT_TRUE(mLog.Contains("which has no sidechain-related functionality"));
    EXPECT_EQ(4, mMapper.GetSideChainSelectCalls());
    EXPECT_EQ(0, mMapper.GetSideChainRoutes());
    mMapper.SetSideChainSelect(true, AUDIO_CHANNEL_MIX, 3, true, AUDIO_CHANNEL_MIX, 62);
    EXPECT_EQ(1, mMapper.GetSideChainRoutes());
}
