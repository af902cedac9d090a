#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/FilterCoefficients.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>

namespace
{
constexpr double kRate = 96000.0;
constexpr double kPeriod = 1.0 / 96000.0;

struct sBiquad
{
    double b0, b1, b2, a1, a2;
};

// Magnitude in dB of a section in the feedback-added form.
double MagnitudeDB(const sBiquad& c, double frequency)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * frequency / kRate);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> numerator = c.b0 + c.b1 * z1 + c.b2 * z2;
    const std::complex<double> denominator = 1.0 - c.a1 * z1 - c.a2 * z2;
    return 20.0 * std::log10(std::abs(numerator) / std::abs(denominator));
}
} // namespace

TEST(CoeffLookup, TableValues)
{
    struct sCase
    {
        GAIN mGain;
        SLONG mQ28;
        SLONG mQ27;
        SLONG m24;
    };
    const sCase cases[] = {
        {0, 268435456, 134217728, 8388607},
        {-1536, 134536423, 67268211, 4204262},
        {2560, 848867445, 424433722, 8388607},
        {5120, 0x7FFFFFFF, 1342177280, 8388607},
        {6400, 0x7FFFFFFF, 0x7FFFFFFF, 8388607},
        {32767, 0x7FFFFFFF, 0x7FFFFFFF, 8388607},
        {-32768, 108, 54, 3},
        {-32767, 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mGain);
        EXPECT_EQ(c.mQ28, cCoeffLookup::GetCoeffQ28(c.mGain, 0, 0));
        EXPECT_EQ(c.mQ27, cCoeffLookup::GetCoeffQ27(c.mGain, 1, 1));
        EXPECT_EQ(c.m24, cCoeffLookup::GetCoeff24Bit(c.mGain, 0, 0));
        EXPECT_EQ(-c.mQ28, cCoeffLookup::GetCoeffQ28(c.mGain, 0, 1));
        EXPECT_EQ(-c.m24, cCoeffLookup::GetCoeff24Bit(c.mGain, 1, 0));
    }
    EXPECT_EQ(1280, cCoeffLookup::Instance().Get24BitTableSize());
    EXPECT_EQ(1530, cCoeffLookup::Instance().GetQ28TableSize());
    EXPECT_EQ(1530, cCoeffLookup::Instance().GetQ27TableSize());
}

TEST(CoeffLookup, LevelsFallMonotonically)
{
    SLONG previous = cCoeffLookup::GetCoeffQ28(4000, 0, 0);
    for (int g = 3990; g > -32767; g -= 10)
    {
        const SLONG value = cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(g), 0, 0);
        ASSERT_LE(value, previous) << g;
        previous = value;
    }
}

TEST(FilterCoefficients, PeakingReachesItsGainAtTheCentre)
{
    for (double gain : {6.0, -6.0, 12.0})
    {
        SCOPED_TRACE(gain);
        sBiquad p{};
        CalculatePeakingCoeffs(gain, 1000.0, 1.0, 1.0, kPeriod, p.b0, p.b1, p.b2, p.a1, p.a2);
        EXPECT_NEAR(gain, MagnitudeDB(p, 1000.0), 1e-6);
        EXPECT_NEAR(0.0, MagnitudeDB(p, 20.0), 0.05);
        EXPECT_DOUBLE_EQ(-p.b1, p.a1);

        sBiquad q{};
        CalculateProportionalQPeakingCoeffs(gain, 1000.0, 1.0, 1.0, kPeriod, q.b0, q.b1, q.b2, q.a1, q.a2);
        EXPECT_NEAR(gain, MagnitudeDB(q, 1000.0), 1e-6);

        sBiquad t{};
        CalculateProportionalQPeakingCoeffsFromTable(gain, 1000.0, 30, 1.0, kPeriod, t.b0, t.b1, t.b2, t.a1, t.a2);
        EXPECT_NEAR(gain, MagnitudeDB(t, 1000.0), 1e-6);
    }
    // Scale divides every coefficient.
    sBiquad one{}, half{};
    CalculatePeakingCoeffs(6.0, 1000.0, 1.0, 1.0, kPeriod, one.b0, one.b1, one.b2, one.a1, one.a2);
    CalculatePeakingCoeffs(6.0, 1000.0, 1.0, 2.0, kPeriod, half.b0, half.b1, half.b2, half.a1, half.a2);
    EXPECT_DOUBLE_EQ(one.b0 / 2.0, half.b0);
    EXPECT_DOUBLE_EQ(one.a2 / 2.0, half.a2);
}

TEST(FilterCoefficients, AllPassesAndBandPass)
{
    sBiquad first{}, inverted{}, second{}, band{};
    CalculateFirstOrderAllPassCoeffs(800.0, 1.0, kPeriod, first.b0, first.b1, first.b2, first.a1, first.a2);
    CalculateInvertedFirstOrderAllPassCoeffs(800.0, 1.0, kPeriod, inverted.b0, inverted.b1, inverted.b2,
                                             inverted.a1, inverted.a2);
    CalculateSecondOrderAllPassCoeffs(0.7, 800.0, 1.0, kPeriod, second.b0, second.b1, second.b2, second.a1,
                                      second.a2);
    for (double f : {10.0, 200.0, 800.0, 5000.0, 30000.0})
    {
        SCOPED_TRACE(f);
        EXPECT_NEAR(0.0, MagnitudeDB(first, f), 1e-9);
        EXPECT_NEAR(0.0, MagnitudeDB(inverted, f), 1e-9);
        EXPECT_NEAR(0.0, MagnitudeDB(second, f), 1e-9);
    }

    CalculateBandPassCoeffs(2.0, 1000.0, kPeriod, band.b0, band.b1, band.b2, band.a1, band.a2);
    EXPECT_NEAR(0.0, MagnitudeDB(band, 1000.0), 0.01);
    EXPECT_LT(MagnitudeDB(band, 100.0), -15.0);
    EXPECT_LT(MagnitudeDB(band, 10000.0), -15.0);
}

TEST(FilterCoefficients, PassAndShelfEnds)
{
    sBiquad hp{}, lp{}, hp1{}, lp1{}, ls1{}, hs1{}, ls2{}, hs2{};
    CalculateSecondOrderHighPassCoeffs(0.7071, 100.0, 1.0, kPeriod, kRate, hp.b0, hp.b1, hp.b2, hp.a1, hp.a2);
    CalculateSecondOrderLowPassCoeffs(0.7071, 10000.0, 1.0, kPeriod, kRate, lp.b0, lp.b1, lp.b2, lp.a1, lp.a2);
    CalculateFirstOrderHighPassCoeffs(100.0, 1.0, kPeriod, kRate, hp1.b0, hp1.b1, hp1.b2, hp1.a1, hp1.a2);
    CalculateFirstOrderLowPassCoeffs(10000.0, 1.0, kPeriod, kRate, lp1.b0, lp1.b1, lp1.b2, lp1.a1, lp1.a2);
    CalculateFirstOrderLowShelfCoeffs(6.0, 200.0, 1.0, kPeriod, ls1.b0, ls1.b1, ls1.b2, ls1.a1, ls1.a2);
    CalculateFirstOrderHighShelfCoeffs(6.0, 5000.0, 1.0, kPeriod, hs1.b0, hs1.b1, hs1.b2, hs1.a1, hs1.a2);
    CalculateSecondOrderLowShelfCoeffs(6.0, 200.0, 1.0, 1.0, kPeriod, ls2.b0, ls2.b1, ls2.b2, ls2.a1, ls2.a2);
    CalculateSecondOrderHighShelfCoeffs(6.0, 5000.0, 1.0, 1.0, kPeriod, hs2.b0, hs2.b1, hs2.b2, hs2.a1, hs2.a2);

    EXPECT_NEAR(-3.01, MagnitudeDB(hp, 100.0), 0.05);
    EXPECT_NEAR(0.0, MagnitudeDB(hp, 20000.0), 0.01);
    EXPECT_NEAR(-3.01, MagnitudeDB(lp, 10000.0), 0.05);
    EXPECT_NEAR(0.0, MagnitudeDB(lp, 10.0), 0.01);
    EXPECT_NEAR(-3.01, MagnitudeDB(hp1, 100.0), 0.05);
    EXPECT_NEAR(-3.01, MagnitudeDB(lp1, 10000.0), 0.05);
    EXPECT_DOUBLE_EQ(0.0, hp.b2 - hp.b0);
    EXPECT_DOUBLE_EQ(0.0, lp1.b2);

    // First-order shelves: gain at one end, unity at the other.
    EXPECT_NEAR(6.0, MagnitudeDB(ls1, 0.0), 1e-9);
    EXPECT_NEAR(0.0, MagnitudeDB(ls1, 48000.0), 1e-9);
    EXPECT_NEAR(0.0, MagnitudeDB(hs1, 0.0), 1e-9);
    EXPECT_NEAR(6.0, MagnitudeDB(hs1, 48000.0), 1e-9);
    // Second-order shelves boost their own end by the gain.
    EXPECT_NEAR(6.0, MagnitudeDB(ls2, 0.0), 1e-6);
    EXPECT_NEAR(0.0, MagnitudeDB(ls2, 20000.0), 0.1);
    EXPECT_NEAR(6.0, MagnitudeDB(hs2, 48000.0), 1e-6);
    EXPECT_NEAR(0.0, MagnitudeDB(hs2, 20.0), 0.1);
}
