#include "DynamicsUnitFixture.h"

#include "KQXCommon/CoeffLookup.h"

#include <cmath>

namespace
{
constexpr int F1 = BRENIX_POINT_MBC_FREQ_1;
constexpr int F2 = BRENIX_POINT_MBC_FREQ_2;
constexpr int F3 = BRENIX_POINT_MBC_FREQ_3;
constexpr int SLOPE = BRENIX_POINT_MBC_SLOPE;

class DynamicsUnitTest : public cDynamicsUnitFixture
{
protected:
    void SetUp() override
    {
        cDynamicsUnitFixture::SetUp();
        mUnit = MakeUnit(2);
        Listen(*mUnit);
    }
    U* mUnit = nullptr;
};
} // namespace

TEST_F(DynamicsUnitTest, AFreshUnitHoldsTheDefaultsOfTypeZeroAndKeepsThemOverARestart)
{
    EXPECT_EQ(0u, mUnit->GetType());
    EXPECT_EQ(0x29CB, mUnit->GetPoint(F1));
    EXPECT_EQ(0x74B1, mUnit->GetPoint(F2));
    EXPECT_EQ(0x8020, mUnit->GetPoint(SLOPE));
    EXPECT_EQ(54, mUnit->GetPoint(BRENIX_POINT_DYNEQ_CUT_BOOST_0));
    for (int p = 0; p < U::POINTS; ++p)
        EXPECT_FALSE(mUnit->IsPointChanged(p)) << p;

    SetPoint(*mUnit, BRENIX_POINT_MBC_GAIN_0 + 1, 0x8050);
    // The same memory again, allocated in the same order.
    Destroy(mUnit);
    gQuentaIdentification = nullptr;
    Destroy(mIdentification);
    OpenStorage();
    mIdentification = Make<cQuentaIdentification>(nullptr, mStorage.get());
    gQuentaIdentification = mIdentification;
    U* again = MakeUnit(2);
    EXPECT_EQ(0x8050, again->GetPoint(BRENIX_POINT_MBC_GAIN_0 + 1));
}

TEST_F(DynamicsUnitTest, RaisingTheFirstCrossoverPushesTheSecondAndSettlesBelowTheRequest)
{
    SetPoint(*mUnit, F1, Hz(1000));
    EXPECT_NEAR(2414.0, Frequency(*mUnit, F2), 0.5);
    EXPECT_EQ(0xBDE9, mUnit->GetPoint(F3));
    EXPECT_NEAR(999.4, Frequency(*mUnit, F1), 0.3);
    EXPECT_EQ(Hz(0.414 * Frequency(*mUnit, F2)), mUnit->GetPoint(F1));

    // The neighbour is sent at once, range first; the sender hears its corrected value.
    ASSERT_EQ(1u, HeardPoint(F2).size());
    EXPECT_EQ(mUnit->GetPoint(F2), HeardPoint(F2)[0].GetUWORD(0));
    EXPECT_EQ(1u, Heard(U::M_FIRST_RANGE + F2).size());
    ASSERT_EQ(1u, HeardPoint(F1).size());
    EXPECT_EQ(mUnit->GetPoint(F1), HeardPoint(F1)[0].GetUWORD(0));
    EXPECT_TRUE(HeardPoint(F3).empty());
}

TEST_F(DynamicsUnitTest, ACascadeStopsAtTheTopCrossoverMaximum)
{
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, Status(*mUnit, 0, {{F2, Hz(8000)}, {F3, 0xDA71}}));
    SetPoint(*mUnit, F1, Hz(5000));
    EXPECT_EQ(0xDA71, mUnit->GetPoint(F3));
    EXPECT_NEAR(7452.0, Frequency(*mUnit, F2), 1.0);
    EXPECT_NEAR(3085.0, Frequency(*mUnit, F1), 1.0);

    // And downward: pulling the top crossover under the others pushes them down in turn.
    SetPoint(*mUnit, F3, Hz(1000));
    EXPECT_LE(Frequency(*mUnit, F2), 0.414 * Frequency(*mUnit, F3) + 0.5);
    EXPECT_LE(Frequency(*mUnit, F1), 0.414 * Frequency(*mUnit, F2) + 0.5);
}

TEST_F(DynamicsUnitTest, TypeChangesForceBandTwoOutAndBringItBackAsBandOne)
{
    const int bandIn2 = BRENIX_POINT_MBC_BAND_IN_0 + 2;
    Deliver(*mUnit, U::M_TYPE, cPayload().Byte(1), mUI->GetHandle());
    EXPECT_EQ(1u, mUnit->GetType());
    EXPECT_EQ(0x8000, mUnit->GetPoint(bandIn2));
    // In three bands, band 2's gains are silent whatever its points say.
    EXPECT_EQ(0, Word(2, U::W_MBC_PROCESSED + 2));
    EXPECT_EQ(0, Word(2, U::W_MBC_UNPROCESSED + 2));
    SetPoint(*mUnit, bandIn2, 0x8010);
    EXPECT_EQ(0x8000, mUnit->GetPoint(bandIn2));

    SetPoint(*mUnit, BRENIX_POINT_MBC_GAIN_0 + 1, 0x8064);
    SetPoint(*mUnit, BRENIX_POINT_MBC_THRESHOLD_0 + 1, 0x7E00);
    mUI->Clear();
    Deliver(*mUnit, U::M_TYPE, cPayload().Byte(0), mUI->GetHandle());
    EXPECT_EQ(0x8064, mUnit->GetPoint(BRENIX_POINT_MBC_GAIN_0 + 2));
    EXPECT_EQ(0x7E00, mUnit->GetPoint(BRENIX_POINT_MBC_THRESHOLD_0 + 2));
    EXPECT_EQ(0x8010, mUnit->GetPoint(bandIn2));
    EXPECT_EQ(1u, HeardPoint(BRENIX_POINT_MBC_GAIN_0 + 2).size());
    EXPECT_TRUE(HeardPoint(BRENIX_POINT_MBC_RATIO_0 + 2).empty());

    Deliver(*mUnit, U::M_TYPE, cPayload().Byte(7), mUI->GetHandle());
    EXPECT_TRUE(mLog.Contains("Unhandled DynamicsType: 7"));
    EXPECT_EQ(7u, mUnit->GetType());
}

TEST_F(DynamicsUnitTest, AStatusOfAnotherTypeMarksEveryPointChanged)
{
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, Status(*mUnit, 0, {{0, 0x8010}}));
    int changed = 0;
    for (int p = 0; p < U::POINTS; ++p)
        changed += mUnit->IsPointChanged(p) ? 1 : 0;
    EXPECT_EQ(1, changed);
    mUnit->ActionTick();

    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, Status(*mUnit, 1));
    for (int p = 0; p < U::POINTS; ++p)
        EXPECT_TRUE(mUnit->IsPointChanged(p)) << p;
    // Refresh notice, status, type, side chain and every range and value, to everyone.
    EXPECT_EQ(2u, Heard(U::M_REFRESH).size());
    EXPECT_EQ(2u, Heard(U::M_STATUS).size());
    EXPECT_EQ(2u, HeardPoint(BRENIX_POINT_BYPASS).size());

    // Wrong version and short statuses change nothing.
    cPayload oldVersion;
    for (int i = 0; i < U::STATUS_SIZE; ++i)
        oldVersion.Byte(0);
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, oldVersion);
    Deliver(*mUnit, U::M_STATUS, cPayload().Byte(1).Byte(0));
    EXPECT_TRUE(mLog.Contains("SetStatus unhandled version number: 0"));
    EXPECT_TRUE(mLog.Contains("too short"));
    EXPECT_EQ(1u, mUnit->GetType());
}

TEST_F(DynamicsUnitTest, AStatusThatTakesTheBypassOffAppliesItAtOnce)
{
    SetPoint(*mUnit, BRENIX_POINT_BYPASS, 0x8010);
    mUnit->ActionTick();
    ASSERT_EQ(Unity(), Word(2, U::W_BYPASS));
    Deliver(*mUnit, M_ALL_SET_CURRENT_STORE, Status(*mUnit, 0, {{BRENIX_POINT_BYPASS, 0x8000}}));
    EXPECT_EQ(0, Word(2, U::W_BYPASS));
    EXPECT_EQ(Unity(), Word(2, U::W_PROCESS));
    EXPECT_FALSE(mUnit->IsPointChanged(BRENIX_POINT_BYPASS));
}

TEST_F(DynamicsUnitTest, OutOfRangeValuesAreClampedAndSentBackToTheSender)
{
    SetPoint(*mUnit, BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 1, 200);
    EXPECT_EQ(108, mUnit->GetPoint(BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 1));
    ASSERT_EQ(1u, HeardPoint(BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 1).size());
    EXPECT_EQ(108, HeardPoint(BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 1)[0].GetUWORD(0));

    // A value in range is not echoed to its sender.
    SetPoint(*mUnit, BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 1, 60);
    EXPECT_EQ(1u, HeardPoint(BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 1).size());

    Deliver(*mUnit, U::M_FIRST_POINT + 3, cPayload().Byte(1), mUI->GetHandle());
    EXPECT_TRUE(mLog.Contains("too short"));
    Deliver(*mUnit, U::M_CONTROL, cPayload().Byte(1), mUI->GetHandle());
    EXPECT_TRUE(mLog.Contains("Dynamics Unit 2 control parameters setting - NYI"));
    EXPECT_TRUE(mLog.Contains("Method: 3, Length: 1"));
}

TEST_F(DynamicsUnitTest, TrackingRepliesOnlyAfterAChange)
{
    Deliver(*mUnit, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    Deliver(*mUnit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, mUI->GetHandle());
    ASSERT_EQ(1u, Heard(M_REPLY_FAIL).size());
    EXPECT_EQ(0, Heard(M_REPLY_FAIL)[0].mLength);
    EXPECT_TRUE(Heard(M_REPLY_OK).empty());

    SetPoint(*mUnit, 0, 0x8010);
    Deliver(*mUnit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, mUI->GetHandle());
    ASSERT_EQ(1u, Heard(M_REPLY_OK).size());
    EXPECT_EQ(U::STATUS_SIZE, Heard(M_REPLY_OK)[0].mLength);
    EXPECT_EQ(0x8010, Heard(M_REPLY_OK)[0].GetUWORD(20));
}

TEST_F(DynamicsUnitTest, ALinkedSlaveIgnoresItsOwnMessagesAndFollowsItsMaster)
{
    U* master = MakeUnit(0);
    U* slave = MakeUnit(1);
    master->SetPairedUnit(slave);
    slave->SetPairedUnit(master);
    master->SetPairedUnit(mUnit);
    EXPECT_TRUE(mLog.Contains("Paired Unit already set! Dynamics Unit 02"));
    master->SetStereoLinked(true);
    slave->SetStereoLinked(true);
    EXPECT_TRUE(master->IsLinkMaster());
    EXPECT_TRUE(slave->IsLinkSlave());
    EXPECT_EQ(Unity(), Word(0, U::W_STEREO_LINK));
    EXPECT_EQ(Unity(), Word(1, U::W_STEREO_LINK));
    master->ActionTick();

    Listen(*slave);
    SetPoint(*slave, 0, 0x8020);
    EXPECT_EQ(0x8000, slave->GetPoint(0));
    EXPECT_TRUE(mUI->Received().empty());

    SetPoint(*master, 0, 0x8020);
    EXPECT_EQ(0x8000, slave->GetPoint(0));
    master->ActionTick();
    Drain();
    EXPECT_EQ(0x8020, slave->GetPoint(0));
    EXPECT_EQ(1u, HeardPoint(0).size());
    EXPECT_EQ(static_cast<int64_t>(U::GainCodeToCoeff(0x8020) & ~0xFu), Word(1, U::W_TRIM));
}

TEST_F(DynamicsUnitTest, CoefficientHelpersGiveTheirEdgeWords)
{
    SetPoint(*mUnit, 0, 0x8078);
    mUnit->ActionTick();
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(3072, 0, 0)), Word(2, U::W_TRIM));

    const int64_t zeroDB = static_cast<int32_t>(std::trunc(std::log(10.0) * (-7690.0 / 5120.0) * 0.0625 * 268435456.0));
    EXPECT_EQ(Masked(static_cast<SLONG>(zeroDB)), Word(2, U::W_MBC_THRESHOLD + 1));

    EXPECT_EQ(0u, U::RatioCoeff(0));
    EXPECT_EQ(0xF0CCCCCDu, U::RatioCoeff(52));
    EXPECT_EQ(U::UNITY, U::TimeConstantCoeff(0));
    EXPECT_EQ(U::UNITY, U::ReleaseRateCoeff(0));
    EXPECT_EQ(0x10000008u, U::BiquadWord(1.0));
    EXPECT_EQ(0xF0000008u, U::BiquadWord(-1.0));
    // Words beyond the range saturate rather than wrap to the other sign.
    EXPECT_EQ(0x7FFFFFF8u, U::BiquadWord(1e12));
    EXPECT_EQ(0x80000008u, U::BiquadWord(-1e12));
    EXPECT_EQ(8u, U::BiquadWord(std::nan("")));
    EXPECT_EQ(U::GainCodeToCoeff(0x8000 + 1280), U::GainCodeToCoeff(0xFFFF));
}

TEST_F(DynamicsUnitTest, BandSwitchesAndBallisticsWriteTheirWords)
{
    for (int b = 0; b < 4; ++b)
        SetPoint(*mUnit, BRENIX_POINT_MBC_BAND_IN_0 + b, 0x8000);
    mUnit->ActionTick();
    EXPECT_TRUE(mUnit->AreAllMBCBandsOut());
    for (int w = U::W_MBC_PROCESSED; w < U::W_MBC_PROCESSED + 8; ++w)
        EXPECT_EQ(0, Word(2, w)) << w;
    EXPECT_EQ(Unity(), Word(2, U::W_ALL_MBC_OUT));
    SetPoint(*mUnit, BRENIX_POINT_MBC_BAND_IN_0 + 3, 0x8010);
    mUnit->ActionTick();
    EXPECT_EQ(0, Word(2, U::W_ALL_MBC_OUT));
    EXPECT_EQ(Unity(), Word(2, U::W_MBC_UNPROCESSED));
    EXPECT_EQ(Masked(static_cast<SLONG>(U::GainCodeToCoeff(0x8000))), Word(2, U::W_MBC_PROCESSED + 3));

    SetPoint(*mUnit, BRENIX_POINT_MBC_TYPE, 0x8040);
    mUnit->ActionTick();
    EXPECT_EQ(0x91A0, Word(2, U::W_MBC_E + 3));
    EXPECT_EQ(0x184EF0, Word(2, U::W_MBC_H + 3));
    EXPECT_EQ(0x2BB0, Word(2, U::W_MBC_E));
    SetPoint(*mUnit, BRENIX_POINT_MBC_TYPE, 0x8050 + 16);
    EXPECT_EQ(0x8050, mUnit->GetPoint(BRENIX_POINT_MBC_TYPE));

    // No cut or boost leaves both depth words at 0; a cut below writes the negated depth.
    EXPECT_EQ(0, Word(2, U::W_DYNEQ_DEPTH_ABOVE + 1));
    EXPECT_EQ(0, Word(2, U::W_DYNEQ_DEPTH_BELOW + 1));
    SetPoint(*mUnit, BRENIX_POINT_DYNEQ_CUT_BOOST_0 + 1, 108);
    SetPoint(*mUnit, BRENIX_POINT_DYNEQ_ABOVE_BELOW_0 + 1, 0x8010);
    mUnit->ActionTick();
    EXPECT_EQ(0, Word(2, U::W_DYNEQ_DEPTH_ABOVE + 1));
    EXPECT_EQ(Masked(static_cast<SLONG>(std::trunc(-0.96 * 268435456.0))), Word(2, U::W_DYNEQ_DEPTH_BELOW + 1));

    SetPoint(*mUnit, BRENIX_POINT_BYPASS, 0x8010);
    mUnit->ActionTick();
    EXPECT_EQ(Unity(), Word(2, U::W_BYPASS));
    EXPECT_EQ(0, Word(2, U::W_PROCESS));
}

TEST_F(DynamicsUnitTest, ASlopeChangeOnALowCrossoverMutesTheLowBandsUntilTheFiltersSettle)
{
    SetPoint(*mUnit, F1, Hz(150));
    mUnit->ActionTick();
    ASSERT_NE(0, Word(2, U::W_MBC_PROCESSED));
    ClearDevice();

    SetPoint(*mUnit, SLOPE, 0x8010);
    mUnit->ActionTick();
    EXPECT_TRUE(mUnit->IsLowBandMuted());
    EXPECT_EQ(0, Word(2, U::W_MBC_PROCESSED));
    EXPECT_EQ(0, Word(2, U::W_MBC_PROCESSED + 1));
    EXPECT_EQ(0, Writes(2, U::W_CROSSOVERS));
    int crossoversAt = 0;
    int gainsAt = 0;
    for (int tick = 1; tick <= 25; ++tick)
    {
        mUnit->ActionTick();
        if (crossoversAt == 0 && Writes(2, U::W_CROSSOVERS) > 0)
            crossoversAt = tick;
        if (gainsAt == 0 && Word(2, U::W_MBC_PROCESSED) > 0)
            gainsAt = tick;
    }
    EXPECT_EQ(9, crossoversAt);
    EXPECT_EQ(19, gainsAt);
    EXPECT_FALSE(mUnit->IsLowBandMuted());
    // Slope 18 puts a second-order section behind the first-order one.
    EXPECT_NE(0x10000008 & ~0xF, Word(2, U::W_CROSSOVERS + 5 + 2));

    // Above 200 Hz the crossovers are written at once.
    SetPoint(*mUnit, F1, Hz(250));
    mUnit->ActionTick();
    ClearDevice();
    SetPoint(*mUnit, SLOPE, 0x8000);
    mUnit->ActionTick();
    EXPECT_FALSE(mUnit->IsLowBandMuted());
    EXPECT_EQ(1, Writes(2, U::W_CROSSOVERS));
    // Slope 6's second section passes the signal: b0 = 1 in the third word.
    EXPECT_EQ(0x10000000, Word(2, U::W_CROSSOVERS + 5 + 2) & ~0xF);
}

TEST_F(DynamicsUnitTest, TheKeyRoutesThroughTheChannelMapperOnlyForAnExternalSource)
{
    SetPair(3, true);
    auto sideChain = [](int self, int stripType, int number) {
        cPayload p;
        for (int i = 0; i < 4; ++i)
            p.Byte(i == 0 ? self : 1);
        for (int i = 0; i < 4; ++i)
            p.Byte(1);
        for (int i = 0; i < 8; ++i)
            p.Byte(i == 1 ? 1 : 0);
        return p.Byte(stripType).Byte(number);
    };
    Deliver(*mUnit, U::M_SIDE_CHAIN, sideChain(0, CHANNEL_STRIP_INPUT, 7), mUI->GetHandle());
    ASSERT_EQ(1, mMapper.GetDynamicsSideChainRoutes());
    EXPECT_EQ(2, mMapper.GetLastDynamicsSideChainRoute().mUnit);
    EXPECT_TRUE(mMapper.GetLastDynamicsSideChainRoute().mStereo);
    EXPECT_EQ(6, mMapper.GetLastDynamicsSideChainRoute().mTarget);
    EXPECT_EQ(0, Word(2, U::W_MBC_KEY_SELECT));
    EXPECT_EQ(Unity(), Word(2, U::W_MBC_KEY_SELECT + 1));
    // Band 1's key is wide: its key filters pass everything.
    EXPECT_EQ(0x10000000, Word(2, U::W_MBC_KEY_FILTERS + 5 + 2) & ~0xF);

    // Input 128 and above do not exist: no external key, all self.
    Deliver(*mUnit, U::M_SIDE_CHAIN, sideChain(0, CHANNEL_STRIP_INPUT, 200), mUI->GetHandle());
    EXPECT_EQ(1, mMapper.GetDynamicsSideChainRoutes());
    EXPECT_EQ(Unity(), Word(2, U::W_MBC_KEY_SELECT));

    Deliver(*mUnit, U::M_SIDE_CHAIN, sideChain(0, CHANNEL_STRIP_MONO_FX_SEND, 0), mUI->GetHandle());
    EXPECT_TRUE(mLog.Contains("Unhandled eChannelStripType: 6"));
    EXPECT_EQ(1, mMapper.GetDynamicsSideChainRoutes());

    Deliver(*mUnit, U::M_SIDE_CHAIN, cPayload().Byte(0).Byte(0), mUI->GetHandle());
    EXPECT_TRUE(mLog.Contains("too short"));
}

TEST_F(DynamicsUnitTest, SyncUpSendsEachParameterAndRefusesTheUnknown)
{
    cRecordingObject late("Late", 200);
    SubscribeLocal(*mUnit, late, U::M_FIRST_RANGE + BRENIX_POINT_DYNEQ_CUT_BOOST_0, true);
    SubscribeLocal(*mUnit, late, U::M_STATUS, true);
    SubscribeLocal(*mUnit, late, U::M_REFRESH, true);
    Drain();
    const cJXNetMessage range = ReceivedWithMethod(late, U::M_FIRST_RANGE + BRENIX_POINT_DYNEQ_CUT_BOOST_0).at(0);
    EXPECT_EQ(0, range.GetUWORD(0));
    EXPECT_EQ(108, range.GetUWORD(2));
    EXPECT_EQ(U::STATUS_SIZE, ReceivedWithMethod(late, U::M_STATUS).at(0).mLength);
    EXPECT_TRUE(mLog.Contains("Dyn Method 1005 undefined at this level"));
}
