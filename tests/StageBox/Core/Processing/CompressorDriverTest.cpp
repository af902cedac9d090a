#include "CompressorFixture.h"

#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/CompressorTables.h"

namespace
{
class CompressorDriverTest : public cCompressorFixture
{
protected:
    void SetUp() override
    {
        cCompressorFixture::SetUp();
        MakeCompressor();
    }
    // The attack or release word of a stored Amplifier76 time (a complemented code) scaled
    // by the factor, worked out through the time codes as the processor's program does.
    static int64_t Amplifier76Word(UWORD stored, double factor)
    {
        const UWORD code = static_cast<UWORD>(~stored);
        const long scaled = TimeToUWORD(UWORDToTime(code) * factor);
        return OnePole(UWORDToTime(static_cast<UWORD>(scaled)));
    }
};

enum : int
{
    DW0 = cCompressorDriver::SLOT_DETECTOR_WORD_0,
    DW1 = cCompressorDriver::SLOT_DETECTOR_WORD_1,
    P1 = cCompressorDriver::SLOT_DETECTOR_PAIR_FIRST,
    P2 = cCompressorDriver::SLOT_DETECTOR_PAIR_SECOND,
    TH = cCompressorDriver::SLOT_THRESHOLD,
    HO = cCompressorDriver::SLOT_HOLD,
    DE = cCompressorDriver::SLOT_DEPTH,
    RA = cCompressorDriver::SLOT_RATIO,
    RC = cCompressorDriver::SLOT_RATIO_COMPANION,
    RCO = cCompressorDriver::SLOT_RELEASE_COEFF,
    BU = cCompressorDriver::SLOT_BURN,
    TR = cCompressorDriver::SLOT_TRANSIENT,
    AT = cCompressorDriver::SLOT_ATTACK_COEFF,
    RR = cCompressorDriver::SLOT_RELEASE_RATE,
    M1 = cCompressorDriver::SLOT_MAKEUP_1,
    M2 = cCompressorDriver::SLOT_MAKEUP_2,
    IG = cCompressorDriver::SLOT_IN_GAIN,
    A = cCompressorDriver::SLOT_AMPLIFIER76_A,
    B = cCompressorDriver::SLOT_AMPLIFIER76_B,
    CC = cCompressorDriver::SLOT_AMPLIFIER76_C,
    SW = -1, // the channel flags word
};
} // namespace

TEST_F(CompressorDriverTest, TimeHelpersGiveUnityForCodeZeroAndTheCurveOtherwise)
{
    EXPECT_EQ(0x10000000, D::TimeToOnePoleCoeff(0));
    EXPECT_EQ(0x10000000, D::TimeToReleaseRateCoeff(0));
    EXPECT_EQ(0, D::TimeToSamples(0));
    const double t = UWORDToTime(21823);
    EXPECT_EQ(OnePole(t), Masked(D::TimeToOnePoleCoeff(21823)));
    EXPECT_EQ(static_cast<SLONG>(std::trunc(static_cast<double>(7.495394e-07f) / t * 268435456.0)),
              D::TimeToReleaseRateCoeff(21823));
    EXPECT_NEAR(t * 96000.0, D::TimeToSamples(21823), 1.0);
}

// Each model's program, entered from the manual RMS model's defaults: the registers in the
// order the model writes them (the ratio before the program; the in gain and make-up after
// it for the models that own them).
TEST_F(CompressorDriverTest, EachModelWritesItsProgramInOrder)
{
    const std::vector<int> off = {SW, A, B, CC};
    auto with = [&off](std::vector<int> head, std::vector<int> tail) {
        head.insert(head.end(), off.begin(), off.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::vector<std::vector<int>> programs = {
        with({RA, RC}, {P1, P2, DW1, DW0, BU, RCO, TR, RR, AT, HO, DE}),
        with({RA, RC}, {P1, P2, DW1, DW0, BU, RR, TR, RCO, AT, HO, DE}),
        with({RA, RC}, {DW1, DW0, RR, BU, TR, P1, P2, AT, TR, BU, RR, RCO, HO, DE}),
        with({RA, RC}, {P1, P2, DW1, DW0, BU, RCO, TR, AT, RR, HO, DE}),
        with({RA, RC}, {P1, P2, DW1, DW0, BU, RCO, TR, AT, RR, HO, DE}),
        with({RA, RC}, {P1, P2, DW1, DW0, BU, RR, TR, RCO, AT, HO, DE}),
        {SW, BU, TR, A, B, CC, RA, RC, TH, P1, P2, DW1, DW0, AT, RR, RCO, HO, DE, IG, M1, M2},
        with({RA, RC}, {P1, P2, TH, DW1, DW0, BU, RCO, TR, RR, AT, HO, DE, IG}),
        with({}, {DW1, DW0, RR, RA, RC, TH, BU, TR, P1, P2, AT, RR, RCO, HO, DE, M1, M2}),
    };
    for (int model = 0; model < 9; ++model)
    {
        Destroy(mDriver);
        MakeCompressor(true);
        SetByte(C::M_COMPRESSOR_TYPE, model);
        EXPECT_EQ(programs[model], WrittenSlots()) << "model " << model;
    }
}

TEST_F(CompressorDriverTest, ProgramWordsOfTheFixedModels)
{
    // Manual RMS: its detector pair, the base words and a one-pole release.
    SetByte(C::M_COMPRESSOR_TYPE, 1);
    EXPECT_EQ(0x000A0000, Slot(P1));
    EXPECT_EQ(0x00090000, Slot(P2));
    EXPECT_EQ(0x0FF779C0, Slot(DW1));
    EXPECT_EQ(2304 & ~0xF, Slot(DW0));
    EXPECT_EQ(OnePole(UWORDToTime(33954)), Slot(RCO));
    EXPECT_EQ(96000 * 16, Slot(HO));
    EXPECT_EQ(0, Slot(DE));
    EXPECT_EQ(Q28(1.0 / 3.0 - 1.0), Slot(RA)); // ratio 20: 3.0 in R1
    EXPECT_EQ(Masked(D::RATIO_COMPANION), Slot(RC));

    // DynaComp's ratio word is fixed whatever the ratio index; the ducker's is 0.
    SetByte(C::M_COMPRESSOR_TYPE, 7);
    EXPECT_EQ(Masked(static_cast<SLONG>(0xF0888889)), Slot(RA));
    SetWord(C::M_COMPRESSOR_RATIO, 5);
    EXPECT_EQ(Masked(static_cast<SLONG>(0xF0888889)), Slot(RA));
    SetByte(C::M_COMPRESSOR_TYPE, 5);
    EXPECT_EQ(0, Slot(RA));

    // Opto (model 2) takes R2's ratio and C2's companion.
    SetByte(C::M_COMPRESSOR_TYPE, 2);
    SetWord(C::M_COMPRESSOR_RATIO, 27);
    EXPECT_EQ(Q28(1.0 / 4.0 - 1.0), Slot(RA));
    EXPECT_EQ(Masked(static_cast<SLONG>(0xFE9E52AC)), Slot(RC));

    // The threshold register: ln(10^((T - 7690) / 5120)) / 16 in Q28.
    SetByte(C::M_COMPRESSOR_TYPE, 0);
    SetGain(C::M_COMPRESSOR_THRESHOLD, -1536);
    EXPECT_EQ(Q28(std::log(std::pow(10.0, (-1536 - 7690) / 5120.0)) * 0.0625), Slot(TH));
}

TEST_F(CompressorDriverTest, Amplifier76StretchesItsTimesInTheAllButtonsState)
{
    // The full defaults hold ratio state 0 and A/B state 0: attack x 4.0, release x 0.4.
    SetByte(C::M_COMPRESSOR_TYPE, 6);
    EXPECT_EQ(Amplifier76Word(47661, 4.0), Slot(AT));
    EXPECT_EQ(Amplifier76Word(33951, 0.4), Slot(RCO));
    EXPECT_EQ(0, Slot(RR));
    EXPECT_NE(Amplifier76Word(47661, 1.0), Slot(AT));
    EXPECT_EQ(0x80, InputWord(0xE080) & 0x80);
    // Curve of A/B 0, ratio state 0.
    EXPECT_EQ(Q28(0.9), Slot(A));
    EXPECT_EQ(Q28(0.123456), Slot(B));
    EXPECT_EQ(Q28(1.0 / -0.16 - 1.0), Slot(RA));

    // B: x 2.5 and x 0.2; another ratio state: the times as stored.
    SetByte(C::M_COMPRESSOR_AMPLIFIER76_AB_STATE, 1);
    EXPECT_EQ(Amplifier76Word(47661, 2.5), Slot(AT));
    EXPECT_EQ(Amplifier76Word(33951, 0.2), Slot(RCO));
    SetByte(C::M_COMPRESSOR_AMPLIFIER76_RATIO_STATE, 2);
    EXPECT_EQ(OnePole(UWORDToTime(static_cast<UWORD>(~47661))), Slot(AT));
    EXPECT_EQ(Q28(0.71), Slot(A));

    // Leaving it clears the switch bit and parks its words.
    ClearDevice();
    SetByte(C::M_COMPRESSOR_TYPE, 0);
    EXPECT_EQ(0, InputWord(0xE080) & 0x80);
    EXPECT_EQ(0, Slot(A));
    EXPECT_EQ(0, Slot(B));
    EXPECT_EQ(Masked(static_cast<SLONG>(0xF5A36C05)), Slot(CC));
}

TEST_F(CompressorDriverTest, LevelAmpCurveLimitAndGain)
{
    SetByte(C::M_COMPRESSOR_TYPE, 8);
    SetWord(C::M_COMPRESSOR_LEVELAMP_PEAK, 35);
    EXPECT_EQ(Q28(1.0 / 5.4 - 1.0), Slot(RA));
    EXPECT_EQ(0x00210000, Slot(P1));
    EXPECT_EQ(0x00140000, Slot(P2));
    EXPECT_EQ(Q28(std::log(std::pow(10.0, (-1715 - 7690) / 5120.0)) * 0.0625), Slot(TH));
    SetByte(C::M_COMPRESSOR_LEVELAMP_LIMIT, 1);
    EXPECT_EQ(Q28(1.0 / 40.0 - 1.0), Slot(RA));
    SetWord(C::M_COMPRESSOR_LEVELAMP_PEAK, 90);
    EXPECT_EQ(Q28(1.0 / 40.0 - 1.0), Slot(RA));

    // Gain index 23 is 0 dB; index 0 is -40 dB, -20 dB in each stage.
    SetWord(C::M_COMPRESSOR_LEVELAMP_GAIN, 23);
    EXPECT_EQ(0x10000000, Slot(M1));
    EXPECT_EQ(0x10000000, Slot(M2));
    SetWord(C::M_COMPRESSOR_LEVELAMP_GAIN, 0);
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(-5120, 0, 0)), Slot(M1));
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(-5120, 0, 0)), Slot(M2));
    EXPECT_NEAR(0.1 * 268435456.0, static_cast<double>(Slot(M1)), 0.001 * 268435456.0);
}

TEST_F(CompressorDriverTest, SideChainBandsLandFiveRegistersApartThirdCoefficientFirst)
{
    for (int band = 0; band < 2; ++band)
    {
        cPayload p;
        p.Byte(band);
        for (int i = 0; i < 5; ++i)
            p.Long(0x01000010 * (i + 1) + band * 0x100);
        p.Word(0).Word(20000).Word(2688).Byte(band == 0 ? 4 : 3).Byte(0).Byte(0);
        Set(C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET, p);
        const UWORD at = static_cast<UWORD>(0x37 + 5 * band);
        auto word = [band](int i) { return Masked(0x01000010 * (i + 1) + band * 0x100); };
        EXPECT_EQ(word(2) | 1, InputWord(at)) << band;
        EXPECT_EQ(word(1), InputWord(at + 1));
        EXPECT_EQ(word(0), InputWord(at + 2));
        EXPECT_EQ(word(4), InputWord(at + 3));
        EXPECT_EQ(word(3), InputWord(at + 4));
    }
}

TEST_F(CompressorDriverTest, ATablesIndexBeyondItsEndIsRefusedAndTheStoredValueToldAgain)
{
    struct sCase
    {
        int mModel;
        UWORD mMethod;
        int mIndex;
        UWORD mStored;
    };
    const sCase cases[] = {{1, C::M_COMPRESSOR_RATIO, 41, 20},
                           {8, C::M_COMPRESSOR_LEVELAMP_PEAK, 101, 0},
                           {8, C::M_COMPRESSOR_LEVELAMP_GAIN, 0xFFFF, 0}};
    for (const sCase& c : cases)
    {
        SetByte(C::M_COMPRESSOR_TYPE, c.mModel);
        ClearDevice();
        mUI->Clear();
        // The sender itself hears the value in force again.
        Deliver(*mCompressor, c.mMethod, cPayload().Word(c.mIndex), mUI->GetHandle());
        EXPECT_TRUE(WrittenSlots().empty()) << c.mMethod;
        const std::vector<cJXNetMessage> heard = Heard(c.mMethod);
        ASSERT_EQ(1u, heard.size()) << c.mMethod;
        EXPECT_EQ(c.mStored, heard[0].GetUWORD(0));
        EXPECT_TRUE(mLog.Contains("index out of range")) << c.mMethod;
    }
    EXPECT_EQ(20, mCompressor->GetRatio());
}

TEST_F(CompressorDriverTest, WithoutAProcessorNothingIsWrittenButValuesAreKept)
{
    cCompressorDriver pc("Compressor, Input Channel 09", mStorage.get(), nullptr, nullptr, 0, 8);
    ClearDevice();
    cJXNetMessage m = MakeMessage(pc.GetCompressor()->GetHandle(), C::M_COMPRESSOR_THRESHOLD, 2);
    m.SetUWORD(SWORDToUWORD(-512), 0);
    Send(m);
    Drain();
    EXPECT_EQ(-512, pc.GetCompressor()->GetThreshold());
    EXPECT_TRUE(InputWrites().empty());
}
