#pragma once

#include "JXNet/Core/JXTypes.h"

// A meter of the engine: which tap point it shows (1 to 64; 0 none). The meaning of each
// type belongs to the metering source and the screens; here only its numbers matter.
enum eMeterType : int
{
    METER_TYPE_NONE = 0,
    METER_TYPE_FIRST = 1,
    METER_TYPE_LAST = 64,
};

// Maps a meter (type, number) to the metering repeater parameter that carries it.
class cMeteringUtility
{
public:
    static UWORD GetParamPoint(eMeterType type, UBYTE number);
    // How many meters of the type exist; 0 for a type outside 1-64.
    static UBYTE GetMaximumTypeNumber(eMeterType type);

    static UWORD GetInputParamPoint(eMeterType type, UBYTE inputChannel);
    static UWORD GetMixParamPoint(eMeterType type, UBYTE mixNumber);
    static UWORD GetDynamcisParamPoint(eMeterType type, UBYTE dynamicsUnit);

    static UWORD GetFXGroupParamPoint(UBYTE oddOffset, UBYTE entry, UBYTE unit);
    static UWORD GetFXRawParamPoint(UBYTE oddOffset, UBYTE entry, UBYTE unit);
    static UWORD GetMiscParamPoint(UBYTE entry, UBYTE number);
};

// One meter as displays name it.
struct sMeterPoint
{
    eMeterType mMeterType = METER_TYPE_NONE;
    UBYTE mNumber = 0;

    sMeterPoint() = default;
    sMeterPoint(eMeterType type, UBYTE number) : mMeterType(type), mNumber(number) {}
    // 0 for type 0.
    UWORD GetParamPoint() const;
};

// The point of a channel that has no meter there.
const sMeterPoint EMPTY_METER_POINT(METER_TYPE_NONE, 0);
