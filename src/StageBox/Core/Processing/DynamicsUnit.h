#pragma once

#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/DynamicsProgramDefines.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

class cChannelMapper;
class cFPGADynProc;
class cNonVolatileStorageManager;

// One insertable dynamics unit: a multiband compressor and a four-band dynamic EQ in one slot
// of the FPGA dynamics processor. It keeps its 60 parameter points in the parameter memory,
// keeps them consistent, copies them to its stereo partner while it is the pair's master and
// turns every changed point into the words of its slot.
class cDynamicsUnit : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 126;
    static constexpr int POINTS = BRENIX_NUMBER_OF_PARAM_POINTS;
    static constexpr int BANDS = 4;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD STATUS_SIZE = 140;
    static constexpr UWORD SIDE_CHAIN_SIZE = 18;
    static constexpr UWORD START_GUARD = 0x2387;
    static constexpr UWORD END_GUARD = 0x7325;
    static constexpr UWORD UNIT_WORDS = 256;
    // 1.0 as a Q28 word.
    static constexpr ULONG UNITY = 0x10000000;

    enum : UWORD
    {
        M_STATUS = 4096,
        M_TYPE = 4097,
        M_SIDE_CHAIN = 4098,
        M_CONTROL = 4099,
        M_RESET = 4100,
        M_REFRESH = 4101,
        M_FIRST_POINT = 4102,
        M_FIRST_RANGE = 4162,
        M_LAST = 4221,
    };

    // Word offsets in the unit's slot.
    enum : UWORD
    {
        W_MBC_DETECTOR_D = 0,
        W_MBC_DETECTOR_C = 4,
        W_MBC_DETECTOR_A = 8,
        W_MBC_DETECTOR_B = 12,
        W_MBC_THRESHOLD = 16,
        W_KNEE_1 = 20,
        W_KNEE_2 = 24,
        W_KNEE_3 = 28,
        W_MBC_RATIO = 32,
        W_MBC_E = 36,
        W_MBC_G = 40,
        W_MBC_H = 44,
        W_MBC_F = 48,
        W_MBC_PROCESSED = 52,
        W_MBC_UNPROCESSED = 56,
        W_DYNEQ_P = 60,
        W_DYNEQ_Q = 64,
        W_DYNEQ_R = 68,
        W_DYNEQ_S = 72,
        W_DYNEQ_THRESHOLD = 76,
        W_DYNEQ_DEPTH_ABOVE = 80,
        W_DYNEQ_DEPTH_BELOW = 84,
        W_DYNEQ_T = 88,
        W_DYNEQ_U = 92,
        W_DYNEQ_PROCESSED = 96,
        W_DYNEQ_BYPASS = 100,
        W_CROSSOVERS = 104,
        W_ALL_MBC_OUT = 164,
        W_DYNEQ_FILTERS = 165,
        W_TRIM = 185,
        W_BYPASS = 186,
        W_PROCESS = 187,
        W_STEREO_LINK = 188,
        W_MBC_KEY_SELECT = 189,
        W_DYNEQ_KEY_SELECT = 193,
        W_MBC_KEY_FILTERS = 197,
        W_DYNEQ_KEY_FILTERS = 227,
    };

    // Ticks of the low-band mute: the crossovers are rewritten after the first count, the
    // band gains come back after the second.
    static constexpr UBYTE CROSSOVER_DEFER_TICKS = 8;
    static constexpr UBYTE LOW_BAND_MUTE_TICKS = 18;

    cDynamicsUnit(const char* name, UBYTE index, cFPGADynProc* dynProc, cChannelMapper* channelMapper,
                  cNonVolatileStorageManager* storage);
    ~cDynamicsUnit() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetPairedUnit(cDynamicsUnit* partner);
    void SetStereoLinked(bool linked);
    void RefreshSideChainSource();
    void FlushChangedParams();
    void SetSceneSafe(bool safe) { mSceneSafe = safe; }

    UBYTE GetIndex() const { return mIndex; }
    ULONG GetType() const { return *mType; }
    UWORD GetPoint(int point) const { return mPoints[point]; }
    bool IsFirstOfPair() const { return mIsFirstOfPair; }
    bool IsStereoLinked() const { return mStereoLinked; }
    bool IsLinkMaster() const { return mIsLinkMaster; }
    bool IsLinkSlave() const { return mIsLinkSlave; }
    bool IsSceneSafe() const { return mSceneSafe; }
    bool IsLowBandMuted() const { return mLowBandMute; }
    bool IsCrossoverDeferred() const { return mDeferredCrossover; }
    bool AreAllMBCBandsOut() const { return mAllMBCBandsOut; }
    bool IsPointChanged(int point) const { return mChangedPoints[point]; }
    UBYTE GetMBCKeySelf(int band) const { return mMBCKeySelf[band]; }
    UBYTE GetDynEQKeySelf(int band) const { return mDynEQKeySelf[band]; }
    ULONG GetKeySourceStripType() const { return *mKeySourceStripType; }
    UBYTE GetKeySourceNumber() const { return *mKeySourceNumber; }

    // The words of the coefficient helpers, as written before the FPGA layer masks them.
    static ULONG GainCodeToCoeff(UWORD code);
    static ULONG ThresholdCoeff(UWORD code);
    static ULONG TimeConstantCoeff(UWORD code);
    static ULONG ReleaseRateCoeff(UWORD code);
    static ULONG RatioCoeff(int index);
    // A filter coefficient as a biquad word: truncated Q28 plus 8.
    static ULONG BiquadWord(double coefficient);

private:
    void BuildStatus(cJXNetMessage& status) const;
    void SetStatus(const cJXNetMessage& message, UWORD connectionId, UWORD handle);
    void ResetToDefaults();
    void SetVexorType(ULONG type);
    void TakeSideChain(const cJXNetMessage& message);
    void PointMessage(cJXNetMessage& message);
    bool ValidateParamPoint(int point);
    bool ValidateCrossovers(int point);
    // Stores a crossover frequency, flags the point and, for a neighbour, sends it at once.
    void MoveCrossover(int point, double hertz, bool send);
    double Frequency(int point) const;
    bool IsThreeBand() const { return *mType == DYNAMICS_TYPE_MULTIBAND_THREE; }

    void InformAll();
    void InformPoint(int point);
    void InformType();
    void InformSideChain();
    void SendRefreshNotice();
    void PutSideChain(cJXNetMessage& message, UWORD offset) const;
    cJXNetMessage& StartInform(UWORD method, UWORD length);
    // Partner side of a link: takes a value from the master.
    void TakeTypeFromMaster(ULONG type);
    void TakePointFromMaster(int point, UWORD value);
    void TakeSideChainFromMaster(const cDynamicsUnit& master);
    bool HasExternalKey(bool& stereo, UBYTE& kind, UBYTE& channel) const;

    // Coefficient writers of the slot.
    void FlushParamToDriver(int point);
    void Write(UWORD offset, ULONG value);
    void WriteBiquad(UWORD offset, double b0, double b1, double b2, double a1, double a2);
    void WriteUnityBiquad(UWORD offset);
    void SetTrim();
    void SetThreshold(int point);
    void MultiBCompSetRatio(int band);
    void MultiBCompSetBandGains();
    void MuteLowBands();
    void MultiBCompSetKnee();
    void MultiBCompSetAttackReleaseType(int band);
    void CrossoverChanged();
    void WriteBiquadCoeffs();
    void WriteKeyFilters();
    void DynEQSetCutBoostAndEQ(int band);
    void DynEQAllPass(int band, double& b0, double& b1, double& b2, double& a1, double& a2) const;
    void RefreshDynEQSideChainFilter(int band);
    void DynEQSetBandIn();
    void ApplyBypass();
    void WriteStereoLink();
    void WriteKeySelects();

    UBYTE mIndex;
    UWORD mBase;
    cFPGADynProc* mDynProc;
    cChannelMapper* mChannelMapper;
    cDynamicsUnit* mPartner = nullptr;

    cNonVolatileBlock mBlock;
    UBYTE* mVersion;
    ULONG* mType;
    UBYTE* mMBCKeySelf;
    UBYTE* mDynEQKeySelf;
    UBYTE* mMBCKeyWide;
    UBYTE* mDynEQKeyWide;
    ULONG* mKeySourceStripType;
    UBYTE* mKeySourceNumber;
    UWORD* mPoints;

    bool mIsFirstOfPair;
    bool mStereoLinked = false;
    bool mIsLinkMaster = false;
    bool mIsLinkSlave = false;
    bool mChangedPoints[POINTS] = {};
    bool mTypeChanged = false;
    bool mAllMBCBandsOut = false;
    bool mLowBandMute = false;
    bool mDeferredCrossover = false;
    UBYTE mMuteTicks = 0;
    UBYTE mCrossoverTicks = 0;
    bool mSkipFirstSlopeChange = true;
    bool mSceneSafe = false;
    bool mTracking = false;
    bool mChangedSinceTracking = false;

    cJXNetMessage mOutgoing;
};
