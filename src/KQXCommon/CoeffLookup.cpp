#include "KQXCommon/CoeffLookup.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr GAIN kGainOff = -32767; // 0x8001
constexpr SLONG kFullScale32 = 0x7FFFFFFF;
constexpr SLONG kFullScale24 = 0x7FFFFF;

SLONG ToTableValue(GAIN gain, double scale)
{
    const double value = std::pow(10.0, gain / 5120.0) * scale;
    if (value >= 2147483648.0)
        return kFullScale32;
    return static_cast<SLONG>(value);
}

// Built at static initialisation, so the first level change costs no table build.
cCoeffLookup& gProcessCoeffLookup = cCoeffLookup::Instance();
} // namespace

cCoeffLookup::cCoeffLookup(UWORD stepsPerDB, SWORD minimumGain, SWORD q27MaximumGain, SWORD q28MaximumGain)
    : mStepsPerDB(stepsPerDB)
    , mMinimumGain(minimumGain)
    , mQ27MaximumGain(q27MaximumGain)
    , mQ28MaximumGain(q28MaximumGain)
    , m24BitTableSize(static_cast<UWORD>((-minimumGain / 256) * stepsPerDB))
    , mQ28TableSize(static_cast<UWORD>((-minimumGain / 256 + q28MaximumGain / 256) * stepsPerDB))
    , mQ27TableSize(static_cast<UWORD>((-minimumGain / 256 + q27MaximumGain / 256) * stepsPerDB))
    , mQ27Span(static_cast<SLONG>(minimumGain) - q27MaximumGain)
    , mQ28Span(static_cast<SLONG>(minimumGain) - q28MaximumGain)
{
    m24BitTable = new SLONG[m24BitTableSize > 0 ? m24BitTableSize : 1]();
    mQ28Table = new SLONG[mQ28TableSize > 0 ? mQ28TableSize : 1]();
    mQ27Table = new SLONG[mQ27TableSize > 0 ? mQ27TableSize : 1]();

    BuildTable(mQ27Table, mQ27TableSize, mQ27MaximumGain, mQ27Span, 134217728.0);
    BuildTable(mQ28Table, mQ28TableSize, mQ28MaximumGain, mQ28Span, 268435456.0);
    for (UWORD i = 0; i < m24BitTableSize; ++i)
    {
        const GAIN gain = static_cast<GAIN>((static_cast<SLONG>(i) * mMinimumGain) / m24BitTableSize);
        m24BitTable[i] = ToTableValue(gain, 8388607.0);
    }
}

cCoeffLookup::~cCoeffLookup()
{
    delete[] m24BitTable;
    delete[] mQ28Table;
    delete[] mQ27Table;
}

cCoeffLookup& cCoeffLookup::Instance()
{
    static cCoeffLookup instance(10, static_cast<SWORD>(0x8000), 6400, 6400);
    return instance;
}

void cCoeffLookup::BuildTable(SLONG* table, UWORD size, SWORD maximum, SLONG span, double scale)
{
    for (UWORD i = 0; i < size; ++i)
    {
        const GAIN gain = static_cast<GAIN>(maximum + (span * static_cast<SLONG>(i)) / size);
        table[i] = ToTableValue(gain, scale);
    }
}

SLONG cCoeffLookup::LookupScaled(const SLONG* table, UWORD size, GAIN gain, SWORD maximum, SLONG span)
{
    if (gain == kGainOff || size == 0 || span == 0)
        return 0;
    const SLONG index = (static_cast<SLONG>(size) * (static_cast<SLONG>(gain) - maximum)) / span;
    if (index < 1)
        return kFullScale32;
    if (index >= size)
        return table[size - 1];
    return table[index];
}

SLONG cCoeffLookup::LookupQ28(GAIN gain, UBYTE polarityA, UBYTE polarityB) const
{
    const SLONG value = LookupScaled(mQ28Table, mQ28TableSize, gain, mQ28MaximumGain, mQ28Span);
    return polarityA != polarityB ? -value : value;
}

SLONG cCoeffLookup::LookupQ27(GAIN gain, UBYTE polarityA, UBYTE polarityB) const
{
    const SLONG value = LookupScaled(mQ27Table, mQ27TableSize, gain, mQ27MaximumGain, mQ27Span);
    return polarityA != polarityB ? -value : value;
}

SLONG cCoeffLookup::Lookup24Bit(GAIN gain, UBYTE polarityA, UBYTE polarityB) const
{
    SLONG value = 0;
    if (gain != kGainOff && m24BitTableSize != 0 && mMinimumGain != 0)
    {
        const SLONG index = (static_cast<SLONG>(m24BitTableSize) * gain) / mMinimumGain;
        if (index < 1)
            value = kFullScale24; // everything above -0.1 dB, boosts included, is unity
        else if (index >= m24BitTableSize)
            value = m24BitTable[m24BitTableSize - 1];
        else
            value = m24BitTable[index];
    }
    return polarityA != polarityB ? -value : value;
}

SLONG cCoeffLookup::GetCoeffQ28(GAIN gain, UBYTE polarityA, UBYTE polarityB)
{
    return Instance().LookupQ28(gain, polarityA, polarityB);
}

SLONG cCoeffLookup::GetCoeffQ27(GAIN gain, UBYTE polarityA, UBYTE polarityB)
{
    return Instance().LookupQ27(gain, polarityA, polarityB);
}

SLONG cCoeffLookup::GetCoeff24Bit(GAIN gain, UBYTE polarityA, UBYTE polarityB)
{
    return Instance().Lookup24Bit(gain, polarityA, polarityB);
}
