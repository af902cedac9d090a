#include "StageBox/Core/FX/FXParametricEQ.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/FilterCoefficients.h"

#include "FXFixture.h"

#include <gtest/gtest.h>

namespace
{
using cPEQ = cFXParametricEQ;

class FXParametricEQTest : public cFXFixture
{
protected:
    // The six mailbox writes that the given inputs must produce for a band at `address`.
    static std::vector<std::pair<ULONG, ULONG>> Expected(ULONG type, double gain, double hz, double q, UWORD address)
    {
        double c[5] = {};
        EXPECT_TRUE(cPEQ::CalculateFXPEQCoeffs(type, gain, hz, q, c[0], c[1], c[2], c[3], c[4]));
        std::vector<std::pair<ULONG, ULONG>> writes;
        for (int i = 0; i < 5; ++i)
            writes.emplace_back(WRITE_X | (2817 + i), static_cast<ULONG>(static_cast<SLONG>(c[4 - i] * 8388608.0)));
        writes.emplace_back(WRITE_X | 2816, address);
        return writes;
    }
    std::vector<std::pair<ULONG, ULONG>> Written()
    {
        std::vector<std::pair<ULONG, ULONG>> writes;
        for (const sWrite& w : FXWrites())
            writes.emplace_back(w.mCommand, w.mValue);
        return writes;
    }
};
} // namespace

TEST_F(FXParametricEQTest, EveryBandStartsFlatAtOneKilohertzAndGoesThroughTheMailbox)
{
    cPEQ peq(&mFXDSP, 2480);
    std::vector<std::pair<ULONG, ULONG>> expected;
    for (UBYTE band = 0; band < 12; ++band)
        for (const auto& w : Expected(0, 0.0, UWORDToFrequency(36707), 617 / 256.0, static_cast<UWORD>(2480 + 5 * band)))
            expected.push_back(w);
    EXPECT_EQ(expected, Written());

    // Coefficients c5..c1 first, the band's address last.
    ClearDevice();
    peq.SetPEQQ(7, 512);
    EXPECT_EQ(Expected(0, 0.0, UWORDToFrequency(36707), 2.0, 2480 + 35), Written());
}

TEST_F(FXParametricEQTest, GainsAreHeldToFifteenDecibels)
{
    struct sCase
    {
        UWORD mGain;
        double mDecibels;
    } const cases[] = {{0x9000, 15.0}, {0x8F00, 15.0}, {0x7000, -15.0}, {0x7100, -15.0}, {0x8300, 3.0}};
    cPEQ peq(&mFXDSP, 2336);
    for (const sCase& c : cases)
    {
        ClearDevice();
        peq.SetPEQGain(2, c.mGain);
        EXPECT_EQ(Expected(0, c.mDecibels, UWORDToFrequency(36707), 617 / 256.0, 2336 + 10), Written())
            << std::hex << c.mGain;
    }
}

TEST_F(FXParametricEQTest, OnlyTheLowPassesAreRaisedToFifteenHertz)
{
    const double T = 1.0 / 48000;
    const double butterworth = 0.707106781187;
    // Computed straight from the filter functions, so the raise itself is checked.
    auto words = [](double b0, double b1, double b2, double a1, double a2) {
        std::vector<std::pair<ULONG, ULONG>> w;
        for (double c : {a2, a1, b2, b1, b0})
            w.emplace_back(WRITE_X | (2817 + w.size()), static_cast<ULONG>(static_cast<SLONG>(c * 8388608.0)));
        w.emplace_back(WRITE_X | 2816, 2336);
        return w;
    };
    double b0, b1, b2, a1, a2;
    CalculateSecondOrderLowPassCoeffs(butterworth, 15.0, 8, T, 48000, b0, b1, b2, a1, a2);
    const auto lowPass15 = words(b0, b1, b2, a1, a2);
    CalculateSecondOrderLowPassCoeffs(butterworth, 4.0, 8, T, 48000, b0, b1, b2, a1, a2);
    const auto lowPass4 = words(b0, b1, b2, a1, a2);
    ASSERT_NE(lowPass15, lowPass4);
    CalculateSecondOrderHighPassCoeffs(butterworth, 4.0, 8, T, 48000, b0, b1, b2, a1, a2);
    const auto highPass4 = words(b0, b1, b2, a1, a2);
    CalculateFirstOrderLowPassCoeffs(15.0, 8, T, 48000, b0, b1, b2, a1, a2);
    const auto firstLowPass15 = words(b0, b1, b2, a1, a2);
    CalculateFirstOrderHighPassCoeffs(15.0, 8, T, 48000, b0, b1, b2, a1, a2);
    const auto firstHighPass15 = words(b0, b1, b2, a1, a2);
    CalculateFirstOrderHighPassCoeffs(4.0, 2, T, 48000, b0, b1, b2, a1, a2);
    const auto firstHighPass4Small = words(b0, b1, b2, a1, a2);

    cPEQ peq(&mFXDSP, 2336);
    peq.SetPEQFreq(0, 0); // 4 Hz
    struct sCase
    {
        ULONG mType;
        const std::vector<std::pair<ULONG, ULONG>>* mExpected;
    } const cases[] = {{3, &lowPass15}, {4, &highPass4}, {5, &firstLowPass15}, {16, &firstHighPass15},
                       {10, &firstHighPass4Small}};
    for (const sCase& c : cases)
    {
        ClearDevice();
        peq.SetPEQType(0, c.mType);
        EXPECT_EQ(*c.mExpected, Written()) << "type " << c.mType;
    }
}

TEST_F(FXParametricEQTest, ABandOutOfRangeIsLoggedAndWritesNothing)
{
    cPEQ peq(&mFXDSP, 2336);
    ClearDevice();
    peq.SetPEQType(12, 4);
    EXPECT_TRUE(mLog.Contains("PEQ (Type) Band 12 out of range"));
    EXPECT_TRUE(Written().empty());

    const cPEQ::sPreset table[1] = {{0x8000, 100, 100, 0, 3}};
    peq.SetPEQBandFromPreset(table, 200);
    for (const char* text : {"PEQ (Gain) Band 200 out of range", "PEQ (Freq) Band 200 out of range",
                             "PEQ (Q) Band 200 out of range", "PEQ (Type) Band 200 out of range"})
        EXPECT_TRUE(mLog.Contains(text)) << text;
    EXPECT_TRUE(Written().empty());

    // A type nobody sets computes nothing and leaves the DSP's band alone.
    peq.SetPEQType(1, 17);
    EXPECT_TRUE(mLog.Contains("Unknown filter type!!"));
    EXPECT_TRUE(Written().empty());
}

TEST_F(FXParametricEQTest, APresetBandIsWrittenOncePerField)
{
    cPEQ peq(&mFXDSP, 2336);
    ASSERT_TRUE(peq.LoadPresets(32));
    ClearDevice();
    ASSERT_TRUE(peq.LoadPresets(32));
    // Eight bands, four writes each, six words per write.
    EXPECT_EQ(8 * 4 * 6, static_cast<int>(Written().size()));
    struct sBand
    {
        UWORD mGain, mFrequency, mQ;
        ULONG mType;
    } const expected[] = {{0x8000, 21398, 192, 0}, {0x8000, 21398, 192, 0}, {0x8000, 19028, 256, 8},
                          {0x8000, 19028, 256, 8}, {0x8000, 54251, 256, 3}, {0x8000, 54251, 256, 3},
                          {0x8000, 36707, 256, 0}, {0x8000, 36707, 256, 0}, {0x8000, 36707, 617, 0}};
    for (UBYTE band = 0; band < 9; ++band)
    {
        const cPEQ::sBand& b = peq.GetBand(band);
        EXPECT_EQ(expected[band].mGain, b.mGain) << int(band);
        EXPECT_EQ(expected[band].mFrequency, b.mFrequency) << int(band);
        EXPECT_EQ(expected[band].mQ, b.mQ) << int(band);
        EXPECT_EQ(expected[band].mType, b.mType) << int(band);
    }
    // The gated programs preset two bands only; the others none.
    UBYTE bands = 0;
    EXPECT_NE(nullptr, cPEQ::GetPresetTable(8, bands));
    EXPECT_EQ(2, bands);
    for (UBYTE init : {0, 1, 6, 11, 14, 21, 22, 25})
        EXPECT_EQ(nullptr, cPEQ::GetPresetTable(init, bands)) << int(init);
}
