#include "Common/MIDI/MIDIMatch/SortedUWORDTable.h"

#include "JXNet/Core/LogFunctions.h"

namespace
{
// Long enough for the largest last index, so no lookup reads past it.
const UWORD kEmptyTable[256] = {};
} // namespace

cSortedUWORDTable::cSortedUWORDTable() : mTable(kEmptyTable), mLastIndex(0)
{
}

void cSortedUWORDTable::Init(const UWORD* table, UBYTE lastIndex)
{
    if (!table)
    {
        LogError(JX_HERE, "Sorted table without entries");
        Init(lastIndex);
        return;
    }
    mTable = table;
    mLastIndex = lastIndex;
}

void cSortedUWORDTable::Init(UBYTE lastIndex)
{
    mTable = kEmptyTable;
    mLastIndex = lastIndex;
}

UBYTE cSortedUWORDTable::FindIndex(UWORD value) const
{
    if (mLastIndex == 0 || value >= mTable[mLastIndex])
        return mLastIndex;
    // Binary search for the first entry not below the value.
    int low = 0;
    int high = mLastIndex;
    while (low < high)
    {
        int middle = (low + high) / 2;
        if (mTable[middle] < value)
            low = middle + 1;
        else
            high = middle;
    }
    return static_cast<UBYTE>(low);
}
