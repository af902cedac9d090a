#include "StageBox/Core/ChannelMapperFixture.h"

#include "JXNet/Core/SysBuild.h"
#include "support/ConnectionTableFixture.h"
#include "support/LogCapture.h"
#include "support/PeerClient.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <cstring>

class ChannelMapperStatusTest : public cChannelMapperFixture
{
protected:
    std::vector<UBYTE> Status()
    {
        std::vector<UBYTE> block;
        mMapper->BuildStatus(block);
        return block;
    }
    static void Put(std::vector<UBYTE>& block, UWORD offset, const sAudioSource& source)
    {
        block[offset] = static_cast<UBYTE>(source.mSourceType);
        block[offset + 1] = static_cast<UBYTE>(source.mSourceNumber >> 8);
        block[offset + 2] = static_cast<UBYTE>(source.mSourceNumber);
    }
    void SetSafes(UBYTE input, UBYTE insert, UBYTE output, UBYTE soundCheck)
    {
        const UBYTE safes[4] = {input, insert, output, soundCheck};
        mMapper->SetSceneSafes(safes);
    }
    std::vector<UBYTE> Reply(UWORD method)
    {
        const std::vector<cJXNetMessage> replies = Of(method);
        if (replies.empty())
            return {};
        const cJXNetMessage& m = replies.back();
        return std::vector<UBYTE>(m.mData, m.mData + m.mLength);
    }
};

TEST_F(ChannelMapperStatusTest, AVersionOneBlockClearsTheUnitInputsAndLeavesTheSoundCheck)
{
    Build();
    Subscribe(cChannelMapper::M_VEXOR_INPUTS);
    mMapper->SetVexorUnitInputSource(3, PatchSource(8, 3));
    Drain();
    mRecorder->Clear();
    std::vector<UBYTE> v3 = Status();
    // Version 1: no sound check block and nothing from the unit inputs on.
    std::vector<UBYTE> v1(v3.begin(), v3.begin() + 385);
    v1.insert(v1.end(), v3.begin() + 1284, v3.begin() + 7041);
    ASSERT_EQ(cChannelMapper::STATUS_LENGTH_V1, v1.size());
    v1[0] = 1;
    SendToMapper(M_ALL_SET_CURRENT_STORE, v1);
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetVexorUnitInputSource(3));
    EXPECT_EQ(1u, Of(cChannelMapper::M_VEXOR_INPUTS).size());
    EXPECT_EQ(3, mMapper->GetSoundCheckDevice());
    EXPECT_EQ(128, mMapper->GetSoundCheckLast());

    cLogCapture log;
    v1[0] = 4;
    SendToMapper(M_ALL_SET_CURRENT_STORE, v1);
    EXPECT_TRUE(log.Contains("Version number mismatch: 4"));
    SendToMapper(M_ALL_SET_CURRENT_STORE, std::vector<UBYTE>{3, 0, 0});
    EXPECT_TRUE(log.Contains("Channel Mapper status too short"));
}

TEST_F(ChannelMapperStatusTest, SafesKeepTheirSectionsWhileOtherSectionsAreApplied)
{
    Build();
    std::vector<UBYTE> block = Status();
    Put(block, 5352 + 3 * 4, PatchSource(0, 9));   // local output 4
    Put(block, 2052 + 3 * 20, PatchSource(0, 9));  // main link output 20
    Put(block, 5352 + 3 * 6, PatchSource(8, 1));   // local output 6 from an insert send
    Put(block, 7233 + 3 * 2, PatchSource(0, 30));  // auxiliary source 2
    Put(block, 1 + 3 * 1, PatchSource(0, 50));     // input channel 1

    const sAudioSource local4 = mMapper->GetStoredSource(cChannelMapper::LIST_LOCAL_OUTPUTS, 4);
    const sAudioSource local6 = mMapper->GetStoredSource(cChannelMapper::LIST_LOCAL_OUTPUTS, 6);
    SetSafes(0, 0, 1, 0);
    SendToMapper(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, block);
    EXPECT_EQ(local4, mMapper->GetStoredSource(cChannelMapper::LIST_LOCAL_OUTPUTS, 4));
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_MAIN_LINK_OUTPUTS, 20));
    EXPECT_EQ(PatchSource(0, 30), mMapper->GetStoredSource(cChannelMapper::LIST_AUXILIARY, 2));
    EXPECT_EQ(PatchSource(0, 50), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 1));

    // With inserts safe a recall leaves an output alone whose new source is an insert send.
    SetSafes(0, 1, 0, 0);
    SendToMapper(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, block);
    EXPECT_EQ(PatchSource(0, 9), mMapper->GetStoredSource(cChannelMapper::LIST_LOCAL_OUTPUTS, 4));
    EXPECT_EQ(local6, mMapper->GetStoredSource(cChannelMapper::LIST_LOCAL_OUTPUTS, 6));
    SendToMapper(M_ALL_SET_CURRENT_STORE, block);
    EXPECT_EQ(PatchSource(8, 1), mMapper->GetStoredSource(cChannelMapper::LIST_LOCAL_OUTPUTS, 6));

    // All four safes: method 14 is ignored whole.
    Put(block, 7233, PatchSource(0, 31));
    SetSafes(1, 1, 1, 1);
    SendToMapper(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, block);
    EXPECT_EQ(PatchSource(0, 0), mMapper->GetStoredSource(cChannelMapper::LIST_AUXILIARY, 0));
}

TEST_F(ChannelMapperStatusTest, ALinkedPairThatIsNoPairIsClearedAndSentOnce)
{
    sInputConfigurationSettings input;
    input.mStereo[1] = 1; // channels 2 and 3
    Build(PatchConfiguration(), input);
    Subscribe(cChannelMapper::M_INPUT_SOURCES);
    std::vector<UBYTE> block = Status();
    Put(block, 1 + 3 * 2, PatchSource(0, 2));
    Put(block, 1 + 3 * 3, PatchSource(0, 7));
    mListener.mCalls.clear();
    SendToMapper(M_ALL_SET_CURRENT_STORE, block);
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 2));
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 3));
    EXPECT_EQ(1, Route(cChannelMapper::PORT_INPUT_PROCESSING, 128 + 3).mMuted);
    EXPECT_EQ(1u, Of(cChannelMapper::M_INPUT_SOURCES).size());
    EXPECT_EQ("in 2 remove", mListener.mCalls.at(mListener.mCalls.size() - 2));
    EXPECT_EQ("in 3 remove", mListener.mCalls.back());
}

TEST_F(ChannelMapperStatusTest, LinkingAPairKeepsAPairOfSocketsAndClearsAnythingElse)
{
    Build();
    std::vector<sAudioSource> inputs = Stored(cChannelMapper::LIST_INPUTS);
    inputs[6] = PatchSource(0, 5);
    inputs[7] = PatchSource(0, 6);
    SendToMapper(cChannelMapper::M_INPUT_SOURCES, List(inputs));
    sInputConfigurationSettings input;
    input.mStereo[2] = 1; // 4/5 carry local inputs 4 and 5
    input.mStereo[3] = 1; // 6/7 carry local inputs 5 and 6
    mMapper->InputConfigurationChanged(input);
    EXPECT_EQ(PatchSource(0, 4), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 4));
    EXPECT_EQ(PatchSource(0, 5), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 5));
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 6));
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_INPUTS, 7));
}

TEST_F(ChannelMapperStatusTest, BrokenInsertPairsFreeTheFXUnitForTheOtherChannel)
{
    Build();
    // Channel 0 returns from FX unit 2's left output, channel 9 from its right one; the unit
    // is fed by channel 0's send. Linking channels 0 and 1 breaks channel 0's insert.
    std::vector<sAudioSource> insertA(128);
    insertA[0] = PatchSource(28, 4);
    insertA[1] = PatchSource(3, 1);
    insertA[9] = PatchSource(28, 5);
    SendToMapper(cChannelMapper::M_INSERT_A_SOURCES, List(insertA));
    std::vector<sAudioSource> fx = Stored(cChannelMapper::LIST_FX_INPUTS);
    fx[4] = PatchSource(8, 0);
    fx[5] = PatchSource(8, 0);
    SendToMapper(cChannelMapper::M_FX_UNIT_INPUTS, List(fx));
    sInputConfigurationSettings input;
    input.mStereo[0] = 1;
    mMapper->InputConfigurationChanged(input);
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_INSERT_A, 0));
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(cChannelMapper::LIST_INSERT_A, 1));
    EXPECT_EQ(PatchSource(28, 4), mMapper->GetStoredSource(cChannelMapper::LIST_INSERT_A, 9));
    EXPECT_EQ(PatchSource(8, 9), mMapper->GetStoredSource(cChannelMapper::LIST_FX_INPUTS, 4));
    EXPECT_EQ(PatchSource(8, 9), mMapper->GetStoredSource(cChannelMapper::LIST_FX_INPUTS, 5));
    EXPECT_TRUE(mRack.Has("A 0 00"));
}

TEST_F(ChannelMapperStatusTest, TheSoundCheckRangeOfAStatusIsClampedLikeTheRangeParameters)
{
    Build();
    Subscribe(cChannelMapper::M_SOUND_CHECK_FIRST);
    std::vector<UBYTE> block = Status();
    struct sCase
    {
        UBYTE mFirst;
        UBYTE mLast;
        UBYTE mStoredFirst;
        UBYTE mStoredLast;
    };
    const sCase cases[] = {{200, 200, 127, 128}, {10, 5, 10, 10}, {0, 128, 0, 128}};
    for (const sCase& c : cases)
    {
        block[1282] = c.mFirst;
        block[1283] = c.mLast;
        SendToMapper(M_ALL_SET_CURRENT_STORE, block);
        EXPECT_EQ(c.mStoredFirst, mMapper->GetSoundCheckFirst()) << int(c.mFirst);
        EXPECT_EQ(c.mStoredLast, mMapper->GetSoundCheckLast()) << int(c.mLast);
    }
    ASSERT_FALSE(Of(cChannelMapper::M_SOUND_CHECK_FIRST).empty());
    EXPECT_EQ(1, Of(cChannelMapper::M_SOUND_CHECK_FIRST).back().GetUWORD(0));
}

TEST_F(ChannelMapperStatusTest, AnUpdateMergesByTrackingOrByTheFilter)
{
    Build();
    std::vector<UBYTE> stored = Status();
    Put(stored, 1 + 3 * 8, PatchSource(0, 40));  // input 8 in the stored scene
    Put(stored, 5352, PatchSource(0, 41));       // local output 0 in the stored scene

    SendToMapper(M_CURRENT_STORE_TRACKING_CHANGES, {1});
    SendToMapper(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    EXPECT_EQ(1u, Of(M_REPLY_FAIL).size());
    EXPECT_TRUE(Of(M_REPLY_OK).empty());

    std::vector<sAudioSource> local = Stored(cChannelMapper::LIST_LOCAL_OUTPUTS);
    local[0] = PatchSource(0, 42);
    SendToMapper(cChannelMapper::M_LOCAL_OUTPUTS, List(local));
    SendToMapper(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    std::vector<UBYTE> merged = Reply(M_REPLY_OK);
    ASSERT_EQ(cChannelMapper::STATUS_LENGTH, merged.size());
    EXPECT_EQ(3, merged[0]);
    EXPECT_EQ(40, merged[1 + 3 * 8 + 2]) << "unchanged since tracking began: the scene's value";
    EXPECT_EQ(42, merged[5352 + 2]) << "changed since: the live value";

    // Tracking off: the output byte of the update filter keeps the live outputs.
    SendToMapper(M_CURRENT_STORE_TRACKING_CHANGES, {0});
    mFilters.GetGlobalRecord()[2] = 1;
    mRecorder->Clear();
    SendToMapper(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    merged = Reply(M_REPLY_OK);
    ASSERT_EQ(cChannelMapper::STATUS_LENGTH, merged.size());
    EXPECT_EQ(40, merged[1 + 3 * 8 + 2]);
    EXPECT_EQ(42, merged[5352 + 2]);
}

TEST_F(ChannelMapperStatusTest, SwitchingOnPairedMainsRepairsThemByTheMixNumbersTheyHad)
{
    Build();
    std::vector<sAudioSource> mains(6);
    mains[0] = PatchSource(0, 3);
    mains[1] = PatchSource(0, 9);
    SendToMapper(cChannelMapper::M_MAIN_EXTERNAL_INPUTS, List(mains));
    Subscribe(cChannelMapper::M_MAIN_EXTERNAL_INPUTS);
    mListener.mCalls.clear();
    // Two more mono groups move the mains from mixes 30/31 to 32/33.
    sMixerConfigurationSettings paired = PatchConfiguration();
    paired.mMonoGroups = 10;
    paired.mMainLRStereo = 1;
    mMapper->MixerConfigurationChanged(paired);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"mix 30 remove", "mix 31 remove"}), mListener.mCalls);
    EXPECT_EQ(PatchSource(20, 0), mMapper->GetStoredSource(
                                       static_cast<cChannelMapper::eList>(cChannelMapper::LIST_MIX_EXTERNAL + 4), 1));
    EXPECT_EQ(1u, Of(cChannelMapper::M_MAIN_EXTERNAL_INPUTS).size());
}

// A peer on another link asks for the patch bay's status, as a scene store does.
class ChannelMapperPeerTest : public cConnectionTableFixture
{
};

TEST_F(ChannelMapperPeerTest, APeerGetsTheVersionThreeBlock)
{
    SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
    std::unique_ptr<cChannelMapper> mapper;
    {
        cRegistryLocker lock;
        mapper = std::make_unique<cChannelMapper>();
    }
    StartDispatch();
    ASSERT_EQ(1, mTable->OutgoingRemoteConnection("127.0.0.1"));
    std::unique_ptr<cPeerClient> peer;
    {
        cRegistryLocker lock;
        peer = std::make_unique<cPeerClient>();
        peer->FindObject("127.0.0.1/Channel Mapper");
    }
    ASSERT_TRUE(WaitFor([&] { return peer->Found(); }, 20000));
    peer->Request(M_ALL_GET_CURRENT_STORE, 0);
    ASSERT_TRUE(WaitFor([&] { return !peer->Received(M_REPLY_OK).empty(); }, 10000));
    const cJXNetMessage reply = peer->Received(M_REPLY_OK).front();
    EXPECT_EQ(7245, reply.mLength);
    EXPECT_EQ(3, reply.GetUBYTE(0));
    EXPECT_EQ(38, reply.GetUBYTE(385)) << "virtual source of channel 1";
    mDispatch->Stop();
    cRegistryLocker lock;
    peer.reset();
    mapper.reset();
}
