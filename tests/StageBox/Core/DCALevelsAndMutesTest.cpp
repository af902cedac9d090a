#include "StageBox/Core/DCALevelsAndMutes.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "Processing/ProcessingFixture.h"

namespace
{
using cDCA = cDCALevelsAndMutes;
constexpr GAIN OFF = -32767;

class DCALevelsAndMutesTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mConfiguration.mPAFLs = 2;
    }
    cDCA* MakeDCA() { return Make<cDCA>(mStorage.get(), &mSafes, &mFilter, mConfiguration); }
    std::vector<cJXNetMessage> Got(cRecordingObject& ui, UWORD method) { return ReceivedWithMethod(ui, method); }
    static cPayload Status(GAIN level, UBYTE mute = 0)
    {
        cPayload p;
        p.Byte(1);
        for (int n = 0; n < 32; ++n)
            p.Byte(mute).Byte(n > 24 ? 1 : 0).Word(static_cast<UWORD>(level));
        return p;
    }

    sMixerConfigurationSettings mConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
};
} // namespace

TEST_F(DCALevelsAndMutesTest, AFreshFileHoldsTheDefaultsAndAStoredFadeResumes)
{
    cDCA* dca = MakeDCA();
    for (UBYTE n = 0; n < 32; ++n)
    {
        EXPECT_EQ(0, dca->GetRecord(n).mLevel.mCurrent) << int(n);
        EXPECT_EQ(0, dca->GetRecord(n).mMute) << int(n);
        EXPECT_EQ(n >= 25 ? 1 : 0, dca->GetRecord(n).mFaderToZero) << int(n);
    }
    for (UBYTE p = 0; p < 10; ++p)
    {
        EXPECT_TRUE(dca->GetOutputAFL(p));
        EXPECT_FALSE(dca->GetInputAFL(p));
        EXPECT_FALSE(dca->GetAdditive(p));
    }
    const auto trace = mStorage->GetAllocationTrace();
    ASSERT_EQ(3u, trace.size());
    EXPECT_EQ(606u, trace[1].mSize);

    // Left mid-fade: after a restart the fade carries on instead of sticking.
    Deliver(*dca, cDCA::M_LEVEL + 2, cPayload().Word(0x8000 - 2560).Word(40));
    dca->ActionTick();
    dca->ActionTick();
    dca->ActionTick();
    dca->ActionTick();
    Destroy(dca);
    OpenStorage();
    mStorage->SetAllocationPosition(0);
    dca = MakeDCA();
    const GAIN stuck = dca->GetRecord(2).mLevel.mCurrent;
    ASSERT_NE(stuck, dca->GetRecord(2).mLevel.mTarget);
    EXPECT_TRUE(dca->AreFadesActive());
    for (int t = 0; t < 4; ++t)
        dca->ActionTick();
    EXPECT_LT(dca->GetRecord(2).mLevel.mCurrent, stuck);
}

TEST_F(DCALevelsAndMutesTest, FaderToZeroBouncesTheFaderBack)
{
    cDCA* dca = MakeDCA();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*dca, ui, cDCA::M_LEVEL + 25, false);
    Drain();
    ui.Clear();

    Deliver(*dca, cDCA::M_LEVEL + 25, cPayload().Word(0x4000));
    ASSERT_EQ(1u, Got(ui, cDCA::M_LEVEL + 25).size());
    EXPECT_EQ(0x8000, Got(ui, cDCA::M_LEVEL + 25)[0].GetUWORD(0));
    EXPECT_EQ(0, dca->GetRecord(25).mLevel.mCurrent);
    ui.Clear();
    Deliver(*dca, cDCA::M_LEVEL + 25, cPayload().Word(0x8000));
    EXPECT_TRUE(Got(ui, cDCA::M_LEVEL + 25).empty());

    // Switching the flag on pulls a lowered DCA back to 0 dB.
    SubscribeLocal(*dca, ui, cDCA::M_LEVEL + 4, false);
    Drain();
    Deliver(*dca, cDCA::M_LEVEL + 4, cPayload().Word(0x8000 - 1280));
    ui.Clear();
    Deliver(*dca, cDCA::M_FADER_TO_ZERO + 4, cPayload().Byte(1));
    EXPECT_EQ(0, dca->GetRecord(4).mLevel.mCurrent);
    ASSERT_EQ(1u, Got(ui, cDCA::M_LEVEL + 4).size());
    EXPECT_EQ(0x8000, Got(ui, cDCA::M_LEVEL + 4)[0].GetUWORD(0));
}

TEST_F(DCALevelsAndMutesTest, AFadeFromOffStartsAtMinus72AndStepsEveryFourthTick)
{
    cDCA* dca = MakeDCA();
    Deliver(*dca, cDCA::M_LEVEL + 1, cPayload().Word(0));
    ASSERT_EQ(OFF, dca->GetRecord(1).mLevel.mCurrent);
    Deliver(*dca, cDCA::M_LEVEL + 1, cPayload().Word(0x8000).Word(10));
    EXPECT_EQ(-18432, dca->GetRecord(1).mLevel.mCurrent);

    // The status reports where the fade is, not where it goes.
    cRecordingObject asker("Asker");
    Deliver(*dca, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    ASSERT_EQ(1u, Got(asker, M_REPLY_OK).size());
    EXPECT_EQ(129, Got(asker, M_REPLY_OK)[0].mLength);
    EXPECT_EQ(-18432, static_cast<GAIN>(Got(asker, M_REPLY_OK)[0].GetUWORD(3 + 4)));

    std::vector<GAIN> seen;
    for (int t = 0; t < 60 && dca->AreFadesActive(); ++t)
    {
        dca->ActionTick();
        seen.push_back(dca->GetRecord(1).mLevel.mCurrent);
    }
    EXPECT_EQ(0, dca->GetRecord(1).mLevel.mCurrent);
    EXPECT_FALSE(dca->AreFadesActive());
    // Only every fourth tick moves the level.
    for (size_t i = 0; i + 1 < seen.size(); ++i)
    {
        if (seen[i] != seen[i + 1])
        {
            EXPECT_EQ(3u, (i + 1) % 4) << i;
        }
    }
    EXPECT_GE(seen.size(), 8u);
    EXPECT_LE(seen.size(), 16u);

    // Linked to a unit, the fades stand still.
    Deliver(*dca, cDCA::M_LEVEL + 1, cPayload().Word(0x8000 - 2560).Word(10));
    dca->SetLinkedToConnectedUnit(true);
    for (int t = 0; t < 8; ++t)
        dca->ActionTick();
    EXPECT_EQ(0, dca->GetRecord(1).mLevel.mCurrent);
}

TEST_F(DCALevelsAndMutesTest, AListenWithoutAdditiveModeClearsTheOthersOnTheBus)
{
    cDCA* dca = MakeDCA();
    cRecordingObject ui("UI", 1);
    for (UWORD m : {cDCA::M_LISTEN + 0, cDCA::M_LISTEN + 30, cDCA::M_LISTEN + 31, cDCA::M_LISTEN + 50,
                    cDCA::M_PAFL_ACTIVE + 0, cDCA::M_ADDITIVE + 1})
        SubscribeLocal(*dca, ui, m, false);
    Drain();
    ui.Clear();

    Deliver(*dca, cDCA::M_LISTEN + 0, cPayload().Byte(1));  // DCA 0, bus 0
    Deliver(*dca, cDCA::M_LISTEN + 31, cPayload().Byte(1)); // DCA 3, bus 1
    Deliver(*dca, cDCA::M_LISTEN + 30, cPayload().Byte(1)); // DCA 3, bus 0
    EXPECT_EQ(0, dca->GetRecord(0).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[1]);
    const auto cleared = Got(ui, cDCA::M_LISTEN + 0);
    ASSERT_EQ(2u, cleared.size());
    EXPECT_EQ(0, cleared[1].GetUBYTE(0));

    // Additive: listens add up.
    Deliver(*dca, cDCA::M_ADDITIVE + 0, cPayload().Byte(1));
    Deliver(*dca, cDCA::M_LISTEN + 0, cPayload().Byte(1));
    EXPECT_EQ(1, dca->GetRecord(0).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[0]);

    // A bus beyond the configured count changes nothing but is still passed on.
    Deliver(*dca, cDCA::M_LISTEN + 50 + 2, cPayload().Byte(1));
    EXPECT_EQ(0, dca->GetRecord(5).mListen[2]);

    // The clear command empties the bus; each cleared select is announced.
    ui.Clear();
    Deliver(*dca, cDCA::M_PAFL_CLEAR + 0);
    EXPECT_EQ(0, dca->GetRecord(0).mListen[0]);
    EXPECT_EQ(0, dca->GetRecord(3).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[1]);
    ASSERT_EQ(1u, Got(ui, cDCA::M_LISTEN + 30).size());
    ASSERT_FALSE(Got(ui, cDCA::M_PAFL_ACTIVE + 0).empty());

    // A reset after a resume clears everything and says so, additive modes included.
    Deliver(*dca, cDCA::M_ADDITIVE + 1, cPayload().Byte(1));
    ui.Clear();
    dca->ResetPAFL(true);
    dca->ResetPAFL(false);
    Drain();
    EXPECT_TRUE(Got(ui, cDCA::M_LISTEN + 31).empty());
    Deliver(*dca, cDCA::M_LISTEN + 31, cPayload().Byte(0));
    Deliver(*dca, cDCA::M_LISTEN + 31, cPayload().Byte(1));
    ui.Clear();
    dca->ResetPAFL(false);
    Drain();
    EXPECT_EQ(0, dca->GetRecord(3).mListen[1]);
    EXPECT_FALSE(dca->GetAdditive(1));
    ASSERT_EQ(1u, Got(ui, cDCA::M_ADDITIVE + 1).size());
    EXPECT_EQ(0, Got(ui, cDCA::M_ADDITIVE + 1)[0].GetUBYTE(0));
    EXPECT_EQ(1u, Got(ui, cDCA::M_LISTEN + 50).size());
}

TEST_F(DCALevelsAndMutesTest, RelativeUpdatesAddTheLiveChangeWithinTheLimits)
{
    struct sCase
    {
        GAIN reference, stored, live, expected;
    };
    const sCase cases[] = {
        {-2560, 0, -1024, 1536},   // -10 dB, 0 dB, live -4 dB: +6 dB
        {0, 1280, 2560, 2560},     // limited to +10 dB
        {0, 0, OFF, -25344},       // off counts as -99 dB
        {0, -1024, OFF, OFF},      // below -100 dB is off
    };
    cDCA* dca = MakeDCA();
    // Tracking on: the level flags come from the object's own changes.
    Deliver(*dca, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    cRecordingObject asker("Asker");
    Deliver(*dca, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, cPayload(), asker.GetHandle());
    EXPECT_EQ(1u, Got(asker, M_REPLY_FAIL).size());
    for (const sCase& c : cases)
    {
        Deliver(*dca, cDCA::M_LEVEL + 7, cPayload().Word(SWORDToUWORD(c.live)));
        cPayload both = Status(c.reference);
        const cPayload second = Status(c.stored);
        for (UBYTE b : second.Bytes())
            both.Byte(b);
        asker.Clear();
        Deliver(*dca, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, both, asker.GetHandle());
        const auto replies = Got(asker, M_REPLY_OK);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(c.expected, static_cast<GAIN>(replies[0].GetUWORD(3 + 4 * 7))) << c.live;
        // An untracked DCA keeps the stored value.
        EXPECT_EQ(c.stored, static_cast<GAIN>(replies[0].GetUWORD(3 + 4 * 6)));
        EXPECT_EQ(c.live, dca->GetRecord(7).mLevel.mCurrent);
    }
}

TEST_F(DCALevelsAndMutesTest, StatusRecallAndRefusals)
{
    cDCA* dca = MakeDCA();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*dca, ui, cDCA::M_LEVEL + 0, false);
    SubscribeLocal(*dca, ui, cDCA::M_MUTE + 0, false);
    Drain();
    ui.Clear();
    cSceneManager::mCrossfadeTicks = 0;
    Deliver(*dca, M_ALL_SET_CURRENT_STORE, Status(-1280, 1));
    EXPECT_EQ(-1280, dca->GetRecord(0).mLevel.mCurrent);
    EXPECT_EQ(1, dca->GetRecord(0).mMute);
    ASSERT_EQ(1u, Got(ui, cDCA::M_LEVEL + 0).size());
    EXPECT_EQ(4, Got(ui, cDCA::M_LEVEL + 0)[0].mLength);
    EXPECT_EQ(1u, Got(ui, cDCA::M_MUTE + 0).size());

    // A wrong version, a short status and short parameters change nothing.
    cPayload v2;
    v2.Byte(2);
    Deliver(*dca, M_ALL_SET_CURRENT_STORE, v2);
    EXPECT_TRUE(mLog.Contains("Version number mismatch, Version  = 2"));
    Deliver(*dca, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(0));
    Deliver(*dca, cDCA::M_LEVEL + 0, cPayload().Byte(1));
    Deliver(*dca, cDCA::M_MUTE + 0, cPayload());
    EXPECT_EQ(-1280, dca->GetRecord(0).mLevel.mCurrent);
    EXPECT_EQ(1, dca->GetRecord(0).mMute);
    EXPECT_TRUE(mLog.Contains("method 4096 too short"));
}
