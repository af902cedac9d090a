#include "KQXCommon/DynamicsProgramDefines.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/DynamicsProgramTables.h"
#include "KQXCommon/FXProgramDefine.h"

#include <cmath>
#include <cstring>

namespace
{
const UWORD kCentre = 0x8000;

bool IsKnownPoint(eBrenixParamPoint point)
{
    if (static_cast<ULONG>(point) < BRENIX_NUMBER_OF_PARAM_POINTS)
        return true;
    LogError(JX_HERE, "Unknown dynamics parameter point %u", static_cast<unsigned>(point));
    return false;
}

const char* kNoSubBandPoint = "Unhandled Param: %d, it does not have a sub band";
const char* kNoSubBandType = "Unhandled ParamType: %d, it does not have a sub band";
} // namespace

eBrenixParamType cDynamicsProgramDefines::GetParamTypeForParamPoint(eBrenixParamPoint point)
{
    return IsKnownPoint(point) ? kBrenixParamPointTypes[point] : BRENIX_TRIM;
}

sBrenixParamTypeInfo cDynamicsProgramDefines::GetParamTypeInfo(eBrenixParamType type)
{
    sBrenixParamTypeInfo info;
    std::memset(&info, 0, sizeof(info));
    if (static_cast<ULONG>(type) < BRENIX_NUMBER_OF_PARAM_TYPES)
        info = kBrenixParamTypeTable[type];
    else
        LogError(JX_HERE, "Unknown dynamics parameter type %u", static_cast<unsigned>(type));
    return info;
}

sBrenixParamTypeInfo cDynamicsProgramDefines::GetParamPointInfo(eBrenixParamPoint point)
{
    if (!IsKnownPoint(point))
    {
        sBrenixParamTypeInfo info;
        std::memset(&info, 0, sizeof(info));
        return info;
    }
    return GetParamTypeInfo(kBrenixParamPointTypes[point]);
}

UWORD cDynamicsProgramDefines::GetDefaultValueForParamPoint(eDynamicsType dynamicsType, eBrenixParamPoint point)
{
    if (!IsKnownPoint(point))
        return kCentre;
    const sBrenixDefaultValue& value = kBrenixDefaultValues[point];
    if (value.mType0 == value.mType1)
        return value.mType0;
    switch (dynamicsType)
    {
    case DYNAMICS_TYPE_MULTIBAND_FOUR:
        return value.mType0;
    case DYNAMICS_TYPE_MULTIBAND_THREE:
        return value.mType1;
    default:
        LogError(JX_HERE, "Unhandled DynamicsType: %d", static_cast<int>(dynamicsType));
        return point == BRENIX_POINT_MBC_BAND_IN_0 + 2 ? kCentre : value.mType0;
    }
}

eBrenixMBCBandSubType cDynamicsProgramDefines::GetMBCBandForParamPoint(eBrenixParamPoint point)
{
    static const ULONG kFirstPoints[] = {BRENIX_POINT_MBC_THRESHOLD_0, BRENIX_POINT_MBC_BAND_IN_0, BRENIX_POINT_MBC_GAIN_0,
                                         BRENIX_POINT_MBC_RATIO_0, BRENIX_POINT_MBC_ATTACK_0, BRENIX_POINT_MBC_RELEASE_0};
    for (ULONG first : kFirstPoints)
        if (point >= first && point < first + BRENIX_NUMBER_OF_MBC_BANDS)
            return static_cast<eBrenixMBCBandSubType>(point - first);
    LogError(JX_HERE, kNoSubBandPoint, static_cast<int>(point));
    return BRENIX_MBC_BAND_0;
}

eBrenixParamPoint cDynamicsProgramDefines::GetParamPointForMBCBand(eBrenixParamType type, eBrenixMBCBandSubType band)
{
    if (static_cast<ULONG>(band) >= BRENIX_NUMBER_OF_MBC_BANDS)
    {
        LogError(JX_HERE, "Unknown multiband compressor band %u", static_cast<unsigned>(band));
        return BRENIX_NO_PARAM_POINT;
    }
    ULONG first;
    switch (type)
    {
    case BRENIX_MBC_THRESHOLD: first = BRENIX_POINT_MBC_THRESHOLD_0; break;
    case BRENIX_MBC_ATTACK: first = BRENIX_POINT_MBC_ATTACK_0; break;
    case BRENIX_MBC_RELEASE: first = BRENIX_POINT_MBC_RELEASE_0; break;
    case BRENIX_MBC_GAIN: first = BRENIX_POINT_MBC_GAIN_0; break;
    case BRENIX_MBC_RATIO: first = BRENIX_POINT_MBC_RATIO_0; break;
    case BRENIX_MBC_BAND_IN: first = BRENIX_POINT_MBC_BAND_IN_0; break;
    default:
        LogError(JX_HERE, kNoSubBandType, static_cast<int>(type));
        return BRENIX_NO_PARAM_POINT;
    }
    return static_cast<eBrenixParamPoint>(first + band);
}

eBrenixDynEQBandSubType cDynamicsProgramDefines::GetDynEQBandForParamPoint(eBrenixParamPoint point)
{
    if (point >= BRENIX_POINT_DYNEQ_WIDTH_0 && point < BRENIX_POINT_BYPASS)
        return static_cast<eBrenixDynEQBandSubType>((point - BRENIX_POINT_DYNEQ_WIDTH_0) % BRENIX_NUMBER_OF_DYNEQ_BANDS);
    LogError(JX_HERE, kNoSubBandPoint, static_cast<int>(point));
    return BRENIX_DYNEQ_BAND_0;
}

eBrenixParamPoint cDynamicsProgramDefines::GetParamPointForDynEQBand(eBrenixParamType type, eBrenixDynEQBandSubType band)
{
    if (static_cast<ULONG>(band) >= BRENIX_NUMBER_OF_DYNEQ_BANDS)
    {
        LogError(JX_HERE, "Unknown dynamic EQ band %u", static_cast<unsigned>(band));
        return BRENIX_NO_PARAM_POINT;
    }
    if (type < BRENIX_DYNEQ_WIDTH || type > BRENIX_DYNEQ_BAND_IN)
    {
        LogError(JX_HERE, kNoSubBandType, static_cast<int>(type));
        return BRENIX_NO_PARAM_POINT;
    }
    return static_cast<eBrenixParamPoint>(BRENIX_POINT_DYNEQ_WIDTH_0 + BRENIX_NUMBER_OF_DYNEQ_BANDS * (type - BRENIX_DYNEQ_WIDTH) + band);
}

double cDynamicsProgramDefines::UWORDToHalfStepValue(UWORD code)
{
    return cFXProgramDefine::UWORDToHalfStepValue(code);
}

UWORD cDynamicsProgramDefines::HalfStepValueToUWORD(double value)
{
    double code = std::trunc(value * 2 * 16 + kCentre);
    // A value beyond what a code can carry is pinned to the end of the code range.
    if (!(code >= 0.0))
        return 0;
    if (code > 0xFFFF)
        return 0xFFFF;
    return static_cast<UWORD>(code);
}

UWORD cDynamicsProgramDefines::ClampUWORD(UWORD value, UWORD minimum, UWORD maximum)
{
    return cFXProgramDefine::ClampUWORD(value, minimum, maximum);
}
