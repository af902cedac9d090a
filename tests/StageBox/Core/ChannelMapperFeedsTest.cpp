#include "StageBox/Core/ChannelMapper.h"

#include "KQXCommon/SubscribeHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The patch bay with its engine calls written down instead of made.
class cFeedMapper : public cChannelMapper
{
public:
    std::vector<std::string> mCalls;

protected:
    void SetMixAttenuationOverride(UBYTE mix, SWORD gain) override
    {
        mCalls.push_back("attenuate " + std::to_string(mix) + " " + std::to_string(gain));
    }
    void ReleaseMixAttenuationOverride(UBYTE mix) override { mCalls.push_back("release " + std::to_string(mix)); }
    void InputPreAmpAssignment(UBYTE channel, bool remove) override
    {
        mCalls.push_back(std::string(remove ? "remove " : "create ") + std::to_string(channel));
    }
};

sAudioSource Source(ULONG type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

class ChannelMapperFeedsTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mMapper = std::make_unique<cFeedMapper>();
        mRecorder = std::make_unique<cRecordingObject>("Feed Recorder", 400);
        mRecorder->mEchoSets = false;
        // Two mono groups (mixes 0, 1) and two stereo auxes (2/3, 4/5).
        sMixerConfigurationSettings configuration;
        configuration.mMonoGroups = 2;
        configuration.mStereoAuxes = 2;
        mMapper->SetMixerConfiguration(configuration);
    }
    void TearDown() override
    {
        mRecorder.reset();
        mMapper.reset();
        cRegistryFixture::TearDown();
    }

    void Listen(std::initializer_list<UWORD> methods)
    {
        for (UWORD method : methods)
            SubscribeLocal(*mMapper, *mRecorder, method);
        Drain();
    }
    void Byte(UWORD method, UBYTE value)
    {
        cJXNetMessage m = MakeMessage(mMapper->GetHandle(), method, 1);
        m.SetUBYTE(value, 0);
        EXPECT_TRUE(mMapper->HandleFeedMessage(m));
        Drain();
    }
    void Word(UWORD method, UWORD value)
    {
        cJXNetMessage m = MakeMessage(mMapper->GetHandle(), method, 2);
        m.SetUWORD(value, 0);
        EXPECT_TRUE(mMapper->HandleFeedMessage(m));
        Drain();
    }
    std::vector<std::string> Tick()
    {
        mMapper->mCalls.clear();
        mMapper->ActionTick();
        return mMapper->mCalls;
    }
    // The external-input sink of mix m: port and element, or -1 while it is silent.
    int MixFeed(UBYTE mix)
    {
        const cChannelMapper::sPatchRoute route = mMapper->GetRoute(
            static_cast<UWORD>(mMapper->GetChannelMapIndex(cChannelMapper::PORT_MIX_PROCESSING) + 64 + mix));
        return route.mMuted != 0 ? -1 : route.mPortNumber * 1000 + route.mElement;
    }
    int InputFeed(UBYTE channel)
    {
        const cChannelMapper::sPatchRoute route = mMapper->GetRoute(
            static_cast<UWORD>(mMapper->GetChannelMapIndex(cChannelMapper::PORT_INPUT_PROCESSING) + 128 + channel));
        return route.mMuted != 0 ? -1 : route.mPortNumber * 1000 + route.mElement;
    }
    std::vector<UBYTE> Bytes(UWORD method)
    {
        std::vector<UBYTE> values;
        for (const cJXNetMessage& m : ReceivedWithMethod(*mRecorder, method))
            values.push_back(m.mLength > 0 ? m.GetUBYTE(0) : 0xEE);
        return values;
    }
    // Sends a stored list to the patch bay as a peer would.
    void SendList(UWORD method, const sAudioSource* sources, UWORD count)
    {
        cJXNetMessage m = MakeMessage(mMapper->GetHandle(), method, static_cast<UWORD>(3 * count));
        for (UWORD i = 0; i < count; ++i)
        {
            m.SetUBYTE(static_cast<UBYTE>(sources[i].mSourceType), static_cast<UWORD>(3 * i));
            m.SetUWORD(sources[i].mSourceNumber, static_cast<UWORD>(3 * i + 1));
        }
        mMapper->EntrypointMessage(m);
        Drain();
    }
    // 4097: the virtual sources, then the record sources.
    void SendSoundCheckSources(const sAudioSource* virtualSources, const sAudioSource* recordSources)
    {
        sAudioSource both[256];
        for (UWORD i = 0; i < 128; ++i)
        {
            both[i] = virtualSources[i];
            both[128 + i] = recordSources[i];
        }
        SendList(cChannelMapper::M_VIRTUAL_AND_RECORD_SOURCES, both, 256);
    }
    sAudioSource Stored(cChannelMapper::eList list, UWORD i) { return mMapper->GetStoredSource(list, i); }
    void RunIdle()
    {
        for (int i = 0; i < 6; ++i)
            Tick();
    }

    std::unique_ptr<cFeedMapper> mMapper;
    std::unique_ptr<cRecordingObject> mRecorder;
};
} // namespace

TEST_F(ChannelMapperFeedsTest, TheSoundCheckRangeIsClampedAndEachEndSendsTheOthersRange)
{
    Listen({cChannelMapper::M_SOUND_CHECK_FIRST_RANGE, cChannelMapper::M_SOUND_CHECK_LAST_RANGE,
            cChannelMapper::M_SOUND_CHECK_FIRST, cChannelMapper::M_SOUND_CHECK_LAST});
    struct sCase
    {
        UWORD mMethod;
        UWORD mValue;
        int mFirst;
        int mLast;
        int mRangeMethod; // 0: no range sent
        int mRangeA;
        int mRangeB;
    };
    const sCase cases[] = {
        {4099, 50, 0, 50, 4100, 1, 50},    {4099, 200, 0, 128, 4100, 1, 128}, {4098, 0, 127, 128, 4101, 128, 128},
        {4099, 5, 127, 127, 4100, 1, 127}, {4098, 200, 127, 127, 0, 0, 0},    {4098, 3, 2, 127, 4101, 3, 128},
        {4098, 129, 127, 127, 4101, 128, 128}, {4099, 256 + 64, 127, 127, 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mMethod) + " = " + std::to_string(c.mValue));
        mRecorder->Clear();
        Word(c.mMethod, c.mValue);
        EXPECT_EQ(c.mFirst, mMapper->GetSoundCheckFirst());
        EXPECT_EQ(c.mLast, mMapper->GetSoundCheckLast());
        const std::vector<UWORD> methods = mRecorder->ReceivedMethods();
        // The message itself is always passed on.
        EXPECT_EQ(1, std::count(methods.begin(), methods.end(), c.mMethod));
        const UWORD otherRange = c.mMethod == 4098 ? 4101 : 4100;
        const std::vector<cJXNetMessage> ranges = ReceivedWithMethod(*mRecorder, otherRange);
        ASSERT_EQ(c.mRangeMethod != 0 ? 1u : 0u, ranges.size());
        if (c.mRangeMethod != 0)
        {
            ASSERT_EQ(5, ranges[0].mLength);
            EXPECT_EQ(c.mRangeA, ranges[0].GetUWORD(0));
            EXPECT_EQ(c.mRangeB, ranges[0].GetUWORD(2));
            EXPECT_EQ(0, ranges[0].GetUBYTE(4));
        }
    }
    EXPECT_TRUE(mMapper->IsChangeMarked(1282)); // the range's place in the status

    // A status range gets the same clamps; its ends go out as 4098 and 4099.
    mRecorder->Clear();
    EXPECT_TRUE(mMapper->SetSoundCheckRangeFromStatus(200, 250));
    Drain();
    EXPECT_EQ(127, mMapper->GetSoundCheckFirst());
    EXPECT_EQ(128, mMapper->GetSoundCheckLast());
    ASSERT_EQ(1u, ReceivedWithMethod(*mRecorder, 4099).size());
    EXPECT_EQ(128, ReceivedWithMethod(*mRecorder, 4099)[0].GetUWORD(0));
    EXPECT_TRUE(ReceivedWithMethod(*mRecorder, 4100).empty());
    EXPECT_TRUE(mMapper->SetSoundCheckRangeFromStatus(10, 4));
    EXPECT_EQ(10, mMapper->GetSoundCheckFirst());
    EXPECT_EQ(10, mMapper->GetSoundCheckLast());
    EXPECT_FALSE(mMapper->SetSoundCheckRangeFromStatus(10, 10));
}

TEST_F(ChannelMapperFeedsTest, EveryMixSwitchesOnceAtStartAndTalkbackSwitchesOnTheFourthTick)
{
    // Construction gives all 64 mixes one cycle: attenuated on tick 1, released on tick 5.
    std::vector<std::string> first = Tick();
    ASSERT_EQ(64u, first.size());
    EXPECT_EQ("attenuate 0 -16384", first[0]);
    EXPECT_EQ("attenuate 63 -16384", first[63]);
    EXPECT_TRUE(Tick().empty());
    EXPECT_TRUE(Tick().empty());
    EXPECT_TRUE(Tick().empty());
    std::vector<std::string> fifth = Tick();
    ASSERT_EQ(64u, fifth.size());
    EXPECT_EQ("release 0", fifth[0]);
    EXPECT_TRUE(Tick().empty());

    Listen({cChannelMapper::M_TALKBACK_ACTIVE});
    Byte(cChannelMapper::M_TALKBACK_FEED + 0, 1);
    RunIdle();
    EXPECT_EQ(-1, MixFeed(0)); // talkback is not active: the group keeps its (empty) input
    EXPECT_EQ((std::vector<UBYTE>{0}), Bytes(cChannelMapper::M_TALKBACK_ACTIVE));

    mRecorder->Clear();
    Byte(cChannelMapper::M_TALKBACK_SWITCH_A, 1);
    EXPECT_TRUE(mMapper->IsTalkbackActive());
    EXPECT_EQ((std::vector<UBYTE>{1}), Bytes(cChannelMapper::M_TALKBACK_ACTIVE));
    EXPECT_EQ((std::vector<std::string>{"attenuate 0 -16384"}), Tick());
    EXPECT_TRUE(Tick().empty());
    EXPECT_TRUE(Tick().empty());
    EXPECT_EQ(-1, MixFeed(0));
    EXPECT_TRUE(Tick().empty());
    EXPECT_EQ(cChannelMapper::PORT_MONITOR * 1000 + 8, MixFeed(0));
    EXPECT_EQ((std::vector<std::string>{"release 0"}), Tick());
    EXPECT_TRUE(Tick().empty());

    // The second switch changes nothing while the first is on.
    mRecorder->Clear();
    Byte(cChannelMapper::M_TALKBACK_SWITCH_B, 1);
    Byte(cChannelMapper::M_TALKBACK_SWITCH_A, 0);
    EXPECT_TRUE(Bytes(cChannelMapper::M_TALKBACK_ACTIVE).empty());
    EXPECT_TRUE(Tick().empty());
}

TEST_F(ChannelMapperFeedsTest, StereoMixesTakeFeedFlagsOnTheirLeftLegForBothLegs)
{
    RunIdle();
    Listen({cChannelMapper::M_TALKBACK_ACTIVE, cChannelMapper::M_TALKBACK_FEED + 2,
            cChannelMapper::M_TALKBACK_FEED + 3, cChannelMapper::M_SIGNAL_GENERATOR_FEED + 2,
            cChannelMapper::M_SIGNAL_GENERATOR_FEED + 3});

    // Talkback on with no mix flagged: stored, no cycle, 4325 = 0.
    Byte(cChannelMapper::M_TALKBACK_SWITCH_A, 1);
    EXPECT_TRUE(mMapper->IsTalkbackActive());
    EXPECT_EQ((std::vector<UBYTE>{0}), Bytes(cChannelMapper::M_TALKBACK_ACTIVE));
    EXPECT_TRUE(Tick().empty());

    // The right leg's own message is ignored and not passed on.
    mRecorder->Clear();
    Byte(cChannelMapper::M_TALKBACK_FEED + 3, 1);
    EXPECT_FALSE(mMapper->GetTalkbackFlag(3));
    EXPECT_TRUE(mRecorder->Received().empty());

    Byte(cChannelMapper::M_TALKBACK_FEED + 2, 1);
    EXPECT_TRUE(mMapper->GetTalkbackFlag(2));
    EXPECT_TRUE(mMapper->GetTalkbackFlag(3));
    EXPECT_EQ((std::vector<UBYTE>{1}), Bytes(cChannelMapper::M_TALKBACK_FEED + 3));
    EXPECT_EQ((std::vector<UBYTE>{1}), Bytes(cChannelMapper::M_TALKBACK_FEED + 2));
    EXPECT_EQ((std::vector<UBYTE>{1}), Bytes(cChannelMapper::M_TALKBACK_ACTIVE));
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_EQ(cChannelMapper::PORT_MONITOR * 1000 + 8, MixFeed(2));
    EXPECT_EQ(cChannelMapper::PORT_MONITOR * 1000 + 8, MixFeed(3));
    RunIdle();

    // Talkback holds the aux: the generator's flag switches nothing there, but mix 0 switches.
    mRecorder->Clear();
    Byte(cChannelMapper::M_SIGNAL_GENERATOR_FEED + 2, 1);
    EXPECT_TRUE(mMapper->GetSignalGeneratorFlag(3));
    EXPECT_EQ((std::vector<UBYTE>{1}), Bytes(cChannelMapper::M_SIGNAL_GENERATOR_FEED + 3));
    EXPECT_TRUE(Bytes(cChannelMapper::M_TALKBACK_ACTIVE).empty());
    EXPECT_TRUE(Tick().empty());
    Byte(cChannelMapper::M_SIGNAL_GENERATOR_FEED + 0, 1);
    EXPECT_EQ((std::vector<std::string>{"attenuate 0 -16384"}), Tick());
    RunIdle();
    EXPECT_EQ(cChannelMapper::PORT_MONITOR * 1000 + 9, MixFeed(0));

    // Clearing one by one sends each left leg's 0 (its right leg through the flag rule).
    mRecorder->Clear();
    cJXNetMessage clear = MakeMessage(mMapper->GetHandle(), cChannelMapper::M_CLEAR_TALKBACK_FEEDS_SINGLY);
    EXPECT_TRUE(mMapper->HandleFeedMessage(clear));
    Drain();
    EXPECT_FALSE(mMapper->GetTalkbackFlag(3));
    EXPECT_EQ((std::vector<UBYTE>{0}), Bytes(cChannelMapper::M_TALKBACK_FEED + 2));
    EXPECT_EQ((std::vector<UBYTE>{0}), Bytes(cChannelMapper::M_TALKBACK_FEED + 3));
    RunIdle();
    // The generator takes the aux back once talkback has let go.
    EXPECT_EQ(cChannelMapper::PORT_MONITOR * 1000 + 9, MixFeed(2));
    EXPECT_EQ(cChannelMapper::PORT_MONITOR * 1000 + 9, MixFeed(3));

    // Clearing all at once switches every mix and sends only the talkback state.
    Byte(cChannelMapper::M_TALKBACK_FEED + 0, 1);
    RunIdle();
    mRecorder->Clear();
    cJXNetMessage clearAll = MakeMessage(mMapper->GetHandle(), cChannelMapper::M_CLEAR_TALKBACK_FEEDS);
    EXPECT_TRUE(mMapper->HandleFeedMessage(clearAll));
    Drain();
    EXPECT_FALSE(mMapper->GetTalkbackFlag(0));
    EXPECT_EQ((std::vector<UBYTE>{0}), Bytes(cChannelMapper::M_TALKBACK_ACTIVE));
    EXPECT_TRUE(Bytes(cChannelMapper::M_TALKBACK_FEED + 2).empty());
    EXPECT_EQ(64u, Tick().size());
}

TEST_F(ChannelMapperFeedsTest, PlaybackTakesTheVirtualSourcesWithinTheRangeAndEnablesEveryChannel)
{
    sAudioSource inputs[128];
    for (int c = 0; c < 128; ++c)
        inputs[c] = Source(0, static_cast<UWORD>(c & 63));
    SendList(cChannelMapper::M_INPUT_SOURCES, inputs, 128);
    for (UBYTE c = 0; c < 128; ++c)
        mMapper->ReapplyInputChannel(c);
    Listen({cChannelMapper::M_VIRTUAL_ENABLE + 5, cChannelMapper::M_VIRTUAL_ENABLE + 6});

    Byte(cChannelMapper::M_VIRTUAL_ENABLE + 5, 0);
    Word(cChannelMapper::M_SOUND_CHECK_LAST, 10);
    mRecorder->Clear();
    Byte(cChannelMapper::M_SOUND_CHECK_MODE, 2);
    EXPECT_EQ((std::vector<UBYTE>{1}), Bytes(cChannelMapper::M_VIRTUAL_ENABLE + 5));
    EXPECT_TRUE(Bytes(cChannelMapper::M_VIRTUAL_ENABLE + 6).empty());
    // Device 3 plays back on the main link from input 44.
    EXPECT_EQ(cChannelMapper::PORT_MAIN_VEXALINK * 1000 + 44 + 3, InputFeed(3));
    EXPECT_EQ(cChannelMapper::PORT_MAIN_VEXALINK * 1000 + 44 + 5, InputFeed(5));
    EXPECT_EQ(cChannelMapper::PORT_LOCAL * 1000 + 20, InputFeed(20)); // outside the range: its socket
    EXPECT_TRUE(mMapper->IsVirtualSoundCheckPlayback(3));

    // A new virtual source of a playing channel: its preamp assignment is dropped and made again.
    sAudioSource virtualSources[128];
    sAudioSource recordSources[128];
    for (UWORD c = 0; c < 128; ++c)
    {
        virtualSources[c] = Stored(cChannelMapper::LIST_VIRTUAL, c);
        recordSources[c] = Stored(cChannelMapper::LIST_RECORD, c);
    }
    virtualSources[4] = Source(38, 200);
    virtualSources[30] = Source(38, 2);
    mMapper->mCalls.clear();
    SendSoundCheckSources(virtualSources, recordSources);
    EXPECT_EQ((std::vector<std::string>{"remove 4", "create 4", "create 30"}), mMapper->mCalls);
    EXPECT_EQ(cChannelMapper::PORT_LOCAL * 1000 + 4, InputFeed(4));
    EXPECT_EQ(cChannelMapper::PORT_MAIN_VEXALINK * 1000 + 44 + 2, InputFeed(30));
    // The virtual sources sit at 385 in the status, three bytes each.
    EXPECT_TRUE(mMapper->IsChangeMarked(385 + 3 * 4));
    EXPECT_FALSE(mMapper->IsChangeMarked(385 + 3 * 5));

    // The device moves playback without a re-patch; the next mode change takes it.
    Byte(cChannelMapper::M_SOUND_CHECK_DEVICE, 1);
    EXPECT_EQ(cChannelMapper::PORT_MAIN_VEXALINK * 1000 + 44 + 3, InputFeed(3));
    Byte(cChannelMapper::M_SOUND_CHECK_MODE, 0);
    EXPECT_EQ(cChannelMapper::PORT_LOCAL * 1000 + 3, InputFeed(3));
    Byte(cChannelMapper::M_SOUND_CHECK_MODE, 2);
    EXPECT_EQ(cChannelMapper::PORT_IO_2 * 1000 + 3, InputFeed(3));
    Byte(cChannelMapper::M_SOUND_CHECK_DEVICE, 9);
    Byte(cChannelMapper::M_SOUND_CHECK_MODE, 0);
    Byte(cChannelMapper::M_SOUND_CHECK_MODE, 2);
    EXPECT_EQ(-1, InputFeed(3)); // no such device: silent
}

TEST_F(ChannelMapperFeedsTest, RecordOutputsCarryTheChannelsSocketOnTheDevicesOutputs)
{
    sAudioSource inputs[128];
    sAudioSource portOne[128];
    sAudioSource mainLink[512];
    for (int c = 0; c < 128; ++c)
    {
        inputs[c] = Source(0, static_cast<UWORD>(c & 63));
        portOne[c] = Source(35, static_cast<UWORD>(c & 63)); // a mix bus output
    }
    mainLink[50] = Source(35, 7);
    SendList(cChannelMapper::M_INPUT_SOURCES, inputs, 128);
    SendList(cChannelMapper::M_PORT_OUTPUTS, portOne, 128);
    SendList(cChannelMapper::M_MAIN_LINK_OUTPUTS, mainLink, 512);
    auto output = [&](cChannelMapper::eChannelMapperPorts port, UWORD i) {
        const cChannelMapper::sPatchRoute route =
            mMapper->GetRoute(static_cast<UWORD>(mMapper->GetChannelMapIndex(port) + i));
        return route.mMuted != 0 ? -1 : route.mPortNumber * 1000 + route.mElement;
    };

    Word(cChannelMapper::M_SOUND_CHECK_LAST, 10);
    Byte(cChannelMapper::M_SOUND_CHECK_DEVICE, 0);
    Byte(cChannelMapper::M_SOUND_CHECK_MODE, 1);
    EXPECT_EQ(cChannelMapper::PORT_LOCAL * 1000 + 2, output(cChannelMapper::PORT_IO_1, 2));
    EXPECT_EQ(cChannelMapper::PORT_MIXER * 1000 + 12, output(cChannelMapper::PORT_IO_1, 12)); // beyond the range
    EXPECT_EQ(cChannelMapper::PORT_MIXER * 1000 + 7, output(cChannelMapper::PORT_MAIN_VEXALINK, 50));

    // Output 2 records channel 9 now; bank 1 of the main link takes the recording.
    sAudioSource virtuals[128];
    sAudioSource records[128];
    for (UWORD i = 0; i < 128; ++i)
    {
        virtuals[i] = Stored(cChannelMapper::LIST_VIRTUAL, i);
        records[i] = Stored(cChannelMapper::LIST_RECORD, i);
    }
    records[2] = Source(40, 9);
    records[3] = Source(20, 0);
    Byte(cChannelMapper::M_SOUND_CHECK_DEVICE, 3);
    SendSoundCheckSources(virtuals, records);
    EXPECT_TRUE(mMapper->IsChangeMarked(769 + 3 * 2)); // record source 2's place in the status
    EXPECT_EQ(cChannelMapper::PORT_LOCAL * 1000 + 9, output(cChannelMapper::PORT_MAIN_VEXALINK, 50));
    EXPECT_EQ(-1, output(cChannelMapper::PORT_MAIN_VEXALINK, 51)); // no record source: the stored output (none)
    // The slot keeps its recording until the outputs are applied again.
    EXPECT_EQ(cChannelMapper::PORT_LOCAL * 1000 + 2, output(cChannelMapper::PORT_IO_1, 2));
    mMapper->ReapplyRecordCapableOutputs();
    EXPECT_EQ(cChannelMapper::PORT_MIXER * 1000 + 2, output(cChannelMapper::PORT_IO_1, 2));
}

TEST_F(ChannelMapperFeedsTest, ANewSubscriberGetsTheFeedValues)
{
    Word(cChannelMapper::M_SOUND_CHECK_FIRST, 5);
    Byte(cChannelMapper::M_TALKBACK_FEED + 2, 1);
    Byte(cChannelMapper::M_SOUND_CHECK_MODE, 2);
    mRecorder->Clear();
    struct sCase
    {
        UWORD mMethod;
        std::vector<UBYTE> mBytes;
    };
    const sCase cases[] = {
        {4098, {0, 5}},          {4099, {0, 128}},    {4100, {0, 1, 0, 128, 0}}, {4101, {0, 5, 0, 128, 0}},
        {4102 + 7, {1}},         {4230, {2}},         {4231, {3}},               {4258 + 3, {1}},
        {4323, {0}},             {4325, {0}},         {4327 + 2, {0}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        mRecorder->Clear();
        EXPECT_TRUE(mMapper->UpdateNewFeedObject(0, mRecorder->GetHandle(), c.mMethod, c.mMethod));
        Drain();
        const std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mRecorder, c.mMethod);
        ASSERT_EQ(1u, replies.size());
        std::vector<UBYTE> bytes;
        for (UWORD i = 0; i < replies[0].mLength; ++i)
            bytes.push_back(replies[0].GetUBYTE(i));
        EXPECT_EQ(c.mBytes, bytes);
    }
    // The lists (a stored list of the patch's own): 128 virtual then 128 record sources, three
    // bytes each.
    mRecorder->Clear();
    EXPECT_FALSE(mMapper->UpdateNewFeedObject(0, mRecorder->GetHandle(), 4097, 4097));
    mMapper->UpdateNewObject(0, mRecorder->GetHandle(), 4097, 4097);
    Drain();
    const std::vector<cJXNetMessage> lists = ReceivedWithMethod(*mRecorder, 4097);
    ASSERT_EQ(1u, lists.size());
    ASSERT_EQ(768, lists[0].mLength);
    EXPECT_EQ(38, lists[0].GetUBYTE(3 * 9));
    EXPECT_EQ(9, lists[0].GetUWORD(3 * 9 + 1));
    EXPECT_EQ(40, lists[0].GetUBYTE(3 * (128 + 9)));
    EXPECT_FALSE(mMapper->UpdateNewFeedObject(0, mRecorder->GetHandle(), 4096, 4096));
    EXPECT_FALSE(mMapper->UpdateNewFeedObject(0, mRecorder->GetHandle(), 4391, 4391));
}
