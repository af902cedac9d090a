#include "StageBox/Core/FX/FXParametricEQ.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/DSPM5637x.h"

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr double kPeriod = 1.0 / kSampleRate;
constexpr double kButterworthQ = 0.707106781187;
constexpr double kMinimumLowPassHz = 15.0;
constexpr UWORD kUnity = 0x8000;

using sPreset = cFXParametricEQ::sPreset;

// Flat: a 0 dB peaking band at 1 kHz.
constexpr sPreset F = {kUnity, 36707, 256, 0, 0};

constexpr sPreset P(ULONG type, UWORD frequency, UWORD q, UWORD gain = kUnity)
{
    return sPreset{gain, frequency, q, 0, type};
}

const sPreset kReverb[] = {P(1, 36707, 256), P(0, 36707, 512), P(2, 36707, 256), P(5, 36707, 256),
                           P(4, 36707, 256), F, F, F};
const sPreset kStdDelay[] = {P(3, 57255, 256), P(4, 10699, 256), P(3, 57255, 256), P(2, 53226, 256), F, F, F, F};
const sPreset kStdMod[] = {F, F, F, F, F, F, F, F};
const sPreset kStdDelaySubTs[] = {P(4, 10699, 256), P(3, 57255, 256), P(6, 52647, 212), P(2, 53226, 256),
                                  P(6, 53758, 212), F, F, F};
const sPreset kSubHarmonic[] = {P(0, 19915, 768, 0x8300), P(4, 15632, 256), P(3, 22611, 256), P(4, 10699, 256),
                                P(3, 15307, 256), P(4, 14966, 256), P(3, 18327, 256), F};
const sPreset kGated[] = {P(4, 10699, 256), P(3, 57255, 256)};
const sPreset kPhaser[] = {P(7, 50530, 181), P(8, 10699, 181), P(7, 41314, 128), F, F, F, F, F};
const sPreset kPitchShift[] = {P(7, 33310, 181), P(7, 33310, 181), P(7, 33310, 181), P(7, 33310, 181), F, F, F, F};
const sPreset kStereoDelay[] = {P(4, 10699, 256), P(3, 57255, 256), P(2, 53226, 256), F, F, F, F, F};
const sPreset kDeesser[] = {P(7, 36707, 181), P(7, 53226, 181), P(7, 36707, 181), P(7, 53226, 181), F, F, F, F};
const sPreset kRotator[] = {P(2, 47406, 256, 0x7100),  P(0, 47406, 340, 0x8300),  P(0, 50530, 340, 0x8600),
                            P(0, 49643, 2329, 0x7100), P(0, 22611, 2329, 0x8600), P(7, 47406, 256),
                            P(8, 35223, 128),          P(7, 35223, 128)};
const sPreset kTapeDelay[] = {P(4, 10699, 256), P(3, 57255, 256), P(2, 53226, 256), P(1, 10699, 256), F, F, F, F};
const sPreset kBBDelay[] = {P(4, 10699, 256), P(3, 57255, 256), P(2, 53226, 256), P(1, 10699, 256), F, F, F, F};
const sPreset kDelay[] = {P(4, 10699, 256), P(3, 57255, 256), P(2, 53226, 256), F, F, F, F, F};
const sPreset kEcho[] = {P(2, 47406, 256),         P(1, 32098, 256),         P(16, 28702, 256),
                         P(5, 10699, 256),         P(0, 19915, 97, 0x8400),  P(0, 41314, 256, 0x7D00),
                         P(0, 26007, 40, 0x8400),  F};
const sPreset kDimension[] = {P(0, 21398, 192), P(0, 21398, 192), P(8, 19028, 256), P(8, 19028, 256),
                              P(3, 54251, 256), P(3, 54251, 256), F, F};

template <size_t N> constexpr UBYTE Count(const sPreset (&)[N])
{
    return static_cast<UBYTE>(N);
}
} // namespace

void cFXParametricEQ::Initialise(cDSPM5637x* dsp, UWORD peqBlockBase)
{
    mDSP = dsp;
    mPEQBlockBase = peqBlockBase;
    for (UBYTE band = 0; band < NUMBER_OF_BANDS; ++band)
    {
        mBands[band] = sBand{kUnity, 36707, 617, FX_BIQUAD_PEAKING};
        UpdatePEQBand(band);
    }
}

template <typename T> void cFXParametricEQ::SetBandField(UBYTE band, const char* what, T sBand::*field, T value)
{
    if (band >= NUMBER_OF_BANDS)
    {
        LogError(JX_HERE, "PEQ (%s) Band %d out of range", what, band);
        return;
    }
    mBands[band].*field = value;
    UpdatePEQBand(band);
}

void cFXParametricEQ::SetPEQGain(UBYTE band, UWORD gain)
{
    SetBandField(band, "Gain", &sBand::mGain, gain);
}

void cFXParametricEQ::SetPEQFreq(UBYTE band, UWORD code)
{
    SetBandField(band, "Freq", &sBand::mFrequency, code);
}

void cFXParametricEQ::SetPEQQ(UBYTE band, UWORD code)
{
    SetBandField(band, "Q", &sBand::mQ, code);
}

void cFXParametricEQ::SetPEQType(UBYTE band, ULONG type)
{
    SetBandField(band, "Type", &sBand::mType, type);
}

void cFXParametricEQ::SetPEQBandFromPreset(const sPreset* table, UBYTE band)
{
    if (table == nullptr)
        return;
    const sPreset& preset = table[band < NUMBER_OF_BANDS ? band : 0];
    SetPEQGain(band, preset.mGain);
    SetPEQFreq(band, preset.mFrequency);
    SetPEQQ(band, preset.mQ);
    SetPEQType(band, preset.mType);
}

bool cFXParametricEQ::LoadPresets(UBYTE init)
{
    UBYTE bands = 0;
    const sPreset* table = GetPresetTable(init, bands);
    if (table == nullptr)
        return false;
    for (UBYTE band = 0; band < bands; ++band)
        SetPEQBandFromPreset(table, band);
    return true;
}

void cFXParametricEQ::UpdatePEQBand(UBYTE band)
{
    if (band >= NUMBER_OF_BANDS)
        return;
    const sBand& b = mBands[band];
    const SWORD raw = UWORDToSWORD(b.mGain);
    // The DSP's bands reach no further than +/-15 dB.
    double gain = raw / 256.0;
    if (raw > 3840)
        gain = 15.0;
    else if (raw < -3840)
        gain = -15.0;
    double c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
    if (!CalculateFXPEQCoeffs(b.mType, gain, UWORDToFrequency(b.mFrequency), b.mQ / 256.0, c1, c2, c3, c4, c5))
        return;
    if (mDSP == nullptr)
        return;
    auto word = [](double c) { return static_cast<ULONG>(static_cast<SLONG>(c * 8388608.0)); };
    mDSP->WriteULONGXMem(MAILBOX_ADDRESS + 1, word(c5));
    mDSP->WriteULONGXMem(MAILBOX_ADDRESS + 2, word(c4));
    mDSP->WriteULONGXMem(MAILBOX_ADDRESS + 3, word(c3));
    mDSP->WriteULONGXMem(MAILBOX_ADDRESS + 4, word(c2));
    mDSP->WriteULONGXMem(MAILBOX_ADDRESS + 5, word(c1));
    // The address last: the DSP takes the five words when it sees it.
    mDSP->WriteULONGXMem(MAILBOX_ADDRESS, GetCoefficientAddress(band));
}

bool cFXParametricEQ::CalculateFXPEQCoeffs(ULONG type, double gain, double frequency, double q, double& c1,
                                           double& c2, double& c3, double& c4, double& c5)
{
    const double atLeast15 = frequency < kMinimumLowPassHz ? kMinimumLowPassHz : frequency;
    switch (type)
    {
    case FX_BIQUAD_PEAKING:
        CalculateProportionalQPeakingCoeffs(gain, frequency, q, 8, kPeriod, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_LOW_SHELF_1:
        CalculateFirstOrderLowShelfCoeffs(gain, frequency, 8, kPeriod, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_HIGH_SHELF_1:
        CalculateFirstOrderHighShelfCoeffs(gain, frequency, 8, kPeriod, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_LOW_PASS_2:
        CalculateSecondOrderLowPassCoeffs(kButterworthQ, atLeast15, 8, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_HIGH_PASS_2:
        CalculateSecondOrderHighPassCoeffs(kButterworthQ, frequency, 8, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_LOW_PASS_1:
        CalculateFirstOrderLowPassCoeffs(atLeast15, 8, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_LOW_PASS_2_Q:
        CalculateSecondOrderLowPassCoeffs(q, atLeast15, 8, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_LOW_PASS_2_Q_SMALL:
        CalculateSecondOrderLowPassCoeffs(q, atLeast15, 2, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_HIGH_PASS_2_Q_SMALL:
        CalculateSecondOrderHighPassCoeffs(q, frequency, 2, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_FLAT:
        CalculateProportionalQPeakingCoeffs(0.0, frequency, q, 2, kPeriod, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_HIGH_PASS_1_SMALL:
        CalculateFirstOrderHighPassCoeffs(frequency, 2, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_LOW_PASS_1_SMALL:
        CalculateFirstOrderLowPassCoeffs(frequency, 2, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_LOW_PASS_2_Q_SMALL_ANY:
        CalculateSecondOrderLowPassCoeffs(q, frequency, 2, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_ALL_PASS_2:
        CalculateSecondOrderAllPassCoeffs(q, frequency, 2, kPeriod, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_INVERTED_ALL_PASS_1:
        CalculateInvertedFirstOrderAllPassCoeffs(frequency, 2, kPeriod, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_ALL_PASS_1:
        CalculateFirstOrderAllPassCoeffs(frequency, 2, kPeriod, c1, c2, c3, c4, c5);
        return true;
    case FX_BIQUAD_HIGH_PASS_1:
        CalculateFirstOrderHighPassCoeffs(atLeast15, 8, kPeriod, kSampleRate, c1, c2, c3, c4, c5);
        return true;
    default:
        // Nothing is written for a band of an unknown type: its DSP filter keeps what it had.
        LogError(JX_HERE, "Unknown filter type!!");
        return false;
    }
}

const cFXParametricEQ::sPreset* cFXParametricEQ::GetPresetTable(UBYTE init, UBYTE& bands)
{
    struct sEntry
    {
        UBYTE mInit;
        const sPreset* mTable;
        UBYTE mBands;
    };
    static const sEntry kTables[] = {
        {2, kReverb, Count(kReverb)},           {3, kStdDelay, Count(kStdDelay)},
        {4, kStdMod, Count(kStdMod)},           {5, kStdDelaySubTs, Count(kStdDelaySubTs)},
        {7, kSubHarmonic, Count(kSubHarmonic)}, {8, kGated, Count(kGated)},
        {9, kGated, Count(kGated)},             {10, kPhaser, Count(kPhaser)},
        {12, kPitchShift, Count(kPitchShift)},  {13, kPitchShift, Count(kPitchShift)},
        {18, kStereoDelay, Count(kStereoDelay)}, {19, kDeesser, Count(kDeesser)},
        {20, kRotator, Count(kRotator)},        {28, kTapeDelay, Count(kTapeDelay)},
        {29, kBBDelay, Count(kBBDelay)},        {30, kDelay, Count(kDelay)},
        {31, kEcho, Count(kEcho)},              {32, kDimension, Count(kDimension)},
    };
    for (const sEntry& entry : kTables)
        if (entry.mInit == init)
        {
            bands = entry.mBands;
            return entry.mTable;
        }
    bands = 0;
    return nullptr;
}
