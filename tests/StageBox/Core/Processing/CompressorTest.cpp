#include "CompressorFixture.h"

#include "KQXCommon/FilterCoefficients.h"

namespace
{
class CompressorTest : public cCompressorFixture
{
protected:
    void SetUp() override
    {
        cCompressorFixture::SetUp();
        MakeCompressor();
        mUI->Clear();
    }
    std::vector<UWORD> HeardMethods() { return mUI->ReceivedMethods(); }
    static int GainOf(const cJXNetMessage& m) { return UWORDToSWORD(m.GetUWORD(0)); }
};
} // namespace

TEST_F(CompressorTest, AFreshCompressorIsManualRMSWithFlatBypassedSideChain)
{
    EXPECT_EQ(C::MANUAL_RMS, mCompressor->GetCompressType());
    EXPECT_EQ(20, mCompressor->GetRatio());
    EXPECT_EQ(21823, mCompressor->GetAttack());
    EXPECT_EQ(33954, mCompressor->GetRelease());
    EXPECT_EQ(1, mCompressor->GetSideChainBypass());
    EXPECT_EQ(C::BAND_HIGH_PASS, mCompressor->GetBandType(0));
    EXPECT_EQ(C::BAND_LOW_PASS, mCompressor->GetBandType(1));
    double c[5];
    CalculateProportionalQPeakingCoeffs(0.0, 20000.0, 2.41, 1.0, 1.0 / 96000.0, c[0], c[1], c[2], c[3], c[4]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<SLONG>(std::trunc(c[i] * 268435456.0)), mCompressor->GetBandCoefficient(1, i));
    EXPECT_FALSE(mCompressor->HasChanged());
}

TEST_F(CompressorTest, MakeupGainIsHeldToTheModelsRangeAndEverySubscriberHearsTheResult)
{
    SetByte(C::M_COMPRESSOR_TYPE, 5);
    mUI->Clear();
    SetGain(C::M_COMPRESSOR_MAKEUP_GAIN, 768);
    EXPECT_EQ(0, mCompressor->GetMakeupGain());
    // Rewritten, so the sender hears it too.
    ASSERT_EQ(1u, Heard(C::M_COMPRESSOR_MAKEUP_GAIN).size());
    EXPECT_EQ(0, GainOf(Heard(C::M_COMPRESSOR_MAKEUP_GAIN)[0]));
    EXPECT_EQ(0x10000000, Slot(D::SLOT_MAKEUP_1));

    // From DynaComp's -10 dB to manual peak: 0 dB, and the new range is told first.
    SetByte(C::M_COMPRESSOR_TYPE, 7);
    SetGain(C::M_COMPRESSOR_MAKEUP_GAIN, -2560);
    EXPECT_EQ(-2560, mCompressor->GetMakeupGain());
    mUI->Clear();
    SetByte(C::M_COMPRESSOR_TYPE, 0);
    EXPECT_EQ(0, mCompressor->GetMakeupGain());
    const std::vector<cJXNetMessage> range = Heard(C::M_COMPRESSOR_MAKEUP_GAIN_RANGE);
    ASSERT_EQ(1u, range.size());
    EXPECT_EQ(0, GainOf(range[0]));
    EXPECT_EQ(4608, UWORDToSWORD(range[0].GetUWORD(2)));
    ASSERT_EQ(1u, Heard(C::M_COMPRESSOR_MAKEUP_GAIN).size());
    EXPECT_EQ(0, GainOf(Heard(C::M_COMPRESSOR_MAKEUP_GAIN)[0]));
    const std::vector<UWORD> order = HeardMethods();
    EXPECT_EQ(C::M_COMPRESSOR_MAKEUP_GAIN_RANGE, order.front());
}

TEST_F(CompressorTest, KneeIsOffForTheFixedModelsButTheMessageIsPassedOnAsSent)
{
    SetByte(C::M_COMPRESSOR_TYPE, 4);
    ClearDevice();
    mUI->Clear();
    SetByte(C::M_COMPRESSOR_KNEE, 1);
    EXPECT_FALSE(mCompressor->GetKnee());
    EXPECT_EQ(0x10000000, Slot(D::SLOT_KNEE_0));
    EXPECT_EQ(0, Slot(D::SLOT_KNEE_1));
    EXPECT_EQ(0, Slot(D::SLOT_KNEE_2));
    ASSERT_EQ(1u, Heard(C::M_COMPRESSOR_KNEE).size());
    EXPECT_EQ(1, Heard(C::M_COMPRESSOR_KNEE)[0].GetUBYTE(0));

    SetByte(C::M_COMPRESSOR_TYPE, 0);
    SetByte(C::M_COMPRESSOR_KNEE, 1);
    EXPECT_TRUE(mCompressor->GetKnee());
    EXPECT_EQ(0x0942CAE0, Slot(D::SLOT_KNEE_0));
}

TEST_F(CompressorTest, The16TModelForcesItsTimesAndTellsThem)
{
    for (int round = 0; round < 2; ++round)
    {
        SetWord(C::M_COMPRESSOR_ATTACK, 1000);
        mUI->Clear();
        SetByte(C::M_COMPRESSOR_TYPE, 3);
        EXPECT_EQ(TimeToUWORD(0.0015), mCompressor->GetAttack());
        EXPECT_EQ(TimeToUWORD(0.13), mCompressor->GetRelease());
        ASSERT_EQ(1u, Heard(C::M_COMPRESSOR_ATTACK).size()) << round;
        EXPECT_EQ(TimeToUWORD(0.0015), Heard(C::M_COMPRESSOR_ATTACK)[0].GetUWORD(0));
        ASSERT_EQ(1u, Heard(C::M_COMPRESSOR_RELEASE).size());
        EXPECT_EQ(TimeToUWORD(0.13), Heard(C::M_COMPRESSOR_RELEASE)[0].GetUWORD(0));
        // The attack of model 3 is not the user's: the message is dropped there.
        SetByte(C::M_COMPRESSOR_TYPE, round == 0 ? 3 : 0);
    }
}

TEST_F(CompressorTest, ParametersOfAnotherModelAreDroppedSilently)
{
    SetByte(C::M_COMPRESSOR_TYPE, 0);
    ClearDevice();
    mUI->Clear();
    SetByte(C::M_COMPRESSOR_AMPLIFIER76_RATIO_STATE, 3);
    SetWord(C::M_COMPRESSOR_AMPLIFIER76_ATTACK, 40000);
    SetGain(C::M_COMPRESSOR_IN_GAIN, 512);
    SetWord(C::M_COMPRESSOR_LEVELAMP_PEAK, 5);
    EXPECT_TRUE(HeardMethods().empty());
    EXPECT_TRUE(InputWrites().empty());
    EXPECT_FALSE(mLog.Contains("out of range"));
    EXPECT_EQ(47661, mCompressor->GetAmplifier76Attack());

    // The threshold is every model's, even where the model does not use it.
    SetByte(C::M_COMPRESSOR_TYPE, 6);
    SetGain(C::M_COMPRESSOR_THRESHOLD, -1000);
    EXPECT_EQ(-1000, mCompressor->GetThreshold());
    EXPECT_EQ(1u, Heard(C::M_COMPRESSOR_THRESHOLD).size());
}

TEST_F(CompressorTest, MessagesThatOnlyStoreOrOnlyPassOn)
{
    SetByte(C::M_COMPRESSOR_TYPE, 8);
    ClearDevice();
    mUI->Clear();
    SetWord(C::M_COMPRESSOR_LEVELAMP_R37, 77);
    EXPECT_EQ(77, mCompressor->GetLevelAmpR37());
    EXPECT_TRUE(InputWrites().empty());
    EXPECT_EQ(1u, Heard(C::M_COMPRESSOR_LEVELAMP_R37).size());

    // The band-pass settings are carried, never stored.
    Set(C::M_COMPRESSOR_SIDE_CHAIN_BAND_PASS, cPayload().Byte(1));
    Set(C::M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ, cPayload().Word(30000));
    EXPECT_EQ(1u, Heard(C::M_COMPRESSOR_SIDE_CHAIN_BAND_PASS).size());
    EXPECT_EQ(1u, Heard(C::M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ).size());
    // A new subscriber learns them in the all-set message.
    cRecordingObject requester("Requester", 40);
    SubscribeLocal(*mCompressor, requester, C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(requester, C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET).size());
    const cJXNetMessage all = ReceivedWithMethod(requester, C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET)[0];
    EXPECT_EQ(C::ALL_SET_LENGTH, all.mLength);
    EXPECT_EQ(0, all.GetUBYTE(59));
    EXPECT_EQ(26007, all.GetUWORD(60));
}

TEST_F(CompressorTest, TheAmplifier76HasNoSideChainFilterInItsPath)
{
    SetByte(C::M_COMPRESSOR_TYPE, 6);
    SetByte(C::M_COMPRESSOR_SIDE_CHAIN_BYPASS, 0);
    EXPECT_EQ(1, mCompressor->GetSideChainBypass());
    SetByte(C::M_COMPRESSOR_TYPE, 1);
    SetByte(C::M_COMPRESSOR_SIDE_CHAIN_BYPASS, 0);
    EXPECT_EQ(0, mCompressor->GetSideChainBypass());
}

TEST_F(CompressorTest, ABandAboveOneIsReportedAndNotStored)
{
    cPayload p;
    p.Byte(2);
    for (int i = 0; i < 5; ++i)
        p.Long(0x01000000);
    p.Word(0).Word(1).Word(2).Byte(3).Byte(0).Byte(0);
    ClearDevice();
    mUI->Clear();
    Set(C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET, p);
    EXPECT_TRUE(mLog.Contains("Compressor SC Band number out-of-range = 2"));
    EXPECT_TRUE(InputWrites().empty());
    EXPECT_EQ(16791, mCompressor->GetBandFrequency(0));
    EXPECT_EQ(56622, mCompressor->GetBandFrequency(1));
    EXPECT_EQ(1u, Heard(C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET).size());

    // A short message is refused before anything is read.
    Set(C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET, cPayload().Byte(0));
    EXPECT_TRUE(mLog.Contains("too short"));
}

TEST_F(CompressorTest, ForcedDefaultsOverAValidBlockLoadDefaultsAndRewriteTheGuards)
{
    SetByte(C::M_COMPRESSOR_TYPE, 7);
    SetGain(C::M_COMPRESSOR_THRESHOLD, -2000);
    auto restart = [this](bool forceDefaults) {
        Destroy(mDriver);
        OpenStorage();
        mDriver = MakeDriver(0, forceDefaults);
        return mDriver->GetCompressor();
    };
    // The same memory again: kept.
    EXPECT_EQ(C::DYNACOMP, restart(false)->GetCompressType());
    EXPECT_EQ(-2000, mDriver->GetCompressor()->GetThreshold());
    cCompressor* forced = restart(true);
    EXPECT_EQ(C::MANUAL_RMS, forced->GetCompressType());
    EXPECT_EQ(0, forced->GetThreshold());
    mCompressor = forced;
    SetGain(C::M_COMPRESSOR_THRESHOLD, -300);
    EXPECT_EQ(-300, restart(false)->GetThreshold());
}

TEST_F(CompressorTest, DefaultsOfTheCurrentModelKeepTheLevelAmpSettingsOfOtherModels)
{
    SetByte(C::M_COMPRESSOR_TYPE, 8);
    SetWord(C::M_COMPRESSOR_LEVELAMP_GAIN, 40);
    SetByte(C::M_COMPRESSOR_TYPE, 5);
    Deliver(*mCompressor, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(C::DUCKER, mCompressor->GetCompressType());
    EXPECT_EQ(-1792, mCompressor->GetThreshold());
    EXPECT_EQ(0, mCompressor->GetRatio());
    EXPECT_EQ(31367, mCompressor->GetHold());
    EXPECT_EQ(5120, mCompressor->GetDepth());
    EXPECT_EQ(40, mCompressor->GetLevelAmpGain());

    SetByte(C::M_COMPRESSOR_TYPE, 8);
    Deliver(*mCompressor, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(0, mCompressor->GetLevelAmpGain());
    EXPECT_EQ(30, mCompressor->GetRatio());

    // The driver's reset: full defaults, scene safe kept.
    mDriver->SetSafe(1);
    mDriver->Reset();
    EXPECT_EQ(C::MANUAL_RMS, mCompressor->GetCompressType());
    EXPECT_EQ(1, mCompressor->GetSceneSafe());
}
