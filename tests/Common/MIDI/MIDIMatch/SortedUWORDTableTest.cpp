#include "Common/MIDI/MIDIMatch/SortedUWORDTable.h"

#include <gtest/gtest.h>

TEST(SortedUWORDTable, FindsTheFirstEntryNotBelowTheValue)
{
    static const UWORD table[] = {0, 10, 20, 30};
    cSortedUWORDTable sorted;
    sorted.Init(table, 3);
    struct sCase
    {
        UWORD mValue;
        UBYTE mIndex;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}, {10, 1}, {11, 2}, {20, 2}, {25, 3}, {30, 3}, {99, 3}, {0xFFFF, 3}};
    for (const sCase& c : cases)
        EXPECT_EQ(c.mIndex, sorted.FindIndex(c.mValue)) << c.mValue;

    cSortedUWORDTable copy = sorted;
    EXPECT_EQ(2, copy.FindIndex(15));
}

TEST(SortedUWORDTable, LastIndexZeroAndTheBuiltInTable)
{
    static const UWORD table[] = {50};
    cSortedUWORDTable sorted;
    sorted.Init(table, 0);
    EXPECT_EQ(0, sorted.FindIndex(0));
    EXPECT_EQ(0, sorted.FindIndex(60000));

    // The built-in table reaches every last index a UBYTE can name.
    sorted.Init(255);
    EXPECT_EQ(255, sorted.FindIndex(0));
    EXPECT_EQ(255, sorted.GetLastIndex());
    cSortedUWORDTable empty;
    EXPECT_EQ(0, empty.FindIndex(1234));
}
