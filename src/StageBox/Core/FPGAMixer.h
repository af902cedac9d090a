#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Mixing/MixType.h"

#include <cstdint>

class cFPGAMixProc;
class cUSBDriverFDSP;
struct sMixerConfigurationSettings;

// Builds and loads the FPGA mixer program for the current mixer configuration and owns the
// layout of its coefficient memory: mixes sit in rows of six lanes, one instruction stream
// computing the six at once.
class cFPGAMixer
{
public:
    static constexpr UBYTE ROWS = 64;
    static constexpr UBYTE LANES = 6;
    static constexpr UBYTE MIX_CHANNELS = 64;
    static constexpr UWORD INPUTS = 128;
    static constexpr UBYTE FX_RETURNS = 32;
    static constexpr UBYTE LISTEN_SLOTS = 4;
    static constexpr UBYTE LISTEN_SOURCES = 4;
    static constexpr UBYTE LISTEN_SOURCE_DEFAULT = 3;
    static constexpr UWORD PROGRAM_WORDS = 1024;
    static constexpr UBYTE LANE_SHIFT = 3;
    static constexpr ULONG LISTEN_SOURCE_ON = 0x7FFFFFC;

    // Sample memory.
    static constexpr UBYTE INPUT_SAMPLES = 0;
    static constexpr UBYTE LISTEN_SOURCE_0_SAMPLES = 128;
    static constexpr UBYTE FX_RETURN_SAMPLES = 132;
    static constexpr UBYTE LISTEN_SOURCE_3_SAMPLES = 164;
    static constexpr UBYTE MIX_SAMPLES = 168;
    static constexpr UBYTE LISTEN_SOURCE_1_SAMPLES = 232;
    static constexpr UBYTE LISTEN_SOURCE_2_SAMPLES = 236;

    // Opcodes as the program uses them.
    static constexpr UBYTE OPCODE_FILL = 0;
    static constexpr UBYTE OPCODE_ADD = 1;
    static constexpr UBYTE OPCODE_OPEN = 2;
    static constexpr UBYTE OPCODE_CLOSE = 3;
    static constexpr UBYTE OPCODE_OUTPUT = 4;

    explicit cFPGAMixer(cUSBDriverFDSP* driver);
    ~cFPGAMixer();
    cFPGAMixer(const cFPGAMixer&) = delete;
    cFPGAMixer& operator=(const cFPGAMixer&) = delete;

    void SetFPGAMixProc(cFPGAMixProc* mixProc) { mMixProc = mixProc; }
    cFPGAMixProc* GetFPGAMixProc() const { return mMixProc; }
    cUSBDriverFDSP* GetDriver() const { return mDriver; }

    // Lays out, clears every coefficient, generates and loads the program for the rack's
    // current mixer configuration.
    void BuildFPGAMixConfig();
    void BuildFPGAMixConfig(const sMixerConfigurationSettings& configuration);

    void SetInputToMixCoefficient(UBYTE input, UBYTE mix, ULONG coefficient, ULONG kind);
    void SetFXReturnToMixCoefficient(UBYTE fxReturn, UBYTE mix, ULONG coefficient);
    void SetMixToMixCoefficient(UBYTE source, UBYTE destination, ULONG coefficient, ULONG kind);
    void SetListenSource(UBYTE slot, UBYTE source);
    void SetListenSourceDefault(UBYTE slot);
    void ClearListenSlot(UBYTE slot);

    static ULONG GetMixDelay(ULONG type);
    static ULONG GetMixDelayCompensation(ULONG sourceType, ULONG destinationType);
    // One program word from its fields.
    static uint64_t MakeInstruction(UBYTE opcode, UWORD repeat, UBYTE sample, ULONG delay, ULONG coefficientWord);

    // The layout and program, for the drivers and for inspection.
    UBYTE GetNumberOfRows() const { return mRowCursor; }
    UBYTE GetNumberOfMixChannels() const { return mMixChannels; }
    eMixType GetLaneType(UBYTE row, UBYTE lane) const;
    // Row and lane of a mix number; false when that mix is not laid out.
    bool GetMixPosition(UBYTE mix, UBYTE* row, UBYTE* lane) const;
    const uint64_t* GetProgram() const { return mProgram; }
    UWORD GetProgramWordCount() const { return mProgramWords; }
    ULONG GetFXReturnCoefficientBase() const { return mFXReturnCoefficientBase; }
    ULONG GetMixCoefficientBase() const { return mMixCoefficientBase; }
    ULONG GetListenCoefficientBase() const { return mListenCoefficientBase; }
    // The coefficient word of listen source (slot, source).
    ULONG GetListenWord(UBYTE slot, UBYTE source) const;

private:
    void Layout(const sMixerConfigurationSettings& configuration);
    // Places one lane; false when the layout is full.
    bool PlaceLane(eMixType type);
    void PlaceLanes(eMixType type, UBYTE count);
    void PlaceStereoPairs(eMixType left, eMixType right, UBYTE count);
    void BreakRow();
    UBYTE CountLaidLanes(ULONG firstType, ULONG lastType) const;
    void DeriveBases();
    void ClearAllCoefficients();
    void GenerateProgram();
    void Emit(uint64_t word);
    void WriteCoefficient(ULONG word, UBYTE lane, ULONG value);

    cUSBDriverFDSP* mDriver;
    cFPGAMixProc* mMixProc = nullptr;

    eMixType mLanes[ROWS][LANES];
    UBYTE mRowCursor = 0;
    UBYTE mLaneCursor = 0;
    UBYTE mMixChannels = 0;
    UBYTE mMixRow[MIX_CHANNELS] = {};
    UBYTE mMixLane[MIX_CHANNELS] = {};
    bool mLayoutFull = false;

    ULONG mInputCoefficientBase = 0;
    ULONG mFXReturnCoefficientBase = 0;
    ULONG mMixCoefficientBase = 0;
    ULONG mListenCoefficientBase = 0;

    uint64_t mProgram[PROGRAM_WORDS] = {};
    UWORD mProgramWords = 0;
    bool mProgramFull = false;
};
