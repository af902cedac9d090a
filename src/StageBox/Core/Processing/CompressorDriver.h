#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/Compressor.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
struct sFPGACompressorMap;

// Owns a channel's cCompressor and turns its values into the compressor block's registers:
// 25 coefficient words, the Amplifier76 switch bit of the channel's switch word, and the two
// biquads of the side-chain filter. Without an audio processor every write is skipped.
class cCompressorDriver : public cProcessingDriver<cCompressor>
{
public:
    // Slots of the address table.
    enum eSlot
    {
        SLOT_DETECTOR_WORD_0 = 0,
        SLOT_DETECTOR_WORD_1 = 1,
        SLOT_DETECTOR_PAIR_FIRST = 2,
        SLOT_DETECTOR_PAIR_SECOND = 3,
        SLOT_THRESHOLD = 4,
        SLOT_HOLD = 5,
        SLOT_DEPTH = 6,
        SLOT_KNEE_0 = 7,
        SLOT_KNEE_1 = 8,
        SLOT_KNEE_2 = 9,
        SLOT_RATIO = 10,
        SLOT_RATIO_COMPANION = 11,
        SLOT_RELEASE_COEFF = 12,
        SLOT_BURN = 13,
        SLOT_TRANSIENT = 14,
        SLOT_ATTACK_COEFF = 15,
        SLOT_RELEASE_RATE = 16,
        SLOT_MAKEUP_1 = 17,
        SLOT_MAKEUP_2 = 18,
        SLOT_PARALLEL_WET = 19,
        SLOT_PARALLEL_DRY = 20,
        SLOT_IN_GAIN = 21,
        SLOT_AMPLIFIER76_A = 22,
        SLOT_AMPLIFIER76_B = 23,
        SLOT_AMPLIFIER76_SWITCH_BIT = 24,
        SLOT_AMPLIFIER76_C = 25,
        SLOTS = 26,
    };
    static constexpr SLONG UNITY = 0x10000000;
    // The companion word of every plain ratio.
    static constexpr SLONG RATIO_COMPANION = static_cast<SLONG>(0xF5A36C05);

    // addresses: the processor's compressor table of the channel (null: nothing written);
    // sideChainBase: the first of the side-chain filter's ten registers.
    cCompressorDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                      const sFPGACompressorMap* addresses, UWORD sideChainBase, UBYTE channel,
                      bool forceDefaults = false);

    cCompressor* GetCompressor() const { return Object(); }
    // The compressor's defaults; its scene-safe flag stays as it is.
    void Reset() { Object()->LoadDefaults(); }
    void SetSafe(UBYTE safe) { SetSceneSafe(safe); }

    UWORD GetAddress(eSlot slot) const { return mAddresses[slot]; }
    UWORD GetSideChainBase() const { return mSideChainBase; }

    void WriteDetectorWord0(SLONG value) { Write(SLOT_DETECTOR_WORD_0, value); }
    void WriteDetectorWord1(SLONG value) { Write(SLOT_DETECTOR_WORD_1, value); }
    void WriteDetectorPair(SLONG first, SLONG second);
    // threshold in 1/256 dB.
    void WriteThreshold(int threshold);
    void WriteHold(SLONG samples);
    void WriteDepth(int depth);
    void WriteKnee(bool on);
    // The ratio word and its companion of the model at the table index.
    void WriteRatio(UWORD index, ULONG model);
    void WriteLevelAmpCurve(int threshold, double ratio, SLONG companion);
    void WriteReleaseRate(SLONG value) { Write(SLOT_RELEASE_RATE, value); }
    void WriteReleaseCoeff(SLONG value) { Write(SLOT_RELEASE_COEFF, value); }
    void WriteBurn(SLONG value) { Write(SLOT_BURN, value); }
    void WriteTransient(SLONG value) { Write(SLOT_TRANSIENT, value); }
    void WriteAttackCoeff(SLONG value) { Write(SLOT_ATTACK_COEFF, value); }
    // Gains in 1/256 dB; 0x8001 is off.
    void WriteInGain(int gain);
    void WriteMakeupGains(int first, int second);
    void WriteParallelGains(int wet, int dry);
    void WriteAmplifier76Curve(double a, double b, int c, double d, int e);
    void SetAmplifier76Mode(bool on);
    // c0..c4 in the biquad functions' order: b0, b1, b2, a1, a2.
    void WriteSideChainBand(UBYTE band, SLONG c0, SLONG c1, SLONG c2, SLONG c3, SLONG c4);

    // Time codes to coefficient words (a code of 0 gives unity) and to samples at 96 kHz.
    static SLONG TimeToOnePoleCoeff(UWORD code);
    static SLONG TimeToReleaseRateCoeff(UWORD code);
    static SLONG TimeToSamples(UWORD code);
    // The threshold register's word of a level in 1/256 dB.
    static SLONG ThresholdWord(int threshold);
    // The ratio register's word of a ratio.
    static SLONG RatioWord(double ratio);

private:
    void Write(eSlot slot, SLONG value);

    cFPGAAudioProc* mFPGA;
    UWORD mAddresses[SLOTS] = {};
    UWORD mSideChainBase;
    UBYTE mChannel;
};
