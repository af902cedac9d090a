#include "StageBox/Core/DynamicsManager.h"

#include "Processing/DynamicsUnitFixture.h"

namespace
{
constexpr ULONG kInputInsertA = 8;
constexpr ULONG kStereoAux = 24;
constexpr ULONG kMonoAux = 23;
constexpr ULONG kMain = 25;
constexpr ULONG kNone = 20;

class DynamicsManagerTest : public cDynamicsUnitFixture
{
protected:
    void SetUp() override
    {
        cDynamicsUnitFixture::SetUp();
        // Stands in for the patch bay, whose parameter 4425 changes with the units' inserts.
        mPatchBay = Make<cRecordingObject>("Channel Mapper", 330);
        mManager = Make<cDynamicsManager>(&mDynProc, &mMapper, mStorage.get());
        Drain();
    }
    void Patch(UBYTE unit, ULONG kind, UWORD channel)
    {
        sAudioSource source;
        source.mSourceType = kind;
        source.mSourceNumber = channel;
        mMapper.SetVexorUnitInputSource(unit, source);
    }
    // The patch bay reports a change of the units' inserts.
    void ReportInserts()
    {
        Deliver(*mPatchBay, cDynamicsManager::CHANNEL_MAPPER_VEXOR_INPUTS, cPayload().Byte(kInputInsertA).Word(0));
    }
    U* Unit(int u) { return mManager->GetUnit(static_cast<UBYTE>(u)); }

    cRecordingObject* mPatchBay = nullptr;
    cDynamicsManager* mManager = nullptr;
};
} // namespace

TEST_F(DynamicsManagerTest, TheUnitsComeInNamedPairsWithTheirStatus)
{
    EXPECT_STREQ("Dynamics Manager", mManager->GetObjectName());
    EXPECT_STREQ("Dynamics Unit 01", Unit(0)->GetObjectName());
    EXPECT_STREQ("Dynamics Unit 64", Unit(63)->GetObjectName());
    EXPECT_EQ(nullptr, mManager->GetUnit(64));
    for (int u = 0; u < cDynamicsManager::UNITS; ++u)
    {
        EXPECT_EQ(u % 2 == 0, Unit(u)->IsFirstOfPair()) << u;
        EXPECT_FALSE(Unit(u)->IsStereoLinked()) << u;
    }
    Deliver(*Unit(0), M_ALL_GET_CURRENT_STORE, mUI->GetHandle());
    ASSERT_EQ(1u, Heard(M_REPLY_OK).size());
    EXPECT_EQ(U::STATUS_SIZE, Heard(M_REPLY_OK)[0].mLength);
}

TEST_F(DynamicsManagerTest, APairRunsStereoOnlyOnTheTwoLegsOfOneStereoSource)
{
    sMixerConfigurationSettings mixer;
    mixer.mStereoAuxes = 2;
    mixer.mMonoAuxes = 2;
    mixer.mMainMixMode = MAIN_MIX_MODE_LR;
    mixer.mMainLRStereo = 1;
    ASSERT_TRUE(mIdentification->SetMixerConfiguration(mixer));

    struct sCase
    {
        ULONG mKind;
        UWORD mFirst;
        UWORD mSecond;
        bool mPairStereo;
        bool mLinked;
    };
    const sCase cases[] = {
        {kInputInsertA, 2, 3, true, true},    {kInputInsertA, 1, 2, true, false},
        {kInputInsertA, 2, 3, false, false},  {kInputInsertA, 2, 4, true, false},
        {kStereoAux, 2, 3, false, true},      {kStereoAux, 3, 4, false, false},
        {kMonoAux, 2, 3, false, false},       {kNone, 0, 1, true, false},
        {kMain, 0, 1, false, true},           {5, 2, 3, true, false},
    };
    for (const sCase& c : cases)
    {
        SetPair(1, c.mPairStereo);
        Patch(6, c.mKind, c.mFirst);
        Patch(7, c.mKind, c.mSecond);
        mManager->ValidateStereoStatus();
        EXPECT_EQ(c.mLinked, Unit(6)->IsLinkMaster()) << c.mKind << " " << c.mFirst;
        EXPECT_EQ(c.mLinked, Unit(7)->IsLinkSlave()) << c.mKind << " " << c.mFirst;
        EXPECT_FALSE(Unit(4)->IsStereoLinked());
    }
    EXPECT_TRUE(mLog.Contains("Unhandled mSourceType 5"));
}

TEST_F(DynamicsManagerTest, AChangeOfTheInsertsReachesTheManagerThroughItsLink)
{
    SetPair(1, true);
    Patch(10, kInputInsertA, 2);
    Patch(11, kInputInsertA, 3);
    EXPECT_FALSE(Unit(10)->IsStereoLinked());
    ReportInserts();
    EXPECT_TRUE(Unit(10)->IsLinkMaster());
    EXPECT_TRUE(Unit(11)->IsLinkSlave());
    EXPECT_EQ(Unity(), Word(10, U::W_STEREO_LINK));
    EXPECT_EQ(Unity(), Word(11, U::W_STEREO_LINK));

    Patch(11, kInputInsertA, 5);
    ReportInserts();
    EXPECT_FALSE(Unit(10)->IsStereoLinked());
    EXPECT_EQ(0, Word(11, U::W_STEREO_LINK));
}

TEST_F(DynamicsManagerTest, RelinkingCopiesTheMastersWholeStateOnTheNextTick)
{
    U* master = Unit(20);
    U* slave = Unit(21);
    Deliver(*master, U::M_TYPE, cPayload().Byte(1));
    SetPoint(*master, BRENIX_POINT_TRIM, 0x8030);
    SetPoint(*master, BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 2, 70);
    master->ActionTick();
    Listen(*slave);
    ASSERT_NE(master->GetPoint(BRENIX_POINT_TRIM), slave->GetPoint(BRENIX_POINT_TRIM));

    SetPair(10, true);
    Patch(20, kInputInsertA, 20);
    Patch(21, kInputInsertA, 21);
    ReportInserts();
    master->ActionTick();
    Drain();
    EXPECT_EQ(1u, slave->GetType());
    for (int p = 0; p < U::POINTS; ++p)
        EXPECT_EQ(master->GetPoint(p), slave->GetPoint(p)) << p;
    EXPECT_EQ(1u, HeardPoint(BRENIX_POINT_TRIM).size());
    EXPECT_EQ(1u, Heard(U::M_TYPE).size());
    EXPECT_EQ(Word(20, U::W_TRIM), Word(21, U::W_TRIM));
    EXPECT_EQ(Word(20, U::W_DYNEQ_DEPTH_ABOVE + 2), Word(21, U::W_DYNEQ_DEPTH_ABOVE + 2));
}

TEST_F(DynamicsManagerTest, SceneSafesKeepAUnitAndItsLinkedPartnerFromARecall)
{
    UBYTE safes[cDynamicsManager::UNITS] = {};
    safes[3] = 1;
    safes[5] = 1;
    mManager->SetSceneSafes(safes);
    EXPECT_TRUE(Unit(3)->IsSceneSafe());
    EXPECT_FALSE(Unit(2)->IsSceneSafe());

    SetPair(2, true);
    Patch(4, kInputInsertA, 4);
    Patch(5, kInputInsertA, 5);
    ReportInserts();
    ASSERT_TRUE(Unit(4)->IsLinkMaster());

    for (int u : {2, 3, 4})
        Deliver(*Unit(u), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(*Unit(u), 0, {{BRENIX_POINT_TRIM, 0x8040}}));
    EXPECT_EQ(0x8040, Unit(2)->GetPoint(BRENIX_POINT_TRIM));
    EXPECT_EQ(0x8000, Unit(3)->GetPoint(BRENIX_POINT_TRIM));
    // The master of a pair whose slave is safe keeps the pair as it is.
    EXPECT_EQ(0x8000, Unit(4)->GetPoint(BRENIX_POINT_TRIM));
}
