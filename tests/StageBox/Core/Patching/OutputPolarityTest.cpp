#include "StageBox/Core/Patching/OutputPolarity.h"

#include "KQXCommon/StageBox/VarlinStatusManager.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/ChannelMapper.h"
#include "support/ConnectionTableFixture.h"
#include "support/LogCapture.h"
#include "support/PeerClient.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <vector>

namespace
{
constexpr UWORD kFlags = cOutputPolarity::FLAGS;

class OutputPolarityTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mMapper = std::make_unique<cChannelMapper>();
        mPolarity = mMapper->GetOutputPolarity();
        mRecorder = std::make_unique<cRecordingObject>("Polarity Recorder", kFlags);
        mRecorder->mEchoSets = false;
        for (UWORD i = 0; i < kFlags; ++i)
            SubscribeLocal(*mPolarity, *mRecorder, static_cast<UWORD>(PARAMETER_BASE + i));
        Drain();
        mRecorder->Clear();
        mLocal[2] = Source(35, 4);
        cJXNetMessage list = MakeMessage(mMapper->GetHandle(), cChannelMapper::M_LOCAL_OUTPUTS, 3 * 32);
        for (UWORD i = 0; i < 32; ++i)
        {
            list.SetUBYTE(static_cast<UBYTE>(mLocal[i].mSourceType), static_cast<UWORD>(3 * i));
            list.SetUWORD(mLocal[i].mSourceNumber, static_cast<UWORD>(3 * i + 1));
        }
        mMapper->EntrypointMessage(list);
        Drain();
    }
    void TearDown() override
    {
        mRecorder.reset();
        mMapper.reset();
        cRegistryFixture::TearDown();
    }

    static sAudioSource Source(ULONG type, UWORD number)
    {
        sAudioSource source;
        source.mSourceType = type;
        source.mSourceNumber = number;
        return source;
    }
    // Requests come from the recorder, which takes the replies; settings from elsewhere, since
    // a passed-on setting leaves out its sender.
    void Deliver(UWORD method, const std::vector<UBYTE>& payload)
    {
        const UWORD source = method < PARAMETER_BASE ? mRecorder->GetHandle() : 0;
        cJXNetMessage m = MakeMessage(mPolarity->GetHandle(), method, static_cast<UWORD>(payload.size()), source);
        for (size_t i = 0; i < payload.size(); ++i)
            m.SetUBYTE(payload[i], static_cast<UWORD>(i));
        Send(m);
        Drain();
    }
    // A status block: version, then one byte per flag.
    static std::vector<UBYTE> Block(UBYTE version, UBYTE value, UWORD flags = kFlags)
    {
        std::vector<UBYTE> block(flags + 1u, value);
        block[0] = version;
        return block;
    }
    int ChangedRoutes()
    {
        int changed = 0;
        for (UWORD i = 0; i < cChannelMapper::CHANNEL_MAP_SIZE; ++i)
            changed += mMapper->GetRoute(i).mChanged;
        return changed;
    }
    size_t Notices(UWORD first, UWORD count)
    {
        size_t notices = 0;
        for (UWORD method : mRecorder->ReceivedMethods())
            notices += method >= first && method < first + count ? 1 : 0;
        return notices;
    }

    sAudioSource mLocal[32];
    std::unique_ptr<cChannelMapper> mMapper;
    cOutputPolarity* mPolarity = nullptr;
    std::unique_ptr<cRecordingObject> mRecorder;
};
} // namespace

TEST_F(OutputPolarityTest, AFlagRepatchesItsSocketOnceAndIsPassedOn)
{
    ASSERT_NE(nullptr, mPolarity);
    EXPECT_STREQ("Output Socket Polarity", mPolarity->GetObjectName());
    mMapper->ClearChangedMarks();
    Deliver(4098, {1});
    EXPECT_TRUE(mPolarity->IsLocalInverted(2));
    EXPECT_EQ(1, ChangedRoutes());
    const cChannelMapper::sPatchRoute route =
        mMapper->GetRoute(static_cast<UWORD>(mMapper->GetChannelMapIndex(cChannelMapper::PORT_LOCAL) + 2));
    EXPECT_EQ(1, route.mInverted);
    EXPECT_EQ(1, route.mCoefficientIndex);
    EXPECT_EQ(4, route.mElement);
    EXPECT_EQ((std::vector<UWORD>{4098}), mRecorder->ReceivedMethods());

    // The same value again is stored and passed on too; a port flag reaches its slot's socket.
    Deliver(4098, {7});
    EXPECT_EQ(2u, Notices(4098, 1));
    Deliver(4192 + 128 + 5, {1});
    EXPECT_TRUE(mPolarity->IsPortInverted(1, 5));
    EXPECT_EQ(1, mMapper->GetRoute(static_cast<UWORD>(mMapper->GetChannelMapIndex(cChannelMapper::PORT_IO_2) + 5)).mInverted);
    EXPECT_TRUE(mPolarity->HasChanged(2));

    // A new subscriber hears the flag's value at once.
    cRecordingObject late("Late Polarity Recorder", kFlags);
    SubscribeLocal(*mPolarity, late, 4192 + 128 + 5, true);
    SubscribeLocal(*mPolarity, late, 4192 + 128 + 6, true);
    Drain();
    const std::vector<cJXNetMessage> set = ReceivedWithMethod(late, 4192 + 128 + 5);
    const std::vector<cJXNetMessage> clear = ReceivedWithMethod(late, 4192 + 128 + 6);
    ASSERT_EQ(1u, set.size());
    ASSERT_EQ(1u, clear.size());
    EXPECT_EQ(1, set[0].GetUBYTE(0));
    EXPECT_EQ(0, clear[0].GetUBYTE(0));
}

TEST_F(OutputPolarityTest, StatusVersionsSafesAndTheDefaults)
{
    cLogCapture log;
    Deliver(4096 + 100, {1}); // a port flag
    mRecorder->Clear();

    // Version 1 carries the three 32-flag groups only.
    Deliver(M_ALL_SET_CURRENT_STORE, Block(1, 1, 96));
    EXPECT_TRUE(mPolarity->IsVQ34Inverted(31));
    EXPECT_TRUE(mPolarity->IsPortInverted(0, 4));
    EXPECT_FALSE(mPolarity->IsPortInverted(0, 5));
    EXPECT_EQ(96u, mRecorder->Received().size());

    Deliver(M_ALL_SET_CURRENT_STORE, Block(3, 0));
    EXPECT_TRUE(log.Contains("Version number mismatch"));
    Deliver(M_ALL_SET_CURRENT_STORE, Block(2, 0, 200)); // a version-2 block cut short
    EXPECT_TRUE(log.Contains("too short"));
    EXPECT_TRUE(mPolarity->IsLocalInverted(0));

    // With the global safe set, a recall leaves every flag; a plain set still takes them.
    mPolarity->SetSceneSafes(1);
    Deliver(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Block(2, 0));
    EXPECT_TRUE(mPolarity->IsLocalInverted(0));
    Deliver(M_ALL_SET_CURRENT_STORE, Block(2, 0));
    EXPECT_FALSE(mPolarity->IsLocalInverted(0));
    EXPECT_FALSE(mPolarity->IsPortInverted(0, 4));

    // Defaults: set short-group flags are sent, every port flag is sent.
    Deliver(4096 + 40, {1});
    mRecorder->Clear();
    Deliver(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    EXPECT_EQ(1u, Notices(4096, 96));
    EXPECT_EQ(384u, Notices(4096 + 96, 384));
    EXPECT_FALSE(mPolarity->IsVQ12Inverted(8));
}

TEST_F(OutputPolarityTest, TrackingMergesTheRequestWithWhatChangedSince)
{
    Deliver(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Block(2, 0)); // tracking off: the live block
    Deliver(M_CURRENT_STORE_TRACKING_CHANGES, {1});
    Deliver(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Block(2, 0));
    const std::vector<cJXNetMessage> before = ReceivedWithMethod(*mRecorder, M_REPLY_FAIL);
    EXPECT_EQ(1u, before.size());

    Deliver(4130, {1});
    Deliver(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Block(2, 1));
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mRecorder, M_REPLY_OK);
    ASSERT_EQ(2u, replies.size());
    ASSERT_EQ(cOutputPolarity::STATUS_LENGTH, replies[1].mLength);
    EXPECT_EQ(2, replies[1].GetUBYTE(0));
    for (UWORD i = 0; i < kFlags; ++i)
        ASSERT_EQ(1, replies[1].GetUBYTE(static_cast<UWORD>(1 + i))) << i;
    // Entry 4130 holds its live value; the request's zeros everywhere else.
    Deliver(4130, {0});
    Deliver(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Block(2, 1));
    const std::vector<cJXNetMessage> merged = ReceivedWithMethod(*mRecorder, M_REPLY_OK);
    ASSERT_EQ(3u, merged.size());
    EXPECT_EQ(0, merged[2].GetUBYTE(1 + 34));
    EXPECT_EQ(1, merged[2].GetUBYTE(1 + 35));
    // The live flags and the marks are untouched by the merge.
    EXPECT_FALSE(mPolarity->IsVQ12Inverted(3));
    EXPECT_FALSE(mPolarity->HasChanged(35));
    Deliver(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Block(2, 1));
    EXPECT_EQ(1, ReceivedWithMethod(*mRecorder, M_REPLY_OK)[3].GetUBYTE(1 + 35));
}

TEST_F(OutputPolarityTest, ExpanderChangesResetTheTrimsOfCardsThatAreNotAnalogue)
{
    cVarlinStatusManager status(nullptr, 0, "Stagebox Varlin Status Manager", 10);
    cChannelMapper mapper(&status);
    cJXNetMessage m(cVarlinStatusManager::STATUS_LENGTH);
    for (UWORD i = 0; i < m.mLength; ++i)
        m.SetUBYTE(0, i);
    m.SetUBYTE(1, 9);
    m.SetUBYTE(1, 22);
    m.SetUBYTE(1, 23);
    status.SetDeviceStatus(0, m);
    mapper.SetVarlinInputGain(0, -12 * 256, false);
    mapper.SetVarlinInputGain(8, -12 * 256, false);
    const SLONG trimmed = mapper.GetCoefficient(130).mCoefficient;
    ASSERT_NE(cChannelMapper::UNITY, trimmed);
    EXPECT_EQ(trimmed, mapper.GetCoefficient(130 + 16).mCoefficient);

    m.SetUBYTE(0, 22); // the first card is taken out
    status.SetDeviceStatus(0, m);
    mapper.VarlinDeviceStatusChanged(VARLIN_LOCATION_COREBOX, VARLIN_DEVICE_1_PRIMARY, VARLIN_UNIT_VQ32);
    EXPECT_EQ(cChannelMapper::UNITY, mapper.GetCoefficient(130).mCoefficient);
    EXPECT_EQ(-cChannelMapper::UNITY, mapper.GetCoefficient(131).mCoefficient);
    EXPECT_EQ(cChannelMapper::UNITY, mapper.GetCoefficient(130 + 14).mCoefficient);
    EXPECT_EQ(trimmed, mapper.GetCoefficient(130 + 16).mCoefficient);

    cLogCapture log;
    mapper.VarlinDeviceStatusChanged(static_cast<eVarlinLocation>(5), VARLIN_DEVICE_1_PRIMARY, VARLIN_UNIT_VQ32);
    EXPECT_TRUE(log.Contains("Unhandled VarlinLocation 5"));
    mapper.NewVarlinPortBPolarity(3, 0);
    EXPECT_TRUE(log.Contains("Unhandled Port B Slot Index 3"));
}

namespace
{
class OutputPolarityPeerTest : public cConnectionTableFixture
{
};
} // namespace

TEST_F(OutputPolarityPeerTest, APeerReadsTheWholeBlockOverTheLink)
{
    std::unique_ptr<cChannelMapper> mapper;
    std::unique_ptr<cPeerClient> peer;
    {
        cRegistryLocker lock;
        mapper = std::make_unique<cChannelMapper>();
        peer = std::make_unique<cPeerClient>();
    }
    StartDispatch();
    ASSERT_EQ(1, mTable->OutgoingRemoteConnection("127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return mTable->GetHostName(2) == "127.0.0.1"; }));
    {
        cRegistryLocker lock;
        peer->FindObject("127.0.0.1/Output Socket Polarity");
    }
    ASSERT_TRUE(WaitFor([&] { return peer->Found(); }, 10000));
    EXPECT_NE(0, peer->mConnectionId);
    peer->Request(M_ALL_GET_CURRENT_STORE, 0);
    ASSERT_TRUE(WaitFor([&] { return !peer->Received(M_REPLY_OK).empty(); }, 10000));
    const cJXNetMessage reply = peer->Received(M_REPLY_OK)[0];
    EXPECT_EQ(481, reply.mLength);
    EXPECT_EQ(2, reply.GetUBYTE(0));
    mDispatch->Stop();
    cRegistryLocker lock;
    peer.reset();
    mapper.reset();
}
