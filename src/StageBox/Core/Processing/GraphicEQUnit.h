#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cGraphicEQDriver;
class cNonVolatileStorageManager;

// How the 28 bells of a graphic EQ are shaped and corrected for each other.
enum eGEQType : UBYTE
{
    GEQ_CONSTANT_Q = 0,
    GEQ_PROPORTIONAL_Q = 1,
    GEQ_PLEX_Q = 2,
    GEQ_HYBRID = 3,
};

enum eGEQBellType : UBYTE
{
    GEQ_BELL_CONSTANT_Q = 0,
    GEQ_BELL_PROPORTIONAL_Q = 1,
    GEQ_BELL_WIDE = 2,
};

// The 28-band graphic EQ of one mix channel (or one side of a stereo mix). A fader move is
// corrected for the overlap of neighbouring bells on the next tick, and every band whose
// corrected gain changed is designed, stored, written and reported. Band words that arrive
// ready-made (a recall, the left unit's bands for a right unit) are stored and written as
// they are.
class cGraphicEQUnit : public cProcessingStore<cAudioObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 60;
    static constexpr int BANDS = 28;
    static constexpr int WORDS = 5;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0x3726;
    static constexpr UWORD END_GUARD = 0xB142;
    static constexpr UWORD FADER_0DB = 0x8000;
    // A band record: the fader, then the words b0, b1, b2, -a1, -a2.
    static constexpr UWORD BAND_RECORD_SIZE = 2 + 4 * WORDS;
    // Bypass, type, then the 28 band records.
    static constexpr UWORD BLOCK_SIZE = 2 + BANDS * BAND_RECORD_SIZE;
    // Version, the 28 band records, bypass, type.
    static constexpr UWORD STATUS_SIZE = 1 + BANDS * BAND_RECORD_SIZE + 2;
    // The band number, then its words.
    static constexpr UWORD BAND_WORDS_SIZE = 1 + 4 * WORDS;
    // Ticks the EQ path stays silent after a type change, so the switch of bell shapes is not heard.
    static constexpr UBYTE TYPE_CHANGE_MUTE_TICKS = 9;

    enum : UWORD
    {
        P_BYPASS = PARAMETER_BASE,
        P_BLOCK = PARAMETER_BASE + 1,
        P_TYPE = PARAMETER_BASE + 2,
        P_BAND_WORDS = PARAMETER_BASE + 3,
        // Fader and words of band b at P_FIRST_BAND + b.
        P_FIRST_BAND = PARAMETER_BASE + 4,
        // Fader of band b at P_FIRST_FADER + b.
        P_FIRST_FADER = PARAMETER_BASE + 32,
    };

    cGraphicEQUnit(cGraphicEQDriver* driver, const char* name, cNonVolatileStorageManager* storage,
                   bool forceDefaults);
    ~cGraphicEQUnit() override;

    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Faders at 0 dB, flat bands, not bypassed; the full reset also makes the type constant-Q.
    void ResetToDefaults(bool keepType);
    void LoadDefaults() { ResetToDefaults(false); }
    // take: keeps faders, words, bypass and type aside; otherwise puts them back and reports
    // the block, without writing the hardware.
    void Snapshot(bool take);

    // Bell of gain dB for band, of the given shape: b0, b1, b2 and -a2 (a1 equals b1).
    static void Bell(double gain, int band, eGEQBellType type, double& b0, double& b1, double& b2, double& minusA2);
    // The same with the band's current shape.
    void Bell(double gain, int band, double& b0, double& b1, double& b2, double& minusA2) const;
    // The five words of that bell, as stored and sent: b0, b1, b2, -a1, -a2.
    static void BandWords(double gain, int band, eGEQBellType type, ULONG words[WORDS]);
    // The words of a flat band (constant-Q at 0 dB), the defaults of every band.
    static const ULONG* FlatWords(int band);

    // The band-words message's payload: the band number, then its five words.
    static void PutBandWords(cJXNetMessage& message, int band, const ULONG words[WORDS]);
    // Takes the five words at offset into words; true when any differed.
    static bool TakeWords(ULONG words[WORDS], const cJXNetMessage& message, UWORD offset);

    static float ConstQApproxBellError(int distance, float gain);
    static float ApproxTotalBandError(int band, int neighbours, int bands, const float* gains,
                                      const UBYTE* bellTypes);
    // Corrects the faders for the bells' overlap into the corrected gains; a band whose gain
    // is not the one last applied becomes dirty.
    void ModifyGainsForCombinationalGainReduction();

    UWORD GetFader(int band) const { return mFaders[band]; }
    ULONG GetWord(int band, int index) const { return mWords[band * WORDS + index]; }
    UBYTE GetBypass() const { return *mBypass; }
    UBYTE GetType() const { return *mType; }
    float GetCorrectedGain(int band) const { return mCorrectedGains[band]; }
    UBYTE GetBellType(int band) const { return mBellTypes[band]; }
    bool IsDirty(int band) const { return mDirty[band] != 0; }
    bool IsTypeChangeMuted() const { return mTypeChangeMuted; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { ResetToDefaults(true); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    struct sSnapshot
    {
        UWORD mFaders[BANDS];
        ULONG mWords[BANDS * WORDS];
        UBYTE mBypass;
        UBYTE mType;
    };

    void WriteBand(int band);
    void ApplyBypassGains();
    void StartTypeChangeMute();
    // The words of the band record at offset; true when fader or words differed.
    bool StoreBand(int band, const cJXNetMessage& message, UWORD offset, bool* wordsChanged = nullptr);
    void PutBand(cJXNetMessage& message, UWORD offset, int band) const;
    void PutBlock(cJXNetMessage& message) const;
    void InformBlock();
    void InformBandWords(int band);
    void InformBand(UWORD method, int band);
    void SetBandFaderAndCoeffAndInform(int band, const cJXNetMessage& message);
    void LoadBlock(const cJXNetMessage& message);
    void StoreType(UBYTE type);
    // The words in place no longer follow from the corrected gains (they were loaded, or
    // came ready-made), so the next correction pass rewrites the band.
    void ForgetAppliedGain(int band);
    void ForgetAppliedGains();

    cGraphicEQDriver* mDriver;
    cNonVolatileBlock mBlock;
    ULONG* mWords;
    UWORD* mFaders;
    UBYTE* mBypass;
    UBYTE* mType;

    float mCorrectedGains[BANDS] = {};
    float mAppliedGains[BANDS] = {};
    UBYTE mBellTypes[BANDS] = {};
    UBYTE mDirty[BANDS] = {};
    bool mFadersChanged = false;
    bool mTypeChangeMuted = false;
    UBYTE mTypeChangeMuteTicks = 0;
    sSnapshot mSnapshot = {};
};
