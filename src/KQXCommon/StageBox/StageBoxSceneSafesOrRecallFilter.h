#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>

// One flag byte per safe-able item of the rack, in record order: 128 inputs, the mixer
// configuration, 64 mixes, 16 FX units, 16 FX sends, 32 FX returns, 32 DCAs and the globals.
class cStageBoxSceneSafesOrRecallFilter
{
public:
    static constexpr size_t INPUT_RECORD_SIZE = 496;
    static constexpr size_t MIXER_CONFIGURATION_SIZE = 11;
    static constexpr size_t MIX_RECORD_SIZE = 429;
    static constexpr size_t FX_UNIT_RECORD_SIZE = 2;
    static constexpr size_t FX_SEND_RECORD_SIZE = 37;
    static constexpr size_t FX_RETURN_RECORD_SIZE = 486;
    static constexpr size_t DCA_RECORD_SIZE = 3;
    static constexpr size_t GLOBAL_RECORD_SIZE = 787;

    static constexpr size_t INPUTS_OFFSET = 0;
    static constexpr size_t MIXER_CONFIGURATION_OFFSET = INPUTS_OFFSET + 128 * INPUT_RECORD_SIZE;
    static constexpr size_t MIXES_OFFSET = MIXER_CONFIGURATION_OFFSET + MIXER_CONFIGURATION_SIZE;
    static constexpr size_t FX_UNITS_OFFSET = MIXES_OFFSET + 64 * MIX_RECORD_SIZE;
    static constexpr size_t FX_SENDS_OFFSET = FX_UNITS_OFFSET + 16 * FX_UNIT_RECORD_SIZE;
    static constexpr size_t FX_RETURNS_OFFSET = FX_SENDS_OFFSET + 16 * FX_SEND_RECORD_SIZE;
    static constexpr size_t DCAS_OFFSET = FX_RETURNS_OFFSET + 32 * FX_RETURN_RECORD_SIZE;
    static constexpr size_t GLOBAL_OFFSET = DCAS_OFFSET + 32 * DCA_RECORD_SIZE;
    static constexpr size_t SIZE = GLOBAL_OFFSET + GLOBAL_RECORD_SIZE;

    cStageBoxSceneSafesOrRecallFilter();

    void Clear();
    // Every flag set in either block ends up set here.
    void Merge(const cStageBoxSceneSafesOrRecallFilter& other);

    UBYTE* GetData() { return mFlags; }
    const UBYTE* GetData() const { return mFlags; }
    UBYTE* GetGlobalRecord() { return mFlags + GLOBAL_OFFSET; }

private:
    UBYTE mFlags[SIZE];
};

static_assert(cStageBoxSceneSafesOrRecallFilter::SIZE == 108014, "scene safes block size");
