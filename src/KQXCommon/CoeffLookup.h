#pragma once

#include "JXNet/Core/JXTypes.h"

// A level in 1/256 dB; 0x8001 (-32767) is off.
typedef SWORD GAIN;

// Tables of 10^(g/5120) for gains in 1/256 dB, so that the many level changes of mixers and
// sends cost a division and a table read instead of a power function.
class cCoeffLookup
{
public:
    cCoeffLookup(UWORD stepsPerDB, SWORD minimumGain, SWORD q27MaximumGain, SWORD q28MaximumGain);
    virtual ~cCoeffLookup();
    cCoeffLookup(const cCoeffLookup&) = delete;
    cCoeffLookup& operator=(const cCoeffLookup&) = delete;

    // The process's tables: 0.1 dB steps from -128 dB to +25 dB.
    static cCoeffLookup& Instance();

    static SLONG GetCoeffQ28(GAIN gain, UBYTE polarityA, UBYTE polarityB);
    static SLONG GetCoeffQ27(GAIN gain, UBYTE polarityA, UBYTE polarityB);
    static SLONG GetCoeff24Bit(GAIN gain, UBYTE polarityA, UBYTE polarityB);

    SLONG LookupQ28(GAIN gain, UBYTE polarityA, UBYTE polarityB) const;
    SLONG LookupQ27(GAIN gain, UBYTE polarityA, UBYTE polarityB) const;
    SLONG Lookup24Bit(GAIN gain, UBYTE polarityA, UBYTE polarityB) const;

    UWORD Get24BitTableSize() const { return m24BitTableSize; }
    UWORD GetQ28TableSize() const { return mQ28TableSize; }
    UWORD GetQ27TableSize() const { return mQ27TableSize; }

private:
    static void BuildTable(SLONG* table, UWORD size, SWORD maximum, SLONG span, double scale);
    static SLONG LookupScaled(const SLONG* table, UWORD size, GAIN gain, SWORD maximum, SLONG span);

    UWORD mStepsPerDB;
    SWORD mMinimumGain;
    SWORD mQ27MaximumGain;
    SWORD mQ28MaximumGain;
    UWORD m24BitTableSize;
    UWORD mQ28TableSize;
    UWORD mQ27TableSize;
    SLONG* m24BitTable;
    SLONG* mQ28Table;
    SLONG* mQ27Table;
    SLONG mQ27Span;
    SLONG mQ28Span;
};
