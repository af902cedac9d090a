#include "StageBox/Core/Processing/DynamicsUnit.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/Processing/DynamicsUnitTables.h"

#include <cmath>
#include <cstdint>

using namespace DynamicsUnitTables;

namespace
{
constexpr double kQ28 = 268435456.0;
constexpr double kButterworthQ = 0.707106781187;
constexpr double kPeriod = 1.0 / 96000.0;
constexpr double kRate = 96000.0;
constexpr double kScale = 1.0;
constexpr double kLowBandMuteBelow = 200.0;

// Switch and list values are kept as 0x8000 + 16 x value.
int ListValue(UWORD code)
{
    return (static_cast<int>(code) - 0x8000) / 16;
}

// A status may carry codes no message could set (a frequency beyond half the sample rate): the
// word saturates instead of overflowing.
ULONG Q28(double value)
{
    const double scaled = std::trunc(value * kQ28);
    if (!(scaled == scaled))
        return 0;
    // The FPGA keeps the top 28 bits, so the largest word leaves room for a biquad's rounding 8.
    if (scaled >= 2147483632.0)
        return 0x7FFFFFF0u;
    if (scaled <= -2147483648.0)
        return 0x80000000u;
    return static_cast<ULONG>(static_cast<int32_t>(scaled));
}

// A level in 1/256 dB, held to what a GAIN can carry.
SWORD Gain256(double value)
{
    if (!(value > -32768.0))
        return -32768;
    if (value > 32767.0)
        return 32767;
    return static_cast<SWORD>(value);
}

enum eSection
{
    SECTION_UNITY,
    SECTION_LOW_1,
    SECTION_HIGH_1,
    SECTION_LOW_2,
    SECTION_HIGH_2,
};

void Section(eSection section, double frequency, double q, double& b0, double& b1, double& b2, double& a1, double& a2)
{
    switch (section)
    {
    case SECTION_LOW_1:
        CalculateFirstOrderLowPassCoeffs(frequency, kScale, kPeriod, kRate, b0, b1, b2, a1, a2);
        break;
    case SECTION_HIGH_1:
        CalculateFirstOrderHighPassCoeffs(frequency, kScale, kPeriod, kRate, b0, b1, b2, a1, a2);
        break;
    case SECTION_LOW_2:
        CalculateSecondOrderLowPassCoeffs(q, frequency, kScale, kPeriod, kRate, b0, b1, b2, a1, a2);
        break;
    case SECTION_HIGH_2:
        CalculateSecondOrderHighPassCoeffs(q, frequency, kScale, kPeriod, kRate, b0, b1, b2, a1, a2);
        break;
    case SECTION_UNITY:
    default:
        // A peaking section at 0 dB passes the signal unchanged.
        CalculateProportionalQPeakingCoeffs(0.0, frequency, kButterworthQ, kScale, kPeriod, b0, b1, b2, a1, a2);
        break;
    }
}
} // namespace

// --- Coefficient helpers --------------------------------------------------------------------

ULONG cDynamicsUnit::GainCodeToCoeff(UWORD code)
{
    const GAIN gain = Gain256((static_cast<double>(code) - 32768.0) / 10.0 * 256.0);
    return static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(gain, 0, 0));
}

ULONG cDynamicsUnit::ThresholdCoeff(UWORD code)
{
    const double threshold = cDynamicsProgramDefines::UWORDToHalfStepValue(code);
    const SWORD gain = Gain256(threshold * 256.0);
    return Q28(std::log(10.0) * (gain - 7690) / 5120.0 * 0.0625);
}

ULONG cDynamicsUnit::TimeConstantCoeff(UWORD code)
{
    const double seconds = UWORDToTime(code);
    const double x = 1.0 - std::exp(-1.0 / (seconds * 24000.0));
    return x >= 1.0 ? UNITY : Q28(x);
}

ULONG cDynamicsUnit::ReleaseRateCoeff(UWORD code)
{
    const double x = 2.9981576731693295e-6 / UWORDToTime(code);
    return x >= 1.0 ? UNITY : Q28(x);
}

ULONG cDynamicsUnit::RatioCoeff(int index)
{
    if (index < 0)
        index = 0;
    if (index >= RATIOS)
        index = RATIOS - 1;
    return Q28(1.0 / kRatios[index] - 1.0);
}

ULONG cDynamicsUnit::BiquadWord(double coefficient)
{
    return Q28(coefficient) + 8u;
}

// --- Slot writes ----------------------------------------------------------------------------

void cDynamicsUnit::Write(UWORD offset, ULONG value)
{
    if (mDynProc != nullptr)
        mDynProc->WriteCoeff(static_cast<UWORD>(mBase + offset), value);
}

void cDynamicsUnit::WriteBiquad(UWORD offset, double b0, double b1, double b2, double a1, double a2)
{
    // Stored as b2, b1, b0, -a2, -a1; the filter functions give the feedback terms negated already.
    if (mDynProc != nullptr)
        mDynProc->WriteBiquadCoeffs(static_cast<UWORD>(mBase + offset), BiquadWord(b2), BiquadWord(b1), BiquadWord(b0),
                                    BiquadWord(a2), BiquadWord(a1));
}

void cDynamicsUnit::WriteUnityBiquad(UWORD offset)
{
    WriteBiquad(offset, 1.0, 0.0, 0.0, 0.0, 0.0);
}

void cDynamicsUnit::FlushParamToDriver(int point)
{
    if (point == BRENIX_POINT_TRIM)
        SetTrim();
    else if (point >= 1 && point <= 4)
        SetThreshold(point);
    else if (point >= 5 && point <= 12)
        MultiBCompSetBandGains();
    else if (point >= 13 && point <= 16)
    {
        MultiBCompSetRatio(point - 13);
        mChangedPoints[point] = false;
    }
    else if (point >= 17 && point <= 20)
        CrossoverChanged();
    else if (point == 21 || (point >= 23 && point <= 30))
        for (int b = 0; b < BANDS; ++b)
            MultiBCompSetAttackReleaseType(b);
    else if (point == 22)
        MultiBCompSetKnee();
    else if ((point >= 31 && point <= 42) || (point >= 47 && point <= 54))
        DynEQSetCutBoostAndEQ((point - 31) % BANDS);
    else if (point >= 43 && point <= 46)
        SetThreshold(point);
    else if (point >= 55 && point <= 58)
        DynEQSetBandIn();
    else if (point == BRENIX_POINT_BYPASS)
        ApplyBypass();
    else
    {
        LogError(JX_HERE, "Unhandled Param: %d, for: %s", point, mObjectName);
        if (point >= 0 && point < POINTS)
            mChangedPoints[point] = false;
    }
}

void cDynamicsUnit::SetTrim()
{
    Write(W_TRIM, GainCodeToCoeff(mPoints[BRENIX_POINT_TRIM]));
    mChangedPoints[BRENIX_POINT_TRIM] = false;
}

void cDynamicsUnit::SetThreshold(int point)
{
    const bool mbc = point < static_cast<int>(BRENIX_POINT_DYNEQ_THRESHOLD_0);
    const int band = point - (mbc ? BRENIX_POINT_MBC_THRESHOLD_0 : BRENIX_POINT_DYNEQ_THRESHOLD_0);
    mChangedPoints[point] = false;
    if (band < 0 || band >= BANDS)
    {
        LogError(JX_HERE, "Unhandled Band: %d, for: %s", band, mObjectName);
        return;
    }
    Write(static_cast<UWORD>((mbc ? W_MBC_THRESHOLD : W_DYNEQ_THRESHOLD) + band), ThresholdCoeff(mPoints[point]));
}

void cDynamicsUnit::MultiBCompSetRatio(int band)
{
    Write(static_cast<UWORD>(W_MBC_RATIO + band), RatioCoeff(ListValue(mPoints[BRENIX_POINT_MBC_RATIO_0 + band])));
}

void cDynamicsUnit::MultiBCompSetBandGains()
{
    ULONG processed[BANDS];
    ULONG unprocessed[BANDS];
    bool allOut = true;
    for (int b = 0; b < BANDS; ++b)
    {
        const bool in = ListValue(mPoints[BRENIX_POINT_MBC_BAND_IN_0 + b]) != 0;
        processed[b] = in ? GainCodeToCoeff(mPoints[BRENIX_POINT_MBC_GAIN_0 + b]) : 0;
        unprocessed[b] = in ? 0 : UNITY;
        allOut = allOut && !in;
    }
    for (int p = BRENIX_POINT_MBC_BAND_IN_0; p < static_cast<int>(BRENIX_POINT_MBC_RATIO_0); ++p)
        mChangedPoints[p] = false;
    if (allOut)
    {
        mAllMBCBandsOut = true;
        for (int b = 0; b < BANDS; ++b)
        {
            Write(static_cast<UWORD>(W_MBC_PROCESSED + b), 0);
            Write(static_cast<UWORD>(W_MBC_UNPROCESSED + b), 0);
        }
        Write(W_ALL_MBC_OUT, UNITY);
        return;
    }
    mAllMBCBandsOut = false;
    if (IsThreeBand())
        processed[2] = unprocessed[2] = 0;
    for (int b = 0; b < BANDS; ++b)
    {
        // The low bands stay silent until the crossovers have settled.
        if (b < 2 && mLowBandMute)
            continue;
        Write(static_cast<UWORD>(W_MBC_PROCESSED + b), processed[b]);
        Write(static_cast<UWORD>(W_MBC_UNPROCESSED + b), unprocessed[b]);
    }
    Write(W_ALL_MBC_OUT, 0);
}

void cDynamicsUnit::MuteLowBands()
{
    for (int b = 0; b < 2; ++b)
    {
        Write(static_cast<UWORD>(W_MBC_PROCESSED + b), 0);
        Write(static_cast<UWORD>(W_MBC_UNPROCESSED + b), 0);
    }
}

void cDynamicsUnit::MultiBCompSetKnee()
{
    const bool soft = ListValue(mPoints[BRENIX_POINT_MBC_SOFT_KNEE]) != 0;
    for (int b = 0; b < BANDS; ++b)
    {
        Write(static_cast<UWORD>(W_KNEE_1 + b), soft ? SOFT_KNEE[0] : 0);
        Write(static_cast<UWORD>(W_KNEE_2 + b), soft ? SOFT_KNEE[1] : UNITY);
        Write(static_cast<UWORD>(W_KNEE_3 + b), soft ? SOFT_KNEE[2] : 0);
    }
    mChangedPoints[BRENIX_POINT_MBC_SOFT_KNEE] = false;
}

void cDynamicsUnit::MultiBCompSetAttackReleaseType(int band)
{
    if (band < 0 || band >= BANDS)
    {
        LogError(JX_HERE, "unhandled Band: %d", band);
        return;
    }
    const int attackPoint = BRENIX_POINT_MBC_ATTACK_0 + band;
    const int releasePoint = BRENIX_POINT_MBC_RELEASE_0 + band;
    mChangedPoints[BRENIX_POINT_MBC_TYPE] = false;
    mChangedPoints[attackPoint] = false;
    mChangedPoints[releasePoint] = false;
    const int type = ListValue(mPoints[BRENIX_POINT_MBC_TYPE]);
    if (type < 0 || type >= BALLISTICS_TYPES)
    {
        LogError(JX_HERE, "Type out of range = %d", type);
        return;
    }
    const sBallistics& words = kBallistics[type][band];
    ULONG e = words.mE;
    ULONG f = 0;
    ULONG h = words.mH;
    if (type == 0)
    {
        f = ReleaseRateCoeff(mPoints[releasePoint]);
        h = TimeConstantCoeff(mPoints[attackPoint]);
    }
    else if (type == 1)
    {
        e = TimeConstantCoeff(mPoints[releasePoint]);
        h = TimeConstantCoeff(mPoints[attackPoint]);
    }
    Write(static_cast<UWORD>(W_MBC_DETECTOR_A + band), words.mA);
    Write(static_cast<UWORD>(W_MBC_DETECTOR_B + band), words.mB);
    Write(static_cast<UWORD>(W_MBC_DETECTOR_C + band), DETECTOR_C);
    Write(static_cast<UWORD>(W_MBC_DETECTOR_D + band), DETECTOR_D);
    Write(static_cast<UWORD>(W_MBC_E + band), e);
    Write(static_cast<UWORD>(W_MBC_F + band), f);
    Write(static_cast<UWORD>(W_MBC_G + band), words.mG);
    Write(static_cast<UWORD>(W_MBC_H + band), h);
}

void cDynamicsUnit::CrossoverChanged()
{
    const double f1 = UWORDToFrequency(mPoints[BRENIX_POINT_MBC_FREQ_1]);
    if (mChangedPoints[BRENIX_POINT_MBC_SLOPE])
    {
        if (mSkipFirstSlopeChange)
            mSkipFirstSlopeChange = false;
        else if (!mAllMBCBandsOut && f1 < kLowBandMuteBelow)
        {
            // A new slope on low crossovers thumps: the low bands are silenced until the
            // filters have been rewritten and settled.
            mMuteTicks = 0;
            mCrossoverTicks = 0;
            mLowBandMute = true;
            MuteLowBands();
            mDeferredCrossover = true;
        }
    }
    for (int p = BRENIX_POINT_MBC_FREQ_1; p <= static_cast<int>(BRENIX_POINT_MBC_SLOPE); ++p)
        mChangedPoints[p] = false;
    if (!mDeferredCrossover)
        WriteBiquadCoeffs();
}

void cDynamicsUnit::WriteBiquadCoeffs()
{
    const double f1 = UWORDToFrequency(mPoints[BRENIX_POINT_MBC_FREQ_1]);
    const double f3 = UWORDToFrequency(mPoints[BRENIX_POINT_MBC_FREQ_3]);
    const double f2 = IsThreeBand() ? f3 : UWORDToFrequency(mPoints[BRENIX_POINT_MBC_FREQ_2]);
    const int slope = ListValue(mPoints[BRENIX_POINT_MBC_SLOPE]);
    static const eSection kSections[3][4] = {
        {SECTION_LOW_1, SECTION_UNITY, SECTION_HIGH_1, SECTION_UNITY},
        {SECTION_LOW_1, SECTION_LOW_2, SECTION_HIGH_1, SECTION_HIGH_2},
        {SECTION_LOW_2, SECTION_LOW_2, SECTION_HIGH_2, SECTION_HIGH_2},
    };
    if (slope < 0 || slope > 2)
    {
        LogError(JX_HERE, "Unhandled slope mode %d", slope);
        return;
    }
    const double q = slope == 1 ? 1.0 : kButterworthQ;
    const double frequencies[3] = {f1, f2, f3};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
        {
            double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
            Section(kSections[slope][k], frequencies[i], q, b0, b1, b2, a1, a2);
            WriteBiquad(static_cast<UWORD>(W_CROSSOVERS + 5 * (4 * i + k)), b0, b1, b2, a1, a2);
        }
    WriteKeyFilters();
}

void cDynamicsUnit::WriteKeyFilters()
{
    const double f1 = UWORDToFrequency(mPoints[BRENIX_POINT_MBC_FREQ_1]);
    const double f2 = UWORDToFrequency(mPoints[BRENIX_POINT_MBC_FREQ_2]);
    const double f3 = UWORDToFrequency(mPoints[BRENIX_POINT_MBC_FREQ_3]);
    const bool firstOrder = ListValue(mPoints[BRENIX_POINT_MBC_SLOPE]) == 0;
    const bool three = IsThreeBand();
    struct sKeyFilter
    {
        int mSlot;
        int mBand;
        bool mHigh;
        double mFrequency;
    };
    const sKeyFilter kFour[] = {{0, 0, false, f1}, {1, 1, true, f1}, {2, 1, false, f2},
                                {3, 2, true, f2},  {4, 2, false, f3}, {5, 3, true, f3}};
    const sKeyFilter kThree[] = {{0, 0, false, f1}, {1, 1, true, f1}, {2, 1, false, f3}, {5, 3, true, f3}};
    const sKeyFilter* filters = three ? kThree : kFour;
    const int count = three ? 4 : 6;
    for (int n = 0; n < count; ++n)
    {
        const sKeyFilter& f = filters[n];
        const UWORD offset = static_cast<UWORD>(W_MBC_KEY_FILTERS + 5 * f.mSlot);
        if (mMBCKeyWide[f.mBand] != 0)
        {
            WriteUnityBiquad(offset);
            continue;
        }
        const eSection section = f.mHigh ? (firstOrder ? SECTION_HIGH_1 : SECTION_HIGH_2)
                                         : (firstOrder ? SECTION_LOW_1 : SECTION_LOW_2);
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        Section(section, f.mFrequency, kButterworthQ, b0, b1, b2, a1, a2);
        WriteBiquad(offset, b0, b1, b2, a1, a2);
    }
}

void cDynamicsUnit::DynEQAllPass(int band, double& b0, double& b1, double& b2, double& a1, double& a2) const
{
    int width = ListValue(mPoints[BRENIX_POINT_DYNEQ_WIDTH_0 + band]);
    if (width < 0)
        width = 0;
    if (width >= WIDTHS)
        width = WIDTHS - 1;
    const double frequency = UWORDToFrequency(mPoints[BRENIX_POINT_DYNEQ_FREQUENCY_0 + band]);
    if (width == 0 && band == 0)
        CalculateInvertedFirstOrderAllPassCoeffs(frequency, kScale, kPeriod, b0, b1, b2, a1, a2);
    else if (width == 0 && band == BANDS - 1)
        CalculateFirstOrderAllPassCoeffs(frequency, kScale, kPeriod, b0, b1, b2, a1, a2);
    else
        CalculateSecondOrderAllPassCoeffs(kWidths[width] / 256.0, frequency, kScale, kPeriod, b0, b1, b2, a1, a2);
}

void cDynamicsUnit::DynEQSetCutBoostAndEQ(int band)
{
    if (band < 0 || band >= BANDS)
    {
        LogError(JX_HERE, "unhandled band: %d", band);
        return;
    }
    const double depth = Depth(mPoints[BRENIX_POINT_DYNEQ_CUT_BOOST_0 + band]);
    const bool below = ListValue(mPoints[BRENIX_POINT_DYNEQ_ABOVE_BELOW_0 + band]) != 0;
    Write(static_cast<UWORD>(W_DYNEQ_DEPTH_ABOVE + band), below ? 0 : Q28(depth));
    Write(static_cast<UWORD>(W_DYNEQ_DEPTH_BELOW + band), below ? Q28(-depth) : 0);

    const int option = ListValue(mPoints[BRENIX_POINT_DYNEQ_RELEASE_0 + band]);
    if (option < 0 || option >= RELEASE_OPTIONS)
        LogError(JX_HERE, "unhandled release option: %d", option);
    else
    {
        const sDynEQBallistics& words = kDynEQBallistics[band][option];
        Write(static_cast<UWORD>(W_DYNEQ_P + band), words.mP);
        Write(static_cast<UWORD>(W_DYNEQ_Q + band), words.mQ);
        Write(static_cast<UWORD>(W_DYNEQ_R + band), words.mR);
        Write(static_cast<UWORD>(W_DYNEQ_S + band), words.mS);
        Write(static_cast<UWORD>(W_DYNEQ_T + band), words.mT);
        Write(static_cast<UWORD>(W_DYNEQ_U + band), words.mU);
    }

    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    DynEQAllPass(band, b0, b1, b2, a1, a2);
    WriteBiquad(static_cast<UWORD>(W_DYNEQ_FILTERS + 5 * band), b0, b1, b2, a1, a2);

    for (int first : {BRENIX_POINT_DYNEQ_WIDTH_0, BRENIX_POINT_DYNEQ_FREQUENCY_0, BRENIX_POINT_DYNEQ_CUT_BOOST_0,
                      BRENIX_POINT_DYNEQ_ABOVE_BELOW_0, BRENIX_POINT_DYNEQ_RELEASE_0})
        mChangedPoints[first + band] = false;
    RefreshDynEQSideChainFilter(band);
}

void cDynamicsUnit::RefreshDynEQSideChainFilter(int band)
{
    const UWORD offset = static_cast<UWORD>(W_DYNEQ_KEY_FILTERS + 5 * band);
    if (mDynEQKeyWide[band] != 0)
    {
        WriteBiquad(offset, -1.0, 0.0, 0.0, 0.0, 0.0);
        return;
    }
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    DynEQAllPass(band, b0, b1, b2, a1, a2);
    WriteBiquad(offset, b0, b1, b2, a1, a2);
}

void cDynamicsUnit::DynEQSetBandIn()
{
    for (int b = 0; b < BANDS; ++b)
    {
        const bool in = ListValue(mPoints[BRENIX_POINT_DYNEQ_BAND_IN_0 + b]) != 0;
        Write(static_cast<UWORD>(W_DYNEQ_PROCESSED + b), in ? UNITY : 0);
        Write(static_cast<UWORD>(W_DYNEQ_BYPASS + b), in ? 0 : UNITY);
        mChangedPoints[BRENIX_POINT_DYNEQ_BAND_IN_0 + b] = false;
    }
}

void cDynamicsUnit::ApplyBypass()
{
    const bool on = ListValue(mPoints[BRENIX_POINT_BYPASS]) != 0;
    Write(W_BYPASS, on ? UNITY : 0);
    Write(W_PROCESS, on ? 0 : UNITY);
    mChangedPoints[BRENIX_POINT_BYPASS] = false;
}

void cDynamicsUnit::WriteStereoLink()
{
    Write(W_STEREO_LINK, mStereoLinked ? UNITY : 0);
}

void cDynamicsUnit::WriteKeySelects()
{
    for (int b = 0; b < BANDS; ++b)
    {
        Write(static_cast<UWORD>(W_MBC_KEY_SELECT + b), mMBCKeySelf[b] != 0 ? UNITY : 0);
        Write(static_cast<UWORD>(W_DYNEQ_KEY_SELECT + b), mDynEQKeySelf[b] != 0 ? UNITY : 0);
    }
}
