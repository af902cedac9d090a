#pragma once

#include "JXNet/Core/JXTypes.h"

#include <vector>

// A registered pattern: one entry per nibble, high nibble of each byte first. The low
// byte of an entry is the nibble value, a high byte of 1 makes it a wildcard.
struct sMIDIMatchByteListIdentifier
{
    enum : UWORD { WILDCARD_FLAG = 0x0100, NIBBLE_MASK = 0x000F };
    enum : UBYTE { ANY_BYTE = 0xFF };

    int mIdentifier = 0;
    std::vector<UWORD> mNibbles;

    static bool IsWildcard(UWORD entry) { return (entry >> 8) == 1; }
    static UBYTE NibbleValue(UWORD entry) { return static_cast<UBYTE>(entry & 0xFF); }

    // The pattern of a byte list; the byte 0xFF stands for any byte.
    static sMIDIMatchByteListIdentifier FromBytes(int identifier, const std::vector<UBYTE>& bytes);
};
