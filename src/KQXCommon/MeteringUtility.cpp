#include "KQXCommon/MeteringUtility.h"

#include "JXNet/Core/LogFunctions.h"

namespace
{
// Count of meters of each type 1 to 64 (index type - 1).
const UBYTE kTypeCounts[64] = {
    128, 128, 128, 128, 128, 128, 128, 128, 128,      // 1-9 input meters
    64,  64,  64,  64,  64,  64,  64,  64,  64,       // 10-18 mix meters
    2,   2,   2,   1,   1,   2,   2,                  // 19-25
    16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  // 26-35 FX units
    16,  16,  16,  16,  16,  16,  16,  16,            // 36-43 FX raw values
    31,  31,  1,                                      // 44-46
    64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  // 47-56 dynamics
    64,  64,  64,  64,  64,  64,  64,  64,            // 57-64 dynamics
};

bool IsInputType(int type) { return type >= 1 && type <= 9; }
bool IsMixType(int type) { return type >= 10 && type <= 18; }
bool IsDynamicsType(int type) { return type >= 47 && type <= 64; }
} // namespace

UBYTE cMeteringUtility::GetMaximumTypeNumber(eMeterType type)
{
    if (type < METER_TYPE_FIRST || type > METER_TYPE_LAST)
        return 0;
    return kTypeCounts[type - 1];
}

UWORD cMeteringUtility::GetFXGroupParamPoint(UBYTE oddOffset, UBYTE entry, UBYTE unit)
{
    UWORD point = static_cast<UWORD>(5926 + 16 * (unit / 2) + entry);
    if (unit % 2 != 0)
        point = static_cast<UWORD>(point + oddOffset);
    return point;
}

UWORD cMeteringUtility::GetFXRawParamPoint(UBYTE oddOffset, UBYTE entry, UBYTE unit)
{
    UWORD point = static_cast<UWORD>(6054 + 20 * (unit / 2) + entry);
    if (unit % 2 != 0)
        point = static_cast<UWORD>(point + oddOffset);
    return point;
}

UWORD cMeteringUtility::GetMiscParamPoint(UBYTE entry, UBYTE number)
{
    return static_cast<UWORD>(5830 + 16 * number + entry);
}

UWORD cMeteringUtility::GetInputParamPoint(eMeterType type, UBYTE inputChannel)
{
    const UBYTE n = static_cast<UBYTE>(inputChannel % 128);
    switch (static_cast<int>(type))
    {
    case 2: return static_cast<UWORD>(4102 + n);
    case 1: return static_cast<UWORD>(4230 + n);
    case 3: return static_cast<UWORD>(4358 + n);
    case 4: return static_cast<UWORD>(4486 + n);
    case 5: return static_cast<UWORD>(4614 + n);
    case 6: return static_cast<UWORD>(4742 + n);
    case 7: return static_cast<UWORD>(4870 + n);
    case 8: return static_cast<UWORD>(4998 + n);
    case 9: return static_cast<UWORD>(5126 + n);
    default: break;
    }
    LogError(JX_HERE, "Unhandled eMeterType:%d, InputChannel:%d", static_cast<int>(type), inputChannel);
    return 0;
}

UWORD cMeteringUtility::GetMixParamPoint(eMeterType type, UBYTE mixNumber)
{
    static const UWORD kBases[9] = {5254, 5318, 5382, 5446, 5510, 5574, 5638, 5702, 5766};
    if (IsMixType(type))
        return static_cast<UWORD>(kBases[type - 10] + mixNumber);
    LogError(JX_HERE, "Unhandled eMeterType:%d, MixNumber:%d", static_cast<int>(type), mixNumber);
    return 0;
}

UWORD cMeteringUtility::GetDynamcisParamPoint(eMeterType type, UBYTE dynamicsUnit)
{
    if (IsDynamicsType(type))
        return static_cast<UWORD>(6215 + 64 * (type - 47) + dynamicsUnit);
    LogError(JX_HERE, "Unhandled eMeterType:%d, DynamicsUnit:%d", static_cast<int>(type), dynamicsUnit);
    return 0;
}

UWORD cMeteringUtility::GetParamPoint(eMeterType type, UBYTE number)
{
    const UBYTE maximum = GetMaximumTypeNumber(type);
    if (number >= maximum)
    {
        LogError(JX_HERE, "TypeNumber out of range, eMeterType:%d,  TypeNumber:%d,  Max:%d", static_cast<int>(type),
                 number, maximum);
        number = 0;
    }
    if (IsInputType(type))
        return GetInputParamPoint(type, number);
    if (IsMixType(type))
        return GetMixParamPoint(type, number);
    if (IsDynamicsType(type))
        return GetDynamcisParamPoint(type, number);
    switch (static_cast<int>(type))
    {
    case 19:
    case 20:
    case 21: return GetMiscParamPoint(static_cast<UBYTE>(type - 19), number);
    case 22: return 5849;
    case 23: return 5850;
    case 24:
    case 25: return GetMiscParamPoint(static_cast<UBYTE>(type - 24 + 5), number);
    case 26:
    case 27:
    case 28: return GetFXGroupParamPoint(3, static_cast<UBYTE>(type - 26), number);
    case 29:
    case 30: return GetFXGroupParamPoint(2, static_cast<UBYTE>(type - 29 + 6), number);
    case 33:
    case 34: return GetFXGroupParamPoint(2, static_cast<UBYTE>(type - 33 + 10), number);
    case 35: return GetFXGroupParamPoint(1, 14, number);
    case 31:
    case 32: return GetFXRawParamPoint(2, static_cast<UBYTE>(type - 31), number);
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43: return GetFXRawParamPoint(8, static_cast<UBYTE>(type - 36 + 4), number);
    case 44: return static_cast<UWORD>(5863 + number);
    case 45: return static_cast<UWORD>(5894 + number);
    case 46: return 5853;
    default: break;
    }
    LogError(JX_HERE, "Unhandled eMeterType:%d, TypeNumber:%d", static_cast<int>(type), number);
    return 0;
}

UWORD sMeterPoint::GetParamPoint() const
{
    if (mMeterType == METER_TYPE_NONE)
        return 0;
    return cMeteringUtility::GetParamPoint(mMeterType, mNumber);
}
