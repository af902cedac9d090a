#pragma once

#include "JXNet/Core/JXTypes.h"

// What a paired dynamics unit runs as.
enum eDynamicsType : ULONG
{
    DYNAMICS_TYPE_MULTIBAND_FOUR = 0,
    DYNAMICS_TYPE_MULTIBAND_THREE = 1
};

// Parameter types of the dynamics units: 0..12 multiband compressor, 13..19 dynamic EQ, 20 both.
enum eBrenixParamType : ULONG
{
    BRENIX_TRIM = 0,
    BRENIX_MBC_THRESHOLD = 1,
    BRENIX_MBC_ATTACK = 2,
    BRENIX_MBC_RELEASE = 3,
    BRENIX_MBC_GAIN = 4,
    BRENIX_MBC_RATIO = 5,
    BRENIX_MBC_FREQ_1 = 6,
    BRENIX_MBC_FREQ_2 = 7,
    BRENIX_MBC_FREQ_3 = 8,
    BRENIX_MBC_SLOPE = 9,
    BRENIX_MBC_TYPE = 10,
    BRENIX_MBC_SOFT_KNEE = 11,
    BRENIX_MBC_BAND_IN = 12,
    BRENIX_DYNEQ_WIDTH = 13,
    BRENIX_DYNEQ_FREQUENCY = 14,
    BRENIX_DYNEQ_CUT_BOOST = 15,
    BRENIX_DYNEQ_THRESHOLD = 16,
    BRENIX_DYNEQ_ABOVE_BELOW = 17,
    BRENIX_DYNEQ_RELEASE = 18,
    BRENIX_DYNEQ_BAND_IN = 19,
    BRENIX_BYPASS = 20,
    BRENIX_NUMBER_OF_PARAM_TYPES = 21
};

// The 60 parameter points of a dynamics unit; 60 stands for no point.
enum eBrenixParamPoint : ULONG
{
    BRENIX_POINT_TRIM = 0,
    BRENIX_POINT_MBC_THRESHOLD_0 = 1,
    BRENIX_POINT_MBC_BAND_IN_0 = 5,
    BRENIX_POINT_MBC_GAIN_0 = 9,
    BRENIX_POINT_MBC_RATIO_0 = 13,
    BRENIX_POINT_MBC_FREQ_1 = 17,
    BRENIX_POINT_MBC_FREQ_2 = 18,
    BRENIX_POINT_MBC_FREQ_3 = 19,
    BRENIX_POINT_MBC_SLOPE = 20,
    BRENIX_POINT_MBC_TYPE = 21,
    BRENIX_POINT_MBC_SOFT_KNEE = 22,
    BRENIX_POINT_MBC_ATTACK_0 = 23,
    BRENIX_POINT_MBC_RELEASE_0 = 27,
    BRENIX_POINT_DYNEQ_WIDTH_0 = 31,
    BRENIX_POINT_DYNEQ_FREQUENCY_0 = 35,
    BRENIX_POINT_DYNEQ_CUT_BOOST_0 = 39,
    BRENIX_POINT_DYNEQ_THRESHOLD_0 = 43,
    BRENIX_POINT_DYNEQ_ABOVE_BELOW_0 = 47,
    BRENIX_POINT_DYNEQ_RELEASE_0 = 51,
    BRENIX_POINT_DYNEQ_BAND_IN_0 = 55,
    BRENIX_POINT_BYPASS = 59,
    BRENIX_NUMBER_OF_PARAM_POINTS = 60,
    BRENIX_NO_PARAM_POINT = 60
};

// Bands 0..3 of the multiband compressor and of the dynamic EQ.
enum eBrenixMBCBandSubType : ULONG { BRENIX_MBC_BAND_0 = 0, BRENIX_MBC_BAND_1, BRENIX_MBC_BAND_2, BRENIX_MBC_BAND_3, BRENIX_NUMBER_OF_MBC_BANDS };
enum eBrenixDynEQBandSubType : ULONG { BRENIX_DYNEQ_BAND_0 = 0, BRENIX_DYNEQ_BAND_1, BRENIX_DYNEQ_BAND_2, BRENIX_DYNEQ_BAND_3, BRENIX_NUMBER_OF_DYNEQ_BANDS };

// Name, raw range and display format of one dynamics parameter type (24 bytes, as the FX records).
struct sBrenixParamTypeInfo
{
    ULONG mType;
    char mName[12];
    UWORD mMinimum;
    UWORD mMaximum;
    ULONG mFormat;
};
static_assert(sizeof(sBrenixParamTypeInfo) == 24, "dynamics parameter type record is 24 bytes");

// Static description of the dynamics units' parameters: constant tables and pure functions.
class cDynamicsProgramDefines
{
public:
    static eBrenixParamType GetParamTypeForParamPoint(eBrenixParamPoint point);
    static sBrenixParamTypeInfo GetParamTypeInfo(eBrenixParamType type);
    static sBrenixParamTypeInfo GetParamPointInfo(eBrenixParamPoint point);
    static UWORD GetDefaultValueForParamPoint(eDynamicsType dynamicsType, eBrenixParamPoint point);

    static eBrenixMBCBandSubType GetMBCBandForParamPoint(eBrenixParamPoint point);
    static eBrenixParamPoint GetParamPointForMBCBand(eBrenixParamType type, eBrenixMBCBandSubType band);
    static eBrenixDynEQBandSubType GetDynEQBandForParamPoint(eBrenixParamPoint point);
    static eBrenixParamPoint GetParamPointForDynEQBand(eBrenixParamType type, eBrenixDynEQBandSubType band);

    static double UWORDToHalfStepValue(UWORD code);
    static UWORD HalfStepValueToUWORD(double value);
    static UWORD ClampUWORD(UWORD value, UWORD minimum, UWORD maximum);
};
