#include "StageBox/Core/MeterTable.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace
{
std::atomic<const SWORD*> gMeterTable{nullptr};

struct sQuartic
{
    ULONG mLast; // last entry this segment covers
    long double mK4, mK3, mK2, mK1, mK0;
};

// Piecewise fit of 20 log10(x) x 256; the constants are the single-precision values the
// hardware meters were calibrated with.
const sQuartic kSegments[] = {
    {6, -2.6289199325066035e17L, 355136014647296.0L, 183865098240.0L, 50089532.0L, 24000.865234375L},
    {62, -64182619734016.0L, 693625094144.0L, 2872892160.0L, 6261191.5L, 19377.044921875L},
    {510, -15669583872.0L, 1354736384.0L, 44888940.0L, 782648.9375L, 14753.2236328125L},
    {4094, -3825582.25L, 2645969.5L, 701389.6875L, 97831.1171875L, 10129.40234375L},
};

SWORD Truncate(long double value)
{
    return static_cast<SWORD>(static_cast<SLONG>(std::trunc(value)));
}
} // namespace

void FillMeterTable(SWORD* table)
{
    table[0] = METER_TABLE_OFF;
    for (ULONG i = 1; i < METER_TABLE_ENTRIES; ++i)
    {
        const long double x = static_cast<long double>(i) / METER_TABLE_ENTRIES;
        const sQuartic* segment = nullptr;
        for (const sQuartic& s : kSegments)
            if (i <= s.mLast)
            {
                segment = &s;
                break;
            }
        if (segment != nullptr)
            table[i] = Truncate((((segment->mK4 * x + segment->mK3) * x - segment->mK2) * x + segment->mK1) * x
                                - segment->mK0);
        else
            table[i] = Truncate(((4465.51708984375L * x - 11887.314453125L) * x + 13108.21484375L) * x
                                - 5671.6298828125L);
    }
}

UWORD MeterValueToGain(const SWORD* table, ULONG value)
{
    if (value > 32767)
        return 0;
    return static_cast<UWORD>(table[value / 2]);
}

const SWORD* GetMeterTable()
{
    return gMeterTable.load();
}

cMeterTable::cMeterTable() : mTable(new SWORD[METER_TABLE_ENTRIES])
{
    // Every engine the process builds has the same table, and its extended-precision
    // arithmetic is slow: it is computed for the first and copied for the rest.
    static const std::vector<SWORD> computed = [] {
        std::vector<SWORD> table(METER_TABLE_ENTRIES);
        FillMeterTable(table.data());
        return table;
    }();
    std::copy(computed.begin(), computed.end(), mTable);
    gMeterTable.store(mTable);
}

cMeterTable::~cMeterTable()
{
    const SWORD* expected = mTable;
    gMeterTable.compare_exchange_strong(expected, nullptr);
    delete[] mTable;
}
