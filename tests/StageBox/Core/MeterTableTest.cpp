#include "StageBox/Core/MeterTable.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace
{
std::vector<SWORD> BuildTable()
{
    std::vector<SWORD> table(METER_TABLE_ENTRIES);
    FillMeterTable(table.data());
    return table;
}
} // namespace

TEST(MeterTable, KnownEntries)
{
    const std::vector<SWORD> table = BuildTable();
    EXPECT_EQ(static_cast<UWORD>(table[0]), 0x8001);
    EXPECT_EQ(table[1], -21551);
    EXPECT_EQ(table[8192], -1531);
    EXPECT_EQ(table[16383], 14);
}

TEST(MeterTable, EverySegmentFollowsTwentyLogTen)
{
    // Each segment boundary must stay close to the curve it approximates; a wrong
    // coefficient or a segment chosen one entry off shows as a jump here.
    const std::vector<SWORD> table = BuildTable();
    for (ULONG i : {1u, 6u, 7u, 62u, 63u, 510u, 511u, 4094u, 4095u, 10000u, 16383u})
    {
        const double expected = 20.0 * std::log10(static_cast<double>(i) / 16384.0) * 256.0;
        EXPECT_NEAR(table[i], expected, 260.0) << "entry " << i;
    }
    for (ULONG i = 2; i < METER_TABLE_ENTRIES; ++i)
        ASSERT_GE(table[i] + 64, table[i - 1]) << "entry " << i;
}

TEST(MeterTable, MeterValueToGain)
{
    const std::vector<SWORD> table = BuildTable();
    EXPECT_EQ(MeterValueToGain(table.data(), 0), 0x8001);
    EXPECT_EQ(MeterValueToGain(table.data(), 32767), static_cast<UWORD>(table[16383]));
    EXPECT_EQ(MeterValueToGain(table.data(), 32768), 0);
    // Raw 24-bit values shifted by 6: 2^21 reads 0 dB, just below reads the last entry.
    EXPECT_EQ(MeterValueToGain(table.data(), (1u << 21) >> 6), 0);
    EXPECT_EQ(MeterValueToGain(table.data(), ((1u << 21) - 64) >> 6), static_cast<UWORD>(table[16383]));
}

TEST(MeterTable, OwnerPublishesWhileAlive)
{
    EXPECT_EQ(GetMeterTable(), nullptr);
    {
        cMeterTable owner;
        EXPECT_EQ(GetMeterTable(), owner.Get());
        EXPECT_EQ(owner.Get()[8192], -1531);
    }
    EXPECT_EQ(GetMeterTable(), nullptr);
}
