#pragma once

#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/BandRecord.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cCompressorDriver;
class cNonVolatileStorageManager;

// A channel's compressor: nine models chosen by one parameter, each taking its own subset of
// the 36 parameters, and a two-band side-chain filter whose coefficients the intermediate
// computes. Values live in parameter memory; the model programs turn them into the
// compressor block's registers through the driver.
class cCompressor : public cProcessingStore<cAudioObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 36;
    static constexpr UBYTE STATUS_VERSION = 4;
    static constexpr UWORD START_GUARD = 0x5638;
    static constexpr UWORD END_GUARD = 0x3289;

    enum eCompressType : ULONG
    {
        MANUAL_PEAK = 0,
        MANUAL_RMS = 1,
        OPTO = 2,
        MODEL_16T = 3,
        MODEL_16VU = 4,
        DUCKER = 5,
        AMPLIFIER76 = 6,
        DYNACOMP = 7,
        LEVELAMP = 8,
        MODELS = 9,
    };

    enum : UWORD
    {
        M_COMPRESSOR_THRESHOLD = PARAMETER_BASE,
        M_COMPRESSOR_KNEE,
        M_COMPRESSOR_RATIO,
        M_COMPRESSOR_ATTACK,
        M_COMPRESSOR_RELEASE,
        M_COMPRESSOR_MAKEUP_GAIN_RANGE,
        M_COMPRESSOR_MAKEUP_GAIN,
        M_COMPRESSOR_PARALLEL_PATH,
        M_COMPRESSOR_TYPE,
        M_COMPRESSOR_ATTACK_STATE,
        M_COMPRESSOR_RECOVERY_STATE,
        M_COMPRESSOR_BURN_STATE,
        M_COMPRESSOR_TRANSIENT_STATE,
        M_COMPRESSOR_DEPTH,
        M_COMPRESSOR_HOLD,
        M_COMPRESSOR_AMPLIFIER76_RATIO_STATE,
        M_COMPRESSOR_AMPLIFIER76_ATTACK,
        M_COMPRESSOR_AMPLIFIER76_RELEASE,
        M_COMPRESSOR_AMPLIFIER76_AB_STATE,
        M_COMPRESSOR_IN_GAIN,
        M_COMPRESSOR_OUT_GAIN,
        M_COMPRESSOR_DYNACOMP_DETECTOR,
        M_COMPRESSOR_DYNACOMP_IN_GAIN,
        M_COMPRESSOR_DYNACOMP_RELEASE,
        M_COMPRESSOR_LEVELAMP_R37,
        M_COMPRESSOR_LEVELAMP_LIMIT,
        M_COMPRESSOR_LEVELAMP_PEAK,
        M_COMPRESSOR_LEVELAMP_GAIN,
        M_COMPRESSOR_PARALLEL_DRY_LEVEL,
        M_COMPRESSOR_PARALLEL_WET_LEVEL,
        M_COMPRESSOR_PARALLEL_WET_ON,
        M_COMPRESSOR_SIDE_CHAIN_BYPASS,
        M_COMPRESSOR_SIDE_CHAIN_ALL_SET,
        M_COMPRESSOR_SIDE_CHAIN_BAND_SET,
        M_COMPRESSOR_SIDE_CHAIN_BAND_PASS,
        M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ,
    };

    // The side-chain band record: five coefficients (b0, b1, b2, a1, a2), then the band's
    // settings.
    static constexpr UBYTE SIDE_CHAIN_BANDS = 2;
    static constexpr int COEFFICIENTS = sBandRecord::COEFFICIENTS;
    static constexpr UWORD BAND_RECORD_SIZE = sBandRecord::SIZE;
    enum : UWORD
    {
        RECORD_GAIN = sBandRecord::GAIN,
        RECORD_FREQUENCY = sBandRecord::FREQUENCY,
        RECORD_Q = sBandRecord::WIDTH,
        RECORD_TYPE = sBandRecord::TYPE,
        RECORD_AUX = sBandRecord::FLAG,
        RECORD_BAND_BYPASS = sBandRecord::BYPASS,
    };
    // Method 4128: both records, bypass, band-pass on and band-pass frequency.
    static constexpr UWORD ALL_SET_LENGTH = 62;
    static constexpr UWORD ALL_SET_READ_LENGTH = 59;
    static constexpr UWORD BAND_SET_LENGTH = 1 + BAND_RECORD_SIZE;

    static constexpr SWORD MAKEUP_MAXIMUM = 4608; // +18 dB
    static constexpr UBYTE BAND_LOW_PASS = 3;
    static constexpr UBYTE BAND_HIGH_PASS = 4;

    cCompressor(const char* name, cCompressorDriver* driver, cNonVolatileStorageManager* storage,
                bool forceDefaults);
    ~cCompressor() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void LoadDefaults();
    void LoadDefaultsByCurrentType();
    void SendAll();

    // Whether a parameter's value is one byte (otherwise a word, or a record).
    static bool IsByteParameter(UWORD method);
    // The coefficients of a side-chain band that passes unchanged, centred at hertz.
    static void FlatSideChainBand(double hertz, double c[COEFFICIENTS]);
    // The make-up gain range of a model, 1/256 dB.
    static SWORD MakeupLowerBound(ULONG model);
    static SWORD ClampMakeup(SWORD gain, ULONG model);

    ULONG GetCompressType() const { return *mCompressType; }
    SWORD GetThreshold() const { return *mThreshold; }
    UWORD GetRatio() const { return *mRatio; }
    UWORD GetAttack() const { return *mAttack; }
    UWORD GetRelease() const { return *mRelease; }
    SWORD GetMakeupGain() const { return *mMakeupGain; }
    bool GetKnee() const { return *mKnee != 0; }
    SWORD GetDepth() const { return *mDepth; }
    UWORD GetHold() const { return *mHold; }
    UWORD GetAmplifier76Attack() const { return *mAmplifier76Attack; }
    SWORD GetOutGain() const { return *mOutGain; }
    UWORD GetDynaCompRelease() const { return *mDynaCompRelease; }
    UWORD GetLevelAmpR37() const { return *mLevelAmpR37; }
    UBYTE GetLevelAmpLimit() const { return *mLevelAmpLimit; }
    UWORD GetLevelAmpPeak() const { return *mLevelAmpPeak; }
    UWORD GetLevelAmpGain() const { return *mLevelAmpGain; }
    UBYTE GetSideChainBypass() const { return *mSideChainBypass; }
    UBYTE GetBandType(UBYTE band) const { return mBandType[band]; }
    UWORD GetBandFrequency(UBYTE band) const { return mBandFrequency[band]; }
    SLONG GetBandCoefficient(UBYTE band, int index) const { return mCoefficients[band * COEFFICIENTS + index]; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaultsByCurrentType(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    // The values a status carries, read and cleaned before any is taken.
    struct sStatus;

    // Send operations and model programs: the stored values to the registers.
    void SendThreshold();
    void SendRatio();
    void SendMakeupGain();
    void SendInGain();
    void SendParallelPath();
    void SendAttackState();
    void SendRecoveryState();
    void SendAmplifier76Attack();
    void SendAmplifier76Release();
    void SendAmplifier76RatioSettingsAndAttackRelease();
    void SendLevelAmpSettings();
    SLONG SetReleaseTimeCoeffByType();
    void SetAutoAttackReleaseHoldAndDelay();
    void WriteSideChainBand(UBYTE band);
    // False, with the error line, while the stored model is none of the nine.
    bool ModelInRange() const;

    void SetCompressType(cJXNetMessage& message);
    void MakeupGainMessage(cJXNetMessage& message);
    void LoadSideChainDefaults();
    void SetFullDefaultValues();

    // Whether the stored model takes a message of the models in the mask; a model out of
    // range is reported.
    bool ModelTakes(unsigned mask) const;
    // Refuses a table index beyond its table: reported, and the stored value told again.
    bool IndexInTable(const cJXNetMessage& message, UWORD index, int entries, UWORD stored);

    sBandRecord Band(UBYTE band) const;
    // Stores band b from the record at offset; true when anything of it changed. keepType:
    // the record's type byte is ignored and the band keeps its fixed type.
    bool StoreBand(UBYTE band, const cJXNetMessage& message, UWORD offset, bool keepType,
                   bool* coefficientsChanged = nullptr);
    void PutBand(cJXNetMessage& message, UWORD offset, UBYTE band) const;
    void StoreSideChainBypass(UBYTE bypass);

    // A parameter's stored value as inform messages and sync-up replies carry it; false for
    // a parameter that cannot be read.
    bool PutParameter(cJXNetMessage& message, UWORD method) const;
    void InformParameter(UWORD method);
    void InformAll();

    bool ReadStatus(const cJXNetMessage& message, sStatus& status) const;
    static void CleanStatus(sStatus& status);

    cCompressorDriver* mDriver;

    cNonVolatileBlock mBlock;
    UBYTE* mParallelPathOn;
    SWORD* mThreshold;
    UWORD* mRelease;
    UWORD* mAttack;
    UWORD* mRatio;
    SWORD* mMakeupGain;
    UBYTE* mKnee;
    ULONG* mCompressType;
    SWORD* mParallelDryLevel;
    SWORD* mParallelWetLevel;
    UBYTE* mParallelWetOn;
    UBYTE* mAttackState;
    UBYTE* mRecoveryState;
    UBYTE* mBurnState;
    UBYTE* mTransientState;
    SWORD* mDepth;
    UWORD* mHold;
    UBYTE* mAmplifier76RatioState;
    UWORD* mAmplifier76Attack;
    UWORD* mAmplifier76Release;
    UBYTE* mAmplifier76ABState;
    SWORD* mInGain;
    SWORD* mOutGain;
    UBYTE* mDynaCompDetector;
    SWORD* mDynaCompInGain;
    UWORD* mDynaCompRelease;
    UWORD* mLevelAmpR37;
    UBYTE* mLevelAmpLimit;
    UWORD* mLevelAmpPeak;
    UWORD* mLevelAmpGain;
    SLONG* mCoefficients;
    SWORD* mBandGain;
    UWORD* mBandFrequency;
    UWORD* mBandQ;
    UBYTE* mBandType;
    UBYTE* mBandAux;
    UBYTE* mBandBypass;
    UBYTE* mSideChainBypass;
    UBYTE* mBandPassOn;
    UWORD* mBandPassFrequency;
};
