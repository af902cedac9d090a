#include "StageBox/Core/Processing/CompressorIntermediate.h"

#include "CompressorFixture.h"
#include "KQXCommon/FilterCoefficients.h"

#include <array>
#include <functional>

namespace
{
typedef cCompressorIntermediate I;
typedef std::array<SLONG, 5> tWords;
constexpr double kPeriod = 1.0 / 96000.0;

tWords Words(const std::function<void(double*)>& calculate)
{
    double c[5] = {};
    calculate(c);
    tWords words;
    for (int i = 0; i < 5; ++i)
        words[i] = static_cast<SLONG>(std::trunc(c[i] * 268435456.0)) + 8;
    return words;
}
tWords Flat(UWORD frequency)
{
    return Words([frequency](double* c) {
        CalculateProportionalQPeakingCoeffs(0.0, UWORDToFrequency(frequency), 2.41, 1.0, kPeriod, c[0], c[1], c[2],
                                            c[3], c[4]);
    });
}
tWords LowPass(double hertz)
{
    return Words([hertz](double* c) {
        CalculateSecondOrderLowPassCoeffs(0.707106781187, hertz, 1.0, kPeriod, 96000.0, c[0], c[1], c[2], c[3], c[4]);
    });
}
tWords HighPass(UWORD frequency)
{
    return Words([frequency](double* c) {
        CalculateSecondOrderHighPassCoeffs(0.707106781187, UWORDToFrequency(frequency), 1.0, kPeriod, 96000.0, c[0],
                                           c[1], c[2], c[3], c[4]);
    });
}
tWords Band(const cCompressor& compressor, UBYTE band)
{
    tWords words;
    for (int i = 0; i < 5; ++i)
        words[i] = compressor.GetBandCoefficient(band, i);
    return words;
}

class CompressorIntermediateTest : public cCompressorFixture
{
protected:
    // Inputs 1 and 2 as a stereo pair, linked and synchronised.
    void SetUp() override
    {
        cCompressorFixture::SetUp();
        mLeft = MakeDriver(0)->GetCompressor();
        mRight = MakeDriver(1)->GetCompressor();
        mIntermediate = Make<I>("Compressor, Input Channel 01 - Intermediate", "Compressor, Input Channel 1",
                                "Compressor, Input Channel 2");
        Drain();
        ASSERT_TRUE(mIntermediate->IsInitialised());
        for (UWORD m = I::M_COMPRESSOR_SIDE_CHAIN_BYPASS; m < I::NUMBER_OF_PARAMETERS + PARAMETER_BASE; ++m)
            SubscribeLocal(*mIntermediate, *mUI, m);
        Drain();
        mUI->Clear();
    }
    void User(UWORD method, const cPayload& payload)
    {
        Deliver(*mIntermediate, method, payload, mSender->GetHandle());
    }

    cCompressor* mLeft = nullptr;
    cCompressor* mRight = nullptr;
    I* mIntermediate = nullptr;
};
} // namespace

TEST_F(CompressorIntermediateTest, TheCompressorsValuesArriveThroughTheLinks)
{
    EXPECT_EQ(C::MANUAL_RMS, mIntermediate->GetMirror(C::M_COMPRESSOR_TYPE));
    EXPECT_EQ(20, mIntermediate->GetMirror(C::M_COMPRESSOR_RATIO));
    EXPECT_EQ(SWORDToUWORD(static_cast<SWORD>(0x8001)), mIntermediate->GetMirror(C::M_COMPRESSOR_PARALLEL_WET_LEVEL));
    EXPECT_EQ(1, mIntermediate->GetBypass());
    EXPECT_EQ(16791, mIntermediate->GetBandFrequency(0));

    // The pair follows the first compressor's controls through the intermediate.
    User(C::M_COMPRESSOR_TYPE, cPayload().Byte(7));
    User(C::M_COMPRESSOR_DYNACOMP_IN_GAIN, cPayload().Word(SWORDToUWORD(-1280)));
    EXPECT_EQ(C::DYNACOMP, mLeft->GetCompressType());
    EXPECT_EQ(C::DYNACOMP, mRight->GetCompressType());
    EXPECT_EQ(InputWord(mInputProc.GetCompressorMap(0)->mEntries[D::SLOT_IN_GAIN]),
              InputWord(mInputProc.GetCompressorMap(1)->mEntries[D::SLOT_IN_GAIN]));

    // Ranges the screens ask for.
    cRecordingObject late("Late", 60);
    SubscribeLocal(*mIntermediate, late, I::M_SCF_BAND_FREQ_RANGE + 1, true);
    SubscribeLocal(*mIntermediate, late, C::M_COMPRESSOR_MAKEUP_GAIN_RANGE, true);
    SubscribeLocal(*mIntermediate, late, C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET, true);
    Drain();
    const cJXNetMessage range = ReceivedWithMethod(late, I::M_SCF_BAND_FREQ_RANGE + 1).at(0);
    EXPECT_EQ(22611, range.GetUWORD(0));
    EXPECT_EQ(56622, range.GetUWORD(2));
    EXPECT_EQ(SWORDToUWORD(-4608), ReceivedWithMethod(late, C::M_COMPRESSOR_MAKEUP_GAIN_RANGE).at(0).GetUWORD(0));
    EXPECT_TRUE(mLog.Contains("M_COMPRESSOR_SIDE_CHAIN_ALL_SET - Do not sysnc to this (illogical)"));
}

TEST_F(CompressorIntermediateTest, ABandGainIsHeldToFifteenDecibelsButTheScreensHearItAsSent)
{
    User(I::M_SCF_BAND_GAIN, cPayload().Word(SWORDToUWORD(20 * 256)));
    EXPECT_EQ(3840, mIntermediate->GetBandGain(0));
    const std::vector<cJXNetMessage> heard = Heard(I::M_SCF_BAND_GAIN);
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(SWORDToUWORD(20 * 256), heard[0].GetUWORD(0));
    const std::vector<cJXNetMessage> set = Heard(C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET);
    ASSERT_EQ(1u, set.size());
    EXPECT_EQ(3840, set[0].GetSWORD(21));
}

TEST_F(CompressorIntermediateTest, BandsAreComputedFlatWhenBypassedAndAtFortyHertzAtLeast)
{
    // Changing the bypass tells the compressor, then sends both bands.
    User(I::M_SCF_BYPASS, cPayload().Byte(0));
    const std::vector<UWORD> order = mUI->ReceivedMethods();
    const std::vector<UWORD> expected = {C::M_COMPRESSOR_SIDE_CHAIN_BYPASS, C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET,
                                         C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET, I::M_SCF_BYPASS};
    EXPECT_EQ(expected, order);
    EXPECT_EQ(0, mLeft->GetSideChainBypass());
    EXPECT_EQ(HighPass(16791), Band(*mLeft, 0));
    EXPECT_EQ(LowPass(UWORDToFrequency(56622)), Band(*mLeft, 1));

    // A low-pass asked for at 20 Hz works at 40 Hz; the band keeps 20 Hz.
    const UWORD twentyHertz = static_cast<UWORD>(FrequencyToUWORD(20.0));
    User(I::M_SCF_BAND_FREQ + 1, cPayload().Word(twentyHertz));
    EXPECT_EQ(LowPass(40.0), Band(*mLeft, 1));
    EXPECT_EQ(twentyHertz, mLeft->GetBandFrequency(1));

    // Band 1 bypassed on its own: flat at its frequency, band 0 as it was.
    User(I::M_SCF_BAND_BYPASS + 1, cPayload().Byte(1));
    EXPECT_EQ(Flat(twentyHertz), Band(*mLeft, 1));
    EXPECT_EQ(HighPass(16791), Band(*mLeft, 0));

    // The whole filter bypassed: both flat at their own frequencies. The pair's second
    // compressor has received the same bands throughout.
    User(I::M_SCF_BYPASS, cPayload().Byte(1));
    EXPECT_EQ(Flat(16791), Band(*mLeft, 0));
    EXPECT_EQ(Flat(twentyHertz), Band(*mLeft, 1));
    for (UBYTE b = 0; b < 2; ++b)
        EXPECT_EQ(Band(*mLeft, b), Band(*mRight, b));
    EXPECT_EQ(Masked(Band(*mLeft, 1)[2]) | 1, InputWord(128 + 0x37 + 5));
}

TEST_F(CompressorIntermediateTest, AnUnknownTypeSendsTheFlatBand)
{
    User(I::M_SCF_BYPASS, cPayload().Byte(0));
    User(I::M_SCF_BAND_TYPE, cPayload().Byte(9));
    EXPECT_TRUE(mLog.Contains("Unknown filter type: 9"));
    EXPECT_EQ(Flat(16791), Band(*mLeft, 0));
    EXPECT_EQ(9, mLeft->GetBandType(0));
    // The shelves are fixed at -9 dB.
    User(I::M_SCF_BAND_TYPE, cPayload().Byte(6));
    EXPECT_EQ(Words([](double* c) {
                  CalculateFirstOrderLowShelfCoeffs(-9.0, UWORDToFrequency(16791), 1.0, kPeriod, c[0], c[1], c[2],
                                                    c[3], c[4]);
              }),
              Band(*mLeft, 0));
}

TEST_F(CompressorIntermediateTest, BandSetsFromTheCompressorTellOnlyWhatChanged)
{
    auto bandSet = [](int band, UWORD frequency) {
        cPayload p;
        p.Byte(band);
        for (int i = 0; i < 5; ++i)
            p.Long(0);
        return p.Word(0).Word(frequency).Word(0).Byte(band == 0 ? 4 : 3).Byte(0).Byte(0);
    };
    // The intermediate's Q starts from the compressor's all-set: 2688.
    cPayload same;
    same.Byte(0);
    for (int i = 0; i < 5; ++i)
        same.Long(0);
    same.Word(0).Word(16791).Word(2688).Byte(4).Byte(0).Byte(0);
    Deliver(*mIntermediate, C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET, same, mSender->GetHandle());
    EXPECT_EQ(std::vector<UWORD>{C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET}, mUI->ReceivedMethods());

    mUI->Clear();
    Deliver(*mIntermediate, C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET, bandSet(2, 100), mSender->GetHandle());
    EXPECT_TRUE(mLog.Contains("Compressor SC Band number out-of-range = 2"));
    EXPECT_TRUE(mUI->Received().empty());

    // Short messages are refused.
    Deliver(*mIntermediate, C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET, cPayload().Byte(0), mSender->GetHandle());
    EXPECT_TRUE(mLog.Contains("too short"));
    EXPECT_TRUE(mUI->Received().empty());
}

TEST_F(CompressorIntermediateTest, UserSideChainMessagesWaitForTheCompressor)
{
    I* lonely = Make<I>("Compressor, Input Channel 09 - Intermediate", "Compressor, Input Channel 9", nullptr);
    SubscribeLocal(*lonely, *mUI, I::M_SCF_BAND_GAIN);
    SubscribeLocal(*lonely, *mUI, C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET);
    Drain();
    mUI->Clear();
    Deliver(*lonely, I::M_SCF_BAND_GAIN, cPayload().Word(SWORDToUWORD(512)), mSender->GetHandle());
    EXPECT_FALSE(lonely->IsInitialised());
    EXPECT_TRUE(mUI->Received().empty());
    EXPECT_EQ(0, lonely->GetBandGain(0));
}
