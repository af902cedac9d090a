#include "StageBox/Core/ChannelGangingMaster.h"

#include "JXNet/Core/SysBuild.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "Processing/ProcessingFixture.h"

#include <cstdio>
#include <string>

namespace
{
struct sLink
{
    std::string mSource;
    std::string mDestination;
    UWORD mParameter;
    UBYTE mSync;
    UBYTE mRemove;
};

class ChannelGangingTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mMixer.mMonoGroups = 4;
        mMixer.mStereoGroups = 2;
        mMixer.mMainMixMode = MAIN_MIX_MODE_LCR;
        mMixer.mMainLRStereo = 1;
        mMixer.mPAFLs = 1;
    }

    cChannelGangingMaster* MakeMaster()
    {
        return Make<cChannelGangingMaster>(nullptr, mStorage.get(), mMixer, &mInput);
    }

    // The 30-byte gang message: type, members (the rest empty), flags by name.
    static cPayload Gang(int type, std::initializer_list<int> members, std::initializer_list<int> setFlags)
    {
        cPayload p;
        p.Byte(type);
        int n = 0;
        for (int m : members)
        {
            p.Byte(m);
            ++n;
        }
        for (; n < 16; ++n)
            p.Byte(255);
        for (int f = 0; f < 13; ++f)
        {
            bool on = false;
            for (int s : setFlags)
                on = on || s == f;
            p.Byte(on ? 1 : 0);
        }
        return p;
    }
    static constexpr int TRIM = 0, COMPRESSOR = 5, FADER = 9;

    // The links queued since the last call, in order.
    std::vector<sLink> TakeLinks()
    {
        std::vector<sLink> links;
        for (const sParameterLinkingCommand& c : GetSystemBuilder()->GetQueuedLinkCommands())
        {
            EXPECT_EQ(1, c.mBidirectional);
            EXPECT_EQ(0, c.mDatagram);
            EXPECT_EQ(c.mSourceParameter, c.mDestinationParameter);
            links.push_back({c.mSourcePath, c.mDestinationPath, c.mSourceParameter, c.mSync, c.mRemove});
        }
        GetSystemBuilder()->ClearAllLinkCommands();
        return links;
    }

    // A stand-in for a member's trim, whose subscribers show the links the builder made.
    cRecordingObject* Trim(int input)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Digital Attenuator Input Channel %02d", input + 1);
        return Make<cRecordingObject>(name, 4);
    }
    static int Subscribers(const cNetObject& trim) { return trim.GetNumberOfInformListItems(PARAMETER_BASE); }

    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInput;
};
} // namespace

TEST_F(ChannelGangingTest, InputGangLinksEachMembersCompressorToTheFirstMember)
{
    cChannelGangingMaster* ganging = MakeMaster();
    cInputMixer* inputs =
        Make<cInputMixerDriver>(nullptr, nullptr, ganging, nullptr, nullptr, nullptr, nullptr)->GetInputMixer();
    ganging->SetInputMixer(inputs);
    GetSystemBuilder()->ClearAllLinkCommands(); // the input mixer's own links
    inputs->ExternalSetFader(3, 0x8000);
    inputs->ExternalSetFader(2, 0x7000);
    cRecordingObject ui("UI", 16);
    SubscribeLocal(*ganging, ui, PARAMETER_BASE + 2);
    Drain();
    Deliver(*ganging, PARAMETER_BASE + 2, Gang(1, {3, 4, 9}, {COMPRESSOR, FADER}));

    const std::vector<sLink> links = TakeLinks();
    ASSERT_EQ(72u, links.size());
    const UWORD order[] = {4104, 4096, 4097, 4098, 4099, 4100, 4101, 4102, 4103, 4124, 4125, 4126,
                           4105, 4106, 4107, 4108, 4109, 4110, 4111, 4112, 4113, 4114, 4115, 4116,
                           4117, 4118, 4119, 4120, 4121, 4122, 4123, 4129, 4128, 4130, 4131, 4127};
    for (size_t i = 0; i < links.size(); ++i)
    {
        const sLink& l = links[i];
        EXPECT_EQ("Compressor, Input Channel 04", l.mSource) << i;
        EXPECT_EQ(i < 36 ? "Compressor, Input Channel 05" : "Compressor, Input Channel 10", l.mDestination) << i;
        EXPECT_EQ(order[i % 36], l.mParameter) << i;
        EXPECT_EQ(l.mParameter == 4129 ? 0 : 255, l.mSync) << i;
        EXPECT_EQ(0, l.mRemove) << i;
    }
    // The leader's fader is copied to the members; nothing else moves.
    EXPECT_EQ(0, inputs->GetRecord(4).mFader.mCurrent);
    EXPECT_EQ(0, inputs->GetRecord(9).mFader.mCurrent);
    EXPECT_EQ(cMixer::OFF, inputs->GetRecord(5).mFader.mCurrent);
    EXPECT_TRUE(ganging->IsInputGanged(9));
    EXPECT_FALSE(ganging->IsInputGanged(5));
    EXPECT_EQ(2, ganging->GetInputGangNumber(4));
    ASSERT_EQ(1u, ReceivedWithMethod(ui, PARAMETER_BASE + 2).size());

    // The gang is kept in the parameter memory.
    Destroy(ganging);
    OpenStorage();
    ganging = MakeMaster();
    const sChannelGang* kept = ganging->GetGang(2);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(CHANNEL_STRIP_INPUT, kept->mChannelStripType);
    EXPECT_EQ(9, kept->mMembers[2]);
    EXPECT_EQ(255, kept->mMembers[3]);
    EXPECT_TRUE(kept->mCompressor);
    EXPECT_TRUE(kept->mFader);
    EXPECT_FALSE(kept->mMute);
    EXPECT_TRUE(ganging->GetGang(3)->mMute);
}

TEST_F(ChannelGangingTest, ReplacingAGangUnlinksTheOldMembersFirst)
{
    cRecordingObject* trims[3] = {Trim(0), Trim(1), Trim(2)};
    cChannelGangingMaster* ganging = MakeMaster();
    Deliver(*ganging, PARAMETER_BASE, Gang(1, {0, 1}, {TRIM}));
    Drain();
    // Both ways: a change on either side reaches the other.
    EXPECT_EQ(1, Subscribers(*trims[0]));
    EXPECT_EQ(1, Subscribers(*trims[1]));

    Deliver(*ganging, PARAMETER_BASE, Gang(1, {0, 2}, {TRIM}));
    Drain();
    EXPECT_EQ(1, Subscribers(*trims[0]));
    EXPECT_EQ(0, Subscribers(*trims[1]));
    EXPECT_EQ(1, Subscribers(*trims[2]));
    EXPECT_EQ(0u, GetSystemBuilder()->GetQueuedLinkCommands().size());
}

TEST_F(ChannelGangingTest, AStereoRightInputLeavesTheGangAndSubscribersHearTheCorrection)
{
    mInput.mStereo[1] = 1; // inputs 2 and 3
    cChannelGangingMaster* ganging = MakeMaster();
    cRecordingObject ui("UI", 16);
    SubscribeLocal(*ganging, ui, PARAMETER_BASE + 5);
    Drain();
    Deliver(*ganging, PARAMETER_BASE + 5, Gang(1, {2, 3, 6}, {TRIM}));

    EXPECT_EQ(255, ganging->GetGang(5)->mMembers[1]);
    EXPECT_FALSE(ganging->IsInputGanged(3));
    // Only the corrected gang reaches the subscribers: the request as sent would undo it.
    const std::vector<cJXNetMessage> heard = ReceivedWithMethod(ui, PARAMETER_BASE + 5);
    ASSERT_EQ(1u, heard.size());
    ASSERT_EQ(30, heard[0].mLength);
    EXPECT_EQ(2, heard[0].GetUBYTE(1));
    EXPECT_EQ(255, heard[0].GetUBYTE(2));
    EXPECT_EQ(6, heard[0].GetUBYTE(3));
    EXPECT_EQ(1u, TakeLinks().size());

    // A pair made stereo later drops its right side from a stored gang too.
    Deliver(*ganging, PARAMETER_BASE + 5, Gang(1, {4, 5}, {TRIM}));
    TakeLinks();
    ui.Clear();
    mInput.mStereo[2] = 1;
    ganging->InputConfigurationChanged();
    Drain();
    EXPECT_EQ(255, ganging->GetGang(5)->mMembers[1]);
    ASSERT_EQ(1u, ReceivedWithMethod(ui, PARAMETER_BASE + 5).size());
    // Input 4 alone leads nobody.
    EXPECT_TRUE(TakeLinks().empty());
}

TEST_F(ChannelGangingTest, MixGangsLinkTheLeftSideAndNeverTheRightOfAStereoMain)
{
    cChannelGangingMaster* ganging = MakeMaster();
    Deliver(*ganging, PARAMETER_BASE, Gang(CHANNEL_STRIP_MAIN, {0, 1}, {TRIM}));
    EXPECT_TRUE(TakeLinks().empty());
    Deliver(*ganging, PARAMETER_BASE + 1, Gang(CHANNEL_STRIP_MAIN, {0, 2}, {TRIM}));
    Deliver(*ganging, PARAMETER_BASE + 2, Gang(CHANNEL_STRIP_STEREO_GROUP, {0, 1}, {TRIM}));
    // Mono group 5 does not exist in this configuration.
    Deliver(*ganging, PARAMETER_BASE + 3, Gang(CHANNEL_STRIP_MONO_GROUP, {5, 1, 3}, {TRIM}));
    const std::vector<sLink> links = TakeLinks();
    ASSERT_EQ(3u, links.size());
    EXPECT_EQ("Digital Attenuator, Main Channel 01 Left", links[0].mSource);
    EXPECT_EQ("Digital Attenuator, Main Channel 03 ", links[0].mDestination);
    EXPECT_EQ("Digital Attenuator, Stereo Group Channel 01 Left", links[1].mSource);
    EXPECT_EQ("Digital Attenuator, Stereo Group Channel 02 Left", links[1].mDestination);
    EXPECT_EQ("Digital Attenuator, Mono Group Channel 02 ", links[2].mSource);
    EXPECT_EQ("Digital Attenuator, Mono Group Channel 04 ", links[2].mDestination);

    // Types that cannot be ganged are stored but link nothing.
    Deliver(*ganging, PARAMETER_BASE + 4, Gang(CHANNEL_STRIP_FX_RETURN, {0, 1}, {TRIM}));
    Deliver(*ganging, PARAMETER_BASE + 5, Gang(CHANNEL_STRIP_MONO_FX_SEND, {0, 1}, {TRIM}));
    EXPECT_TRUE(TakeLinks().empty());
    EXPECT_EQ(CHANNEL_STRIP_FX_RETURN, ganging->GetGang(4)->mChannelStripType);
}

TEST_F(ChannelGangingTest, SuspendedLinksUnlinkEverythingAndTheQueriesSayNotGanged)
{
    cRecordingObject* trims[4] = {Trim(7), Trim(8), Trim(10), Trim(11)};
    cChannelGangingMaster* ganging = MakeMaster();
    Deliver(*ganging, PARAMETER_BASE, Gang(1, {7, 8}, {TRIM}));
    Deliver(*ganging, PARAMETER_BASE + 1, Gang(CHANNEL_STRIP_MONO_GROUP, {0, 1}, {}));
    Drain();
    const UBYTE monoGroup1 = mMixer.GetNumberOfMixChannel(CHANNEL_STRIP_MONO_GROUP, 1);
    ASSERT_TRUE(ganging->IsMixGanged(monoGroup1));
    ASSERT_EQ(1, Subscribers(*trims[0]));

    ganging->SetLinksSuspended(true);
    Drain();
    EXPECT_EQ(0, Subscribers(*trims[0]));
    EXPECT_EQ(0, Subscribers(*trims[1]));
    for (int c = 0; c < 128; ++c)
        EXPECT_FALSE(ganging->IsInputGanged(static_cast<UBYTE>(c)));
    for (int m = 0; m < 64; ++m)
        EXPECT_FALSE(ganging->IsMixGanged(static_cast<UBYTE>(m)));
    // A change meanwhile is stored and linked only when the suspension ends.
    Deliver(*ganging, PARAMETER_BASE + 2, Gang(1, {10, 11}, {TRIM}));
    ganging->SetLinksSuspended(true);
    Drain();
    EXPECT_EQ(0, Subscribers(*trims[2]));
    ganging->SetLinksSuspended(false);
    Drain();
    for (cRecordingObject* trim : trims)
        EXPECT_EQ(1, Subscribers(*trim)) << trim->GetObjectName();
    EXPECT_TRUE(ganging->IsInputGanged(11));
}

TEST_F(ChannelGangingTest, StatusIsVersionOneAndRefusedOtherwise)
{
    cChannelGangingMaster* ganging = MakeMaster();
    cRecordingObject asker("Asker");
    cRecordingObject ui("UI", 16);
    SubscribeLocal(*ganging, ui, PARAMETER_BASE + 15);
    Drain();

    cPayload status;
    status.Byte(1);
    for (int g = 0; g < 16; ++g)
    {
        const cPayload gang = g == 15 ? Gang(1, {20, 21}, {TRIM, FADER}) : Gang(0, {}, {FADER, 10});
        for (UBYTE b : gang.Bytes())
            status.Byte(b);
    }
    Deliver(*ganging, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_TRUE(ganging->IsInputGanged(21));
    // Only the gang that changed is linked and told.
    EXPECT_EQ(1u, TakeLinks().size());
    EXPECT_EQ(1u, ReceivedWithMethod(ui, PARAMETER_BASE + 15).size());

    Deliver(*ganging, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(481, replies[0].mLength);
    EXPECT_EQ(1, replies[0].GetUBYTE(0));
    EXPECT_EQ(1, replies[0].GetUBYTE(1 + 15 * 30));
    EXPECT_EQ(21, replies[0].GetUBYTE(1 + 15 * 30 + 2));

    cPayload wrong;
    wrong.Byte(2);
    for (size_t i = 1; i < status.Bytes().size(); ++i)
        wrong.Byte(i == 1 + 15 * 30 + 2 ? 30 : status.Bytes()[i]);
    Deliver(*ganging, M_ALL_SET_CURRENT_STORE, wrong);
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers, V: 2 != CHANNEL_GANGING_VERSION: 1"));
    EXPECT_EQ(21, ganging->GetGang(15)->mMembers[1]);

    // Short messages are refused before anything is read.
    cPayload shortGang = Gang(1, {1, 2}, {});
    cPayload cut;
    for (size_t i = 0; i + 1 < shortGang.Bytes().size(); ++i)
        cut.Byte(shortGang.Bytes()[i]);
    Deliver(*ganging, PARAMETER_BASE + 3, cut);
    Deliver(*ganging, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(1));
    EXPECT_EQ(CHANNEL_STRIP_NONE, ganging->GetGang(3)->mChannelStripType);
    EXPECT_EQ(2, mLog.Count("too short"));

    // Safe: method 14 is ignored; tracking: method 15 fails until something changes.
    ganging->SetGangSafe(true);
    wrong = cPayload();
    wrong.Byte(1);
    const cPayload empty = Gang(0, {}, {});
    for (int g = 0; g < 16; ++g)
        for (UBYTE b : empty.Bytes())
            wrong.Byte(b);
    Deliver(*ganging, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, wrong);
    EXPECT_TRUE(ganging->IsInputGanged(21));
    asker.Clear();
    Deliver(*ganging, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    Deliver(*ganging, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    EXPECT_EQ(1u, ReceivedWithMethod(asker, M_REPLY_FAIL).size());
    Deliver(*ganging, PARAMETER_BASE + 4, Gang(1, {30, 31}, {}));
    Deliver(*ganging, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(481, replies[0].mLength);
}
