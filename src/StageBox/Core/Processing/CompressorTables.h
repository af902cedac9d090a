#pragma once

#include "JXNet/Core/JXTypes.h"

// The fixed characteristics the compressor models are built from: ratio tables by model,
// the Amplifier76 curves and the LevelAmp curve and gain tables. Indices are checked by the
// callers against the table sizes.
namespace CompressorTables
{
constexpr int RATIO_ENTRIES = 41;
constexpr int LEVELAMP_ENTRIES = 101;
constexpr int AMPLIFIER76_RATIO_STATES = 5;

// Ratios (x : 1) by index; negative ratios of model 3 expand past the threshold.
extern const double kRatioR1[RATIO_ENTRIES];
extern const double kRatioR2[RATIO_ENTRIES];
extern const ULONG kCompanionC2[RATIO_ENTRIES];
extern const double kRatioR3[RATIO_ENTRIES];
extern const double kRatioR4[RATIO_ENTRIES];

struct sAmplifier76Curve
{
    double mA;
    SWORD mC; // 1/256 dB
    double mD;
    SWORD mE; // threshold, 1/256 dB
};
// [0]: A/B state non-zero (B), [1]: A/B state 0 (A); then by ratio state.
extern const sAmplifier76Curve kAmplifier76Curves[2][AMPLIFIER76_RATIO_STATES];

struct sLevelAmpCurveRow
{
    SWORD mThreshold; // 1/256 dB
    double mRatio;
    ULONG mDetectorFirst;
    ULONG mDetectorSecond;
};
// By peak index.
extern const sLevelAmpCurveRow kLevelAmpCurve[LEVELAMP_ENTRIES];
// Make-up gain by gain index, 1/256 dB: -40 dB to +36 dB.
extern const SWORD kLevelAmpGain[LEVELAMP_ENTRIES];
} // namespace CompressorTables
