#pragma once

#include "JXNet/Core/JXTypes.h"

// Lookup in a table of 16-bit values sorted ascending. The table is not owned.
class cSortedUWORDTable
{
public:
    cSortedUWORDTable();

    void Init(const UWORD* table, UBYTE lastIndex);
    // A table of zeros as long as any last index allows.
    void Init(UBYTE lastIndex);

    // The smallest index whose entry is at least the value; the last index when the
    // value is at or above the last entry, or when the last index is 0.
    UBYTE FindIndex(UWORD value) const;

    UBYTE GetLastIndex() const { return mLastIndex; }
    // The entry at an index, which is clamped to the last index.
    UWORD GetEntry(UBYTE index) const { return mTable[index > mLastIndex ? mLastIndex : index]; }

private:
    const UWORD* mTable;
    UBYTE mLastIndex;
};
