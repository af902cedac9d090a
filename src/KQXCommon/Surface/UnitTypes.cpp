#include "KQXCommon/Surface/UnitTypes.h"

const char* UnitTypeName(int unitType)
{
    static const char* const kNames[] = {"Unknown", "VN32",  "VN48",  "VN64",  "KVN32", "KVN48",
                                         "KVN64",   "VN0",   "Unknown Corebox",  "Q2400", "Q3600",
                                         "Q4800",   "K1200", "K1600", "K2000", "Unknown Surface"};
    if (unitType < 0 || unitType >= static_cast<int>(sizeof kNames / sizeof kNames[0]))
        return "Unknown";
    return kNames[unitType];
}
