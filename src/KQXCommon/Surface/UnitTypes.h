#pragma once

// The models of rack and surface; 4 to 6 and 12 to 14 are the compact units with one
// option-card port.
enum eUnitType : int
{
    UNIT_TYPE_UNKNOWN = 0,
    UNIT_TYPE_VN32 = 1,
    UNIT_TYPE_VN48 = 2,
    UNIT_TYPE_VN64 = 3,
    UNIT_TYPE_KVN32 = 4,
    UNIT_TYPE_KVN48 = 5,
    UNIT_TYPE_KVN64 = 6,
    UNIT_TYPE_VN0 = 7,
    UNIT_TYPE_UNKNOWN_COREBOX = 8,
    UNIT_TYPE_Q2400 = 9,
    UNIT_TYPE_Q3600 = 10,
    UNIT_TYPE_Q4800 = 11,
    UNIT_TYPE_K1200 = 12,
    UNIT_TYPE_K1600 = 13,
    UNIT_TYPE_K2000 = 14,
    UNIT_TYPE_UNKNOWN_SURFACE = 15,
};

// The display name of a unit type; "Unknown" for a value outside the table.
const char* UnitTypeName(int unitType);

inline bool IsCompactCorebox(int unitType)
{
    return unitType >= UNIT_TYPE_KVN32 && unitType <= UNIT_TYPE_KVN64;
}

inline bool IsCompactSurface(int unitType)
{
    return unitType >= UNIT_TYPE_K1200 && unitType <= UNIT_TYPE_K2000;
}
