#include "StageBox/Core/FXSendMixer.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "Processing/ProcessingFixture.h"

#include <memory>

namespace
{
using cFXS = cFXSendMixer;
using cDCA = cDCALevelsAndMutes;
constexpr GAIN OFF = -32767;
constexpr UBYTE kFirstFxBus = 0x62;

SLONG Coeff(int gain)
{
    return cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(gain), 0, 0);
}

// The FX send stages over a real DCA object, writing through the DSP manager's FX DSPs to the
// recording device.
class FXSendMixerTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mConfiguration.mPAFLs = 3;
        mDSPs = std::make_unique<cDSPManager>(&mRack.mManager);
    }
    void TearDown() override
    {
        while (!mOwned.empty())
            mOwned.pop_back();
        mDSPs.reset();
        cProcessingFixture::TearDown();
    }
    void Build()
    {
        mDca = Make<cDCA>(mStorage.get(), &mSafes, &mFilter, mConfiguration);
        mDriver = Make<cFXSendMixerDriver>(mStorage.get(), mDca, &mSafes, &mFilter, mDSPs.get());
        mMixer = mDriver->GetFXSendMixer();
        mDca->PushStateToMixers();
    }
    // The last value written to a Y word of an FX DSP, or -1.
    int64_t Word(UBYTE dsp, UWORD address)
    {
        mRack.mManager.ServiceDrivers();
        int64_t value = -1;
        for (const cRecordingUSBDevice::sDSPCommand& c :
             mRack.mDevice.DSPCommands(static_cast<UBYTE>(kFirstFxBus + dsp / 2)))
            if (c.mRing == dsp % 2 && c.mCommand == (0x100000u | address))
                value = c.mValue;
        return value;
    }
    // Both words of a pair hold the same value.
    int64_t Pair(UBYTE dsp, UWORD address)
    {
        const int64_t first = Word(dsp, address);
        EXPECT_EQ(first, Word(dsp, static_cast<UWORD>(address + 1))) << address;
        return first;
    }
    size_t FxWrites()
    {
        mRack.mManager.ServiceDrivers();
        size_t count = 0;
        for (UBYTE b = 0; b < cDSPManager::FX_BUSES; ++b)
            count += mRack.mDevice.DSPCommands(static_cast<UBYTE>(kFirstFxBus + b)).size();
        return count;
    }
    static cPayload Status(GAIN level)
    {
        cPayload p;
        p.Byte(1);
        for (int n = 0; n < 16; ++n)
        {
            p.Word(static_cast<UWORD>(level)).Byte(0).Byte(0).Byte(0);
            for (int d = 0; d < 32; ++d)
                p.Byte(0);
        }
        return p;
    }
    std::vector<cJXNetMessage> Got(cRecordingObject& ui, UWORD method) { return ReceivedWithMethod(ui, method); }

    sMixerConfigurationSettings mConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cDSPManager> mDSPs;
    cDCA* mDca = nullptr;
    cFXSendMixerDriver* mDriver = nullptr;
    cFXS* mMixer = nullptr;
};
} // namespace

TEST_F(FXSendMixerTest, AFreshFileWritesZeroEverywhere)
{
    Build();
    for (UBYTE n = 0; n < 16; ++n)
    {
        const UBYTE dsp = static_cast<UBYTE>(n / 2);
        const UWORD k = static_cast<UWORD>(2 * (n & 1));
        EXPECT_EQ(OFF, mMixer->GetRecord(n).mLevel.mCurrent);
        EXPECT_EQ(0, Pair(dsp, static_cast<UWORD>(1536 + k))) << int(n);
        EXPECT_EQ(0, Pair(dsp, static_cast<UWORD>(1542 + k))) << int(n);
        EXPECT_EQ(0, Pair(dsp, static_cast<UWORD>(1558 + k))) << int(n);
    }
    const auto trace = mStorage->GetAllocationTrace();
    ASSERT_EQ(6u, trace.size());
    EXPECT_EQ(832u, trace[4].mSize);
}

TEST_F(FXSendMixerTest, ADCAScalesAndMutesItsSends)
{
    Build();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*mMixer, ui, cFXS::M_DCA_MUTED + 3, false);
    Drain();
    Deliver(*mMixer, cFXS::M_LEVEL + 3, cPayload().Word(0x8000));
    Deliver(*mMixer, cFXS::M_DCA + 16 * 2 + 3, cPayload().Byte(1));
    Deliver(*mDca, cDCA::M_LEVEL + 2, cPayload().Word(0x8000 - 1536));
    EXPECT_EQ(Coeff(-1536 - 9246) & 0xFFFFFFFF, Pair(1, 1538));
    // Send 2 shares the DSP and keeps its own words.
    EXPECT_EQ(0, Pair(1, 1536));

    ui.Clear();
    Deliver(*mDca, cDCA::M_MUTE + 2, cPayload().Byte(1));
    EXPECT_EQ(0, Pair(1, 1538));
    const auto muted = Got(ui, cFXS::M_DCA_MUTED + 3);
    ASSERT_FALSE(muted.empty());
    EXPECT_EQ(1, muted.back().GetUBYTE(0));
    EXPECT_TRUE(mMixer->IsMutedByDCA(3));

    // The published flag is not taken from a message.
    Deliver(*mMixer, cFXS::M_DCA_MUTED + 3, cPayload().Byte(0));
    EXPECT_TRUE(mMixer->IsMutedByDCA(3));
}

TEST_F(FXSendMixerTest, ListenFeedsFollowTheAFLSettingAndTheCut)
{
    Build();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*mMixer, ui, cFXS::M_LISTEN + 32, false);
    Drain();
    Deliver(*mMixer, cFXS::M_LEVEL + 3, cPayload().Word(0x8000 - 512));
    Deliver(*mDca, cDCA::M_OUTPUT_AFL + 1, cPayload().Byte(0));
    Deliver(*mMixer, cFXS::M_LISTEN + 31, cPayload().Byte(1));
    EXPECT_EQ(Coeff(-6164) & 0xFFFFFFFF, Pair(1, 1560));
    EXPECT_EQ(0, Pair(1, 1544));
    Deliver(*mDca, cDCA::M_OUTPUT_AFL + 1, cPayload().Byte(1));
    EXPECT_EQ(Coeff(-512 - 6164) & 0xFFFFFFFF, Pair(1, 1560));

    // A listen point cuts bus 0 until it is released.
    Deliver(*mMixer, cFXS::M_LISTEN + 30, cPayload().Byte(1));
    EXPECT_EQ(Coeff(-512 - 6164) & 0xFFFFFFFF, Pair(1, 1544));
    mMixer->SetPAFLCut(true, 0);
    EXPECT_EQ(0, Pair(1, 1544));
    EXPECT_EQ(Coeff(-512 - 6164) & 0xFFFFFFFF, Pair(1, 1560));
    mMixer->SetPAFLCut(false, 0);
    EXPECT_EQ(Coeff(-512 - 6164) & 0xFFFFFFFF, Pair(1, 1544));

    // Bus 2 has no FX DSP feed: stored and passed on, no word written.
    ClearDevice();
    Deliver(*mMixer, cFXS::M_LISTEN + 32, cPayload().Byte(1));
    EXPECT_EQ(0u, FxWrites());
    EXPECT_EQ(1, mMixer->GetRecord(3).mPAFLSelect[2]);
    EXPECT_EQ(1u, Got(ui, cFXS::M_LISTEN + 32).size());
    EXPECT_FALSE(mLog.Contains("Invalid PAFLNumber"));
    // Beyond the configured buses: ignored but still passed on.
    Deliver(*mMixer, cFXS::M_LISTEN + 35, cPayload().Byte(1));
    EXPECT_EQ(0, mMixer->GetRecord(3).mPAFLSelect[5]);
    mDriver->SetFXSendPAFL(3, 2, 0, 0);
    EXPECT_TRUE(mLog.Contains("Invalid PAFLNumber(2) for FX sends"));
}

TEST_F(FXSendMixerTest, AListenOnTheBusClearsTheOthersAndADCAListenFeedsItsSends)
{
    Build();
    Deliver(*mMixer, cFXS::M_LEVEL + 3, cPayload().Word(0x8000));
    Deliver(*mMixer, cFXS::M_LEVEL + 4, cPayload().Word(0x8000));
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*mMixer, ui, cFXS::M_LISTEN + 30, false);
    Drain();
    Deliver(*mMixer, cFXS::M_LISTEN + 30, cPayload().Byte(1));
    ui.Clear();
    // Not additive: the second send's listen clears the first's, announced 0.
    Deliver(*mMixer, cFXS::M_LISTEN + 40, cPayload().Byte(1));
    EXPECT_EQ(0, mMixer->GetRecord(3).mPAFLSelect[0]);
    ASSERT_FALSE(Got(ui, cFXS::M_LISTEN + 30).empty());
    EXPECT_EQ(0, Got(ui, cFXS::M_LISTEN + 30).back().GetUBYTE(0));
    EXPECT_EQ(0, Pair(1, 1544));
    EXPECT_EQ(Coeff(-6164) & 0xFFFFFFFF, Pair(2, 1542));
    EXPECT_TRUE(mMixer->IsBusListened(0));

    // A DCA listened on bus 0 feeds its assigned send; the send's own listen is cleared.
    Deliver(*mMixer, cFXS::M_DCA + 16 * 5 + 3, cPayload().Byte(1));
    Deliver(*mDca, cDCA::M_LISTEN + 10 * 5, cPayload().Byte(1));
    EXPECT_EQ(0, mMixer->GetRecord(4).mPAFLSelect[0]);
    EXPECT_EQ(0, Pair(2, 1542));
    EXPECT_EQ(Coeff(-6164) & 0xFFFFFFFF, Pair(1, 1544));
    EXPECT_TRUE(mMixer->IsBusListened(0));
    Deliver(*mDca, cDCA::M_LISTEN + 10 * 5, cPayload().Byte(0));
    EXPECT_EQ(0, Pair(1, 1544));
    EXPECT_FALSE(mMixer->IsBusListened(0));
}

TEST_F(FXSendMixerTest, ADisabledSendKeepsUnityAndFeedsNoListen)
{
    Build();
    Deliver(*mMixer, cFXS::M_LEVEL + 3, cPayload().Word(0x8000 - 2560));
    Deliver(*mMixer, cFXS::M_LISTEN + 30, cPayload().Byte(1));
    mDriver->SetSendEnabled(3, false);
    EXPECT_EQ(Coeff(-9246) & 0xFFFFFFFF, Pair(1, 1538));
    EXPECT_EQ(0, Pair(1, 1544));
    Deliver(*mMixer, cFXS::M_LEVEL + 3, cPayload().Word(0x8000 + 1000));
    EXPECT_EQ(Coeff(-9246) & 0xFFFFFFFF, Pair(1, 1538));
    mDriver->SetSendEnabled(3, true);
    EXPECT_EQ(Coeff(1000 - 9246) & 0xFFFFFFFF, Pair(1, 1538));
    EXPECT_EQ(Coeff(1000 - 6164) & 0xFFFFFFFF, Pair(1, 1544));
}

TEST_F(FXSendMixerTest, FadesStepEveryFourthTickAndStopWhileSuspended)
{
    Build();
    Deliver(*mMixer, cFXS::M_LEVEL + 0, cPayload().Word(0x8000).Word(8));
    const GAIN start = mMixer->GetRecord(0).mLevel.mCurrent;
    EXPECT_NE(0, start);
    mMixer->SetSuspended(true);
    for (int t = 0; t < 8; ++t)
        mMixer->ActionTick();
    EXPECT_EQ(start, mMixer->GetRecord(0).mLevel.mCurrent);
    mMixer->SetSuspended(false);
    for (int t = 0; t < 3; ++t)
        mMixer->ActionTick();
    EXPECT_EQ(start, mMixer->GetRecord(0).mLevel.mCurrent);
    mMixer->ActionTick();
    EXPECT_GT(mMixer->GetRecord(0).mLevel.mCurrent, start);
    for (int t = 0; t < 40; ++t)
        mMixer->ActionTick();
    EXPECT_EQ(0, mMixer->GetRecord(0).mLevel.mCurrent);
    EXPECT_EQ(Coeff(-9246) & 0xFFFFFFFF, Pair(0, 1536));
    EXPECT_FALSE(mMixer->AreFadesActive());
}

TEST_F(FXSendMixerTest, RelativeUpdatesAreLimitedAndTrackingAnswersFail)
{
    struct sCase
    {
        GAIN reference, stored, live, expected;
    };
    const sCase cases[] = {
        {-2560, -1024, 2048, 2560}, // +14 dB limited to +10 dB
        {OFF, 0, -5120, 2560},      // off counts as -99 dB: +79 dB limited
        {0, -1280, -1280, -2560},
    };
    Build();
    cRecordingObject asker("Asker");
    Deliver(*mMixer, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    Deliver(*mMixer, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(0), asker.GetHandle());
    EXPECT_EQ(1u, Got(asker, M_REPLY_FAIL).size());
    EXPECT_EQ(0u, Got(asker, M_REPLY_FAIL)[0].mLength);
    for (const sCase& c : cases)
    {
        Deliver(*mMixer, cFXS::M_LEVEL + 7, cPayload().Word(SWORDToUWORD(c.live)));
        cPayload both = Status(c.reference);
        const cPayload second = Status(c.stored);
        for (UBYTE b : second.Bytes())
            both.Byte(b);
        asker.Clear();
        Deliver(*mMixer, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, both, asker.GetHandle());
        const auto replies = Got(asker, M_REPLY_OK);
        ASSERT_EQ(1u, replies.size());
        ASSERT_EQ(593, replies[0].mLength);
        EXPECT_EQ(c.expected, static_cast<GAIN>(replies[0].GetUWORD(1 + 37 * 7))) << c.live;
        EXPECT_EQ(c.live, mMixer->GetRecord(7).mLevel.mCurrent);
    }
}

TEST_F(FXSendMixerTest, StatusRecallAndRefusals)
{
    Build();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*mMixer, ui, cFXS::M_LEVEL + 0, false);
    Drain();
    ui.Clear();
    cSceneManager::mCrossfadeTicks = 0;
    Deliver(*mMixer, M_ALL_SET_CURRENT_STORE, Status(-1280));
    EXPECT_EQ(-1280, mMixer->GetRecord(0).mLevel.mCurrent);
    ASSERT_EQ(1u, Got(ui, cFXS::M_LEVEL + 0).size());
    EXPECT_EQ(4, Got(ui, cFXS::M_LEVEL + 0)[0].mLength);
    EXPECT_EQ(Coeff(-1280 - 9246) & 0xFFFFFFFF, Pair(0, 1536));

    cRecordingObject asker("Asker");
    Deliver(*mMixer, M_ALL_GET_CURRENT_STORE, cPayload(), asker.GetHandle());
    ASSERT_EQ(1u, Got(asker, M_REPLY_OK).size());
    EXPECT_EQ(-1280, static_cast<GAIN>(Got(asker, M_REPLY_OK)[0].GetUWORD(1 + 37 * 15)));

    // A wrong version, a short status and short parameters change nothing.
    Deliver(*mMixer, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2));
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers"));
    Deliver(*mMixer, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Word(0x1234));
    Deliver(*mMixer, cFXS::M_LEVEL + 0, cPayload().Byte(1));
    Deliver(*mMixer, cFXS::M_MUTE + 0, cPayload());
    EXPECT_EQ(-1280, mMixer->GetRecord(0).mLevel.mCurrent);
    EXPECT_EQ(0, mMixer->GetRecord(0).mMute);

    // A configuration change starts every send afresh, telling no one.
    ui.Clear();
    mDriver->ResetAll();
    EXPECT_EQ(OFF, mMixer->GetRecord(0).mLevel.mCurrent);
    EXPECT_EQ(0, Pair(0, 1536));
    EXPECT_TRUE(Got(ui, cFXS::M_LEVEL + 0).empty());
}

TEST_F(FXSendMixerTest, HeldListensAreGivenBackWithTheirFeeds)
{
    Build();
    Deliver(*mMixer, cFXS::M_LEVEL + 3, cPayload().Word(0x8000));
    Deliver(*mMixer, cFXS::M_LISTEN + 31, cPayload().Byte(1));
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*mMixer, ui, cFXS::M_LISTEN + 31, false);
    Drain();
    ui.Clear();
    mMixer->HoldBusListens(1);
    EXPECT_EQ(0, mMixer->GetRecord(3).mPAFLSelect[1]);
    EXPECT_EQ(0, Pair(1, 1560));
    mMixer->RestoreBusListens(1);
    EXPECT_EQ(1, mMixer->GetRecord(3).mPAFLSelect[1]);
    EXPECT_EQ(Coeff(-6164) & 0xFFFFFFFF, Pair(1, 1560));
    Drain();
    const auto told = Got(ui, cFXS::M_LISTEN + 31);
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(0, told[0].GetUBYTE(0));
    EXPECT_EQ(1, told[1].GetUBYTE(0));
}
