#pragma once

#include "JXNet/Core/JXTypes.h"

// Linear meter level to GAIN (1/256 dB) lookup: 16384 signed entries, entry 0 is off.
constexpr ULONG METER_TABLE_ENTRIES = 16384;
constexpr SWORD METER_TABLE_OFF = static_cast<SWORD>(0x8001);

// Fills table[0 .. METER_TABLE_ENTRIES - 1].
void FillMeterTable(SWORD* table);

// A linear value (already shifted down to 15 bits) as GAIN: 0 dB from 32768 upward.
UWORD MeterValueToGain(const SWORD* table, ULONG value);

// The process-wide table, published by its owner; null while no engine is built.
const SWORD* GetMeterTable();

// Owns the table for the engine's lifetime and publishes it while alive.
class cMeterTable
{
public:
    cMeterTable();
    ~cMeterTable();
    cMeterTable(const cMeterTable&) = delete;
    cMeterTable& operator=(const cMeterTable&) = delete;

    const SWORD* Get() const { return mTable; }

private:
    SWORD* mTable;
};
