// The compressor's status for scenes, its recall, and what it tells subscribers.
#include "StageBox/Core/Processing/Compressor.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/CompressorDriver.h"

namespace
{
constexpr UWORD kStatusLength = 101;
constexpr UWORD kBandsOffsetV1 = 23;
constexpr UWORD kBandsOffsetV2 = 37;
constexpr UWORD kBandsOffsetV4 = 42;

// Values of the fields a model does not use.
constexpr UWORD kRestingHold = 31374;
constexpr UWORD kRestingAmplifier76Attack = 47661;
constexpr UWORD kRestingAmplifier76Release = 33951;
constexpr UWORD kRestingDynaCompRelease = 27996;
} // namespace

struct cCompressor::sStatus
{
    ULONG mModel;
    UBYTE mParallelOn;
    SWORD mDry;
    SWORD mWet;
    UBYTE mWetOn;
    SWORD mThreshold;
    UWORD mAttack;
    UWORD mRelease;
    UWORD mRatio;
    SWORD mMakeup;
    UBYTE mKnee;
    UBYTE mAttackState;
    UBYTE mRecoveryState;
    UBYTE mBurnState;
    UBYTE mTransientState;
    SWORD mDepth;
    UWORD mHold;
    UBYTE mAmplifier76Ratio;
    UWORD mAmplifier76Attack;
    UWORD mAmplifier76Release;
    UBYTE mAmplifier76AB;
    SWORD mInGain;
    SWORD mOutGain;
    UBYTE mDetector;
    SWORD mDynaCompInGain;
    UWORD mDynaCompRelease;
    // Where the band records start, and whether their type bytes count.
    UWORD mBandsOffset;
    bool mBandTypesFixed;
    UBYTE mBypass;

    void RestDynaComp()
    {
        mDynaCompRelease = kRestingDynaCompRelease;
        mDynaCompInGain = 0;
        mDetector = 0;
    }
    void RestGains()
    {
        mInGain = 0;
        mOutGain = 0;
    }
    void RestAmplifier76()
    {
        mAmplifier76Ratio = 0;
        mAmplifier76Attack = kRestingAmplifier76Attack;
        mAmplifier76Release = kRestingAmplifier76Release;
        mAmplifier76AB = 0;
    }
    void RestHoldAndDepth()
    {
        mHold = kRestingHold;
        mDepth = 0;
    }
    void RestOpto()
    {
        mAttackState = 0;
        mRecoveryState = 0;
        mBurnState = 0;
        mTransientState = 0;
    }
    void RestManual()
    {
        RestDynaComp();
        RestGains();
        RestAmplifier76();
        RestHoldAndDepth();
        RestOpto();
    }
};

bool cCompressor::ReadStatus(const cJXNetMessage& message, sStatus& s) const
{
    const UBYTE version = message.GetUBYTE(0);
    s.mBandsOffset = version == 1 ? kBandsOffsetV1 : version == 2 ? kBandsOffsetV2 : kBandsOffsetV4;
    const UWORD length = static_cast<UWORD>(s.mBandsOffset + SIDE_CHAIN_BANDS * BAND_RECORD_SIZE + 1);
    if (!HasPayload(JX_HERE, mObjectName, message, length))
        return false;
    s.mBandTypesFixed = version < 4;
    s.mModel = message.GetUBYTE(1);
    s.mParallelOn = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(2)));
    s.mDry = message.GetSWORD(3);
    s.mWet = message.GetSWORD(5);
    s.mWetOn = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(7)));
    s.mThreshold = message.GetSWORD(8);
    s.mAttack = message.GetUWORD(10);
    s.mRelease = message.GetUWORD(12);
    s.mRatio = message.GetUWORD(14);
    s.mMakeup = message.GetSWORD(16);
    s.mKnee = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(18)));
    s.mAttackState = message.GetUBYTE(19);
    s.mRecoveryState = message.GetUBYTE(20);
    s.mBurnState = message.GetUBYTE(21);
    s.mTransientState = message.GetUBYTE(22);
    s.RestHoldAndDepth();
    s.RestAmplifier76();
    s.RestGains();
    s.RestDynaComp();
    if (version >= 2)
    {
        s.mDepth = message.GetSWORD(23);
        s.mHold = message.GetUWORD(25);
        s.mAmplifier76Ratio = message.GetUBYTE(27);
        s.mAmplifier76Attack = message.GetUWORD(28);
        s.mAmplifier76Release = message.GetUWORD(30);
        s.mAmplifier76AB = message.GetUBYTE(32);
        s.mInGain = message.GetSWORD(33);
        s.mOutGain = message.GetSWORD(35);
    }
    if (version >= 3)
    {
        s.mDetector = message.GetUBYTE(37) != 0 ? 1 : 0;
        s.mDynaCompInGain = message.GetSWORD(38);
        s.mDynaCompRelease = message.GetUWORD(40);
    }
    s.mBypass = message.GetUBYTE(static_cast<UWORD>(s.mBandsOffset + SIDE_CHAIN_BANDS * BAND_RECORD_SIZE));
    if (s.mBypass == 0 && s.mModel == AMPLIFIER76)
        s.mBypass = 1;
    return true;
}

void cCompressor::CleanStatus(sStatus& s)
{
    switch (s.mModel)
    {
    case MANUAL_PEAK:
    case MANUAL_RMS: s.RestManual(); break;
    case OPTO:
        s.RestDynaComp();
        s.RestGains();
        s.RestAmplifier76();
        s.RestHoldAndDepth();
        s.mAttack = 21823;
        s.mRelease = 33954;
        break;
    case MODEL_16T:
        s.mAttack = static_cast<UWORD>(TimeToUWORD(0.0015));
        s.mRelease = static_cast<UWORD>(TimeToUWORD(0.13));
        s.RestManual();
        break;
    case MODEL_16VU:
        s.mAttack = static_cast<UWORD>(TimeToUWORD(0.0005));
        s.mRelease = static_cast<UWORD>(TimeToUWORD(0.08));
        s.RestManual();
        s.mKnee = 0;
        break;
    case DUCKER:
        s.RestDynaComp();
        s.RestGains();
        s.RestAmplifier76();
        s.RestOpto();
        s.mKnee = 0;
        s.mMakeup = 0;
        break;
    case AMPLIFIER76:
        s.RestDynaComp();
        s.RestHoldAndDepth();
        s.RestOpto();
        s.mKnee = 0;
        s.mMakeup = 0;
        s.mRatio = 20;
        s.mAttack = 17471;
        s.mRelease = 31374;
        s.mThreshold = -1536;
        break;
    case DYNACOMP:
        s.RestGains();
        s.RestAmplifier76();
        s.RestHoldAndDepth();
        s.RestOpto();
        s.mKnee = 0;
        break;
    case LEVELAMP:
        s.RestManual();
        s.mKnee = 0;
        s.mRatio = 30;
        s.mAttack = 21823;
        s.mRelease = 33954;
        break;
    default: LogError(JX_HERE, "Unhandled Type: %d", static_cast<int>(s.mModel)); break;
    }
    s.mMakeup = ClampMakeup(s.mMakeup, s.mModel);
    if (s.mRatio > 40)
        s.mRatio = 20;
}

void cCompressor::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version < 1 || version > STATUS_VERSION)
    {
        LogError(JX_HERE, "Mismatched version numbers: %d", version);
        return;
    }
    sStatus s;
    if (!ReadStatus(message, s))
        return;
    CleanStatus(s);

    if (s.mParallelOn != *mParallelPathOn || s.mDry != *mParallelDryLevel || s.mWet != *mParallelWetLevel ||
        s.mWetOn != *mParallelWetOn)
    {
        *mParallelPathOn = s.mParallelOn;
        *mParallelDryLevel = s.mDry;
        *mParallelWetLevel = s.mWet;
        *mParallelWetOn = s.mWetOn;
        SendParallelPath();
        for (UWORD method : {M_COMPRESSOR_PARALLEL_PATH, M_COMPRESSOR_PARALLEL_DRY_LEVEL,
                             M_COMPRESSOR_PARALLEL_WET_LEVEL, M_COMPRESSOR_PARALLEL_WET_ON})
            InformParameter(method);
    }

    const ULONG oldModel = *mCompressType;
    const bool mainEqual =
        s.mModel == *mCompressType && s.mRatio == *mRatio && s.mAttack == *mAttack && s.mRelease == *mRelease &&
        s.mAttackState == *mAttackState && s.mRecoveryState == *mRecoveryState && s.mBurnState == *mBurnState &&
        s.mTransientState == *mTransientState && s.mMakeup == *mMakeupGain && s.mDepth == *mDepth &&
        s.mHold == *mHold && s.mAmplifier76Ratio == *mAmplifier76RatioState &&
        s.mAmplifier76Attack == *mAmplifier76Attack && s.mAmplifier76Release == *mAmplifier76Release &&
        s.mAmplifier76AB == *mAmplifier76ABState && s.mInGain == *mInGain && s.mOutGain == *mOutGain &&
        s.mDetector == *mDynaCompDetector && s.mDynaCompInGain == *mDynaCompInGain &&
        s.mDynaCompRelease == *mDynaCompRelease;
    if (mainEqual)
        InformParameter(M_COMPRESSOR_MAKEUP_GAIN_RANGE);
    else
    {
        *mCompressType = s.mModel;
        *mRatio = s.mRatio;
        *mAttack = s.mAttack;
        *mRelease = s.mRelease;
        *mAttackState = s.mAttackState;
        *mRecoveryState = s.mRecoveryState;
        *mBurnState = s.mBurnState;
        *mTransientState = s.mTransientState;
        *mMakeupGain = s.mMakeup;
        *mDepth = s.mDepth;
        *mHold = s.mHold;
        *mAmplifier76RatioState = s.mAmplifier76Ratio;
        *mAmplifier76Attack = s.mAmplifier76Attack;
        *mAmplifier76Release = s.mAmplifier76Release;
        *mAmplifier76ABState = s.mAmplifier76AB;
        *mInGain = s.mInGain;
        *mOutGain = s.mOutGain;
        *mDynaCompDetector = s.mDetector;
        *mDynaCompInGain = s.mDynaCompInGain;
        *mDynaCompRelease = s.mDynaCompRelease;
        // The LevelAmp settings are not in the status: they stay as they are, so a recall
        // does not drop a LevelAmp to its lowest gain.
        SendRatio();
        SetAutoAttackReleaseHoldAndDelay();
        SendInGain();
        SendMakeupGain();
        cJXNetMessage& model = StartInform(M_COMPRESSOR_TYPE, 2);
        model.SetUBYTE(static_cast<UBYTE>(*mCompressType), 0);
        model.SetUBYTE(1, 1);
        SendInform();
        for (UWORD method : {M_COMPRESSOR_RATIO, M_COMPRESSOR_RELEASE, M_COMPRESSOR_ATTACK,
                             M_COMPRESSOR_ATTACK_STATE, M_COMPRESSOR_RECOVERY_STATE, M_COMPRESSOR_BURN_STATE,
                             M_COMPRESSOR_TRANSIENT_STATE, M_COMPRESSOR_DEPTH, M_COMPRESSOR_HOLD,
                             M_COMPRESSOR_MAKEUP_GAIN_RANGE, M_COMPRESSOR_MAKEUP_GAIN})
            InformParameter(method);
        for (UWORD method = M_COMPRESSOR_AMPLIFIER76_RATIO_STATE; method <= M_COMPRESSOR_LEVELAMP_GAIN; ++method)
            InformParameter(method);
    }

    // Leaving the Amplifier76 brings the stored threshold back into force.
    if (s.mThreshold != *mThreshold || (oldModel == AMPLIFIER76 && s.mModel != AMPLIFIER76))
    {
        *mThreshold = s.mThreshold;
        SendThreshold();
        InformParameter(M_COMPRESSOR_THRESHOLD);
    }
    if (s.mKnee != *mKnee)
    {
        *mKnee = s.mKnee;
        if (mDriver != nullptr)
            mDriver->WriteKnee(*mKnee != 0);
        InformParameter(M_COMPRESSOR_KNEE);
    }

    bool bandChanged = false;
    for (UBYTE b = 0; b < SIDE_CHAIN_BANDS; ++b)
    {
        bool coefficientsChanged = false;
        bandChanged |= StoreBand(b, message, static_cast<UWORD>(s.mBandsOffset + BAND_RECORD_SIZE * b),
                                 s.mBandTypesFixed, &coefficientsChanged);
        if (coefficientsChanged)
            WriteSideChainBand(b);
    }
    if (s.mBypass != *mSideChainBypass || bandChanged)
    {
        *mSideChainBypass = s.mBypass;
        for (UWORD method : {M_COMPRESSOR_SIDE_CHAIN_BAND_PASS, M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ,
                             M_COMPRESSOR_SIDE_CHAIN_BYPASS, M_COMPRESSOR_SIDE_CHAIN_ALL_SET})
            InformParameter(method);
    }
    MarkChanged();
}

void cCompressor::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(kStatusLength);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(static_cast<UBYTE>(*mCompressType), 1);
    status.SetUBYTE(BoolToUBYTE(*mParallelPathOn != 0), 2);
    status.SetSWORD(*mParallelDryLevel, 3);
    status.SetSWORD(*mParallelWetLevel, 5);
    status.SetUBYTE(BoolToUBYTE(*mParallelWetOn != 0), 7);
    status.SetSWORD(*mThreshold, 8);
    status.SetUWORD(*mAttack, 10);
    status.SetUWORD(*mRelease, 12);
    status.SetUWORD(*mRatio, 14);
    status.SetSWORD(*mMakeupGain, 16);
    status.SetUBYTE(BoolToUBYTE(*mKnee != 0), 18);
    status.SetUBYTE(*mAttackState, 19);
    status.SetUBYTE(*mRecoveryState, 20);
    status.SetUBYTE(*mBurnState, 21);
    status.SetUBYTE(*mTransientState, 22);
    status.SetSWORD(*mDepth, 23);
    status.SetUWORD(*mHold, 25);
    status.SetUBYTE(*mAmplifier76RatioState, 27);
    status.SetUWORD(*mAmplifier76Attack, 28);
    status.SetUWORD(*mAmplifier76Release, 30);
    status.SetUBYTE(*mAmplifier76ABState, 32);
    status.SetSWORD(*mInGain, 33);
    status.SetSWORD(*mOutGain, 35);
    status.SetUBYTE(BoolToUBYTE(*mDynaCompDetector != 0), 37);
    status.SetSWORD(*mDynaCompInGain, 38);
    status.SetUWORD(*mDynaCompRelease, 40);
    for (UBYTE b = 0; b < SIDE_CHAIN_BANDS; ++b)
        PutBand(status, static_cast<UWORD>(kBandsOffsetV4 + BAND_RECORD_SIZE * b), b);
    status.SetUBYTE(*mSideChainBypass, kStatusLength - 1);
}

bool cCompressor::PutParameter(cJXNetMessage& m, UWORD method) const
{
    auto byte = [&m](UBYTE value) {
        m.SetLength(1);
        m.SetUBYTE(value, 0);
    };
    auto word = [&m](UWORD value) {
        m.SetLength(2);
        m.SetUWORD(value, 0);
    };
    auto flag = [&byte](UBYTE value) { byte(BoolToUBYTE(value != 0)); };
    auto gain = [&word](SWORD value) { word(SWORDToUWORD(value)); };
    switch (method)
    {
    case M_COMPRESSOR_THRESHOLD: gain(*mThreshold); return true;
    case M_COMPRESSOR_KNEE: flag(*mKnee); return true;
    case M_COMPRESSOR_RATIO: word(*mRatio); return true;
    case M_COMPRESSOR_ATTACK: word(*mAttack); return true;
    case M_COMPRESSOR_RELEASE: word(*mRelease); return true;
    case M_COMPRESSOR_MAKEUP_GAIN_RANGE:
        m.SetLength(5);
        m.SetUWORD(SWORDToUWORD(MakeupLowerBound(*mCompressType)), 0);
        m.SetUWORD(SWORDToUWORD(MAKEUP_MAXIMUM), 2);
        m.SetUBYTE(0, 4);
        return true;
    case M_COMPRESSOR_MAKEUP_GAIN: gain(*mMakeupGain); return true;
    case M_COMPRESSOR_PARALLEL_PATH: flag(*mParallelPathOn); return true;
    case M_COMPRESSOR_TYPE: byte(static_cast<UBYTE>(*mCompressType)); return true;
    case M_COMPRESSOR_ATTACK_STATE: byte(*mAttackState); return true;
    case M_COMPRESSOR_RECOVERY_STATE: byte(*mRecoveryState); return true;
    case M_COMPRESSOR_BURN_STATE: byte(*mBurnState); return true;
    case M_COMPRESSOR_TRANSIENT_STATE: byte(*mTransientState); return true;
    case M_COMPRESSOR_DEPTH: gain(*mDepth); return true;
    case M_COMPRESSOR_HOLD: word(*mHold); return true;
    case M_COMPRESSOR_AMPLIFIER76_RATIO_STATE: byte(*mAmplifier76RatioState); return true;
    case M_COMPRESSOR_AMPLIFIER76_ATTACK: word(*mAmplifier76Attack); return true;
    case M_COMPRESSOR_AMPLIFIER76_RELEASE: word(*mAmplifier76Release); return true;
    case M_COMPRESSOR_AMPLIFIER76_AB_STATE: byte(*mAmplifier76ABState); return true;
    case M_COMPRESSOR_IN_GAIN: gain(*mInGain); return true;
    case M_COMPRESSOR_OUT_GAIN: gain(*mOutGain); return true;
    case M_COMPRESSOR_DYNACOMP_DETECTOR: flag(*mDynaCompDetector); return true;
    case M_COMPRESSOR_DYNACOMP_IN_GAIN: gain(*mDynaCompInGain); return true;
    case M_COMPRESSOR_DYNACOMP_RELEASE: word(*mDynaCompRelease); return true;
    case M_COMPRESSOR_LEVELAMP_R37: word(*mLevelAmpR37); return true;
    case M_COMPRESSOR_LEVELAMP_LIMIT: byte(*mLevelAmpLimit); return true;
    case M_COMPRESSOR_LEVELAMP_PEAK: word(*mLevelAmpPeak); return true;
    case M_COMPRESSOR_LEVELAMP_GAIN: word(*mLevelAmpGain); return true;
    case M_COMPRESSOR_PARALLEL_DRY_LEVEL: gain(*mParallelDryLevel); return true;
    case M_COMPRESSOR_PARALLEL_WET_LEVEL: gain(*mParallelWetLevel); return true;
    case M_COMPRESSOR_PARALLEL_WET_ON: flag(*mParallelWetOn); return true;
    case M_COMPRESSOR_SIDE_CHAIN_BYPASS: byte(*mSideChainBypass); return true;
    case M_COMPRESSOR_SIDE_CHAIN_ALL_SET:
    {
        m.SetLength(ALL_SET_LENGTH);
        for (UBYTE b = 0; b < SIDE_CHAIN_BANDS; ++b)
            PutBand(m, static_cast<UWORD>(BAND_RECORD_SIZE * b), b);
        const UWORD end = SIDE_CHAIN_BANDS * BAND_RECORD_SIZE;
        m.SetUBYTE(*mSideChainBypass, end);
        m.SetUBYTE(*mBandPassOn, end + 1);
        m.SetUWORD(*mBandPassFrequency, end + 2);
        return true;
    }
    case M_COMPRESSOR_SIDE_CHAIN_BAND_PASS: byte(*mBandPassOn); return true;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ: word(*mBandPassFrequency); return true;
    default: return false;
    }
}

void cCompressor::InformParameter(UWORD method)
{
    if (PutParameter(StartInform(method, 0), method))
        SendInform();
}

void cCompressor::InformAll()
{
    static const UWORD kOrder[] = {
        M_COMPRESSOR_TYPE, M_COMPRESSOR_THRESHOLD, M_COMPRESSOR_KNEE, M_COMPRESSOR_RATIO, M_COMPRESSOR_ATTACK,
        M_COMPRESSOR_RELEASE, M_COMPRESSOR_ATTACK_STATE, M_COMPRESSOR_RECOVERY_STATE, M_COMPRESSOR_BURN_STATE,
        M_COMPRESSOR_TRANSIENT_STATE, M_COMPRESSOR_DEPTH, M_COMPRESSOR_HOLD, M_COMPRESSOR_MAKEUP_GAIN_RANGE,
        M_COMPRESSOR_MAKEUP_GAIN};
    for (UWORD method : kOrder)
        InformParameter(method);
    for (UWORD method = M_COMPRESSOR_AMPLIFIER76_RATIO_STATE; method <= M_COMPRESSOR_LEVELAMP_GAIN; ++method)
        InformParameter(method);
    for (UWORD method : {M_COMPRESSOR_PARALLEL_PATH, M_COMPRESSOR_PARALLEL_DRY_LEVEL,
                         M_COMPRESSOR_PARALLEL_WET_LEVEL, M_COMPRESSOR_PARALLEL_WET_ON,
                         M_COMPRESSOR_SIDE_CHAIN_BAND_PASS, M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ,
                         M_COMPRESSOR_SIDE_CHAIN_BYPASS, M_COMPRESSOR_SIDE_CHAIN_ALL_SET})
        InformParameter(method);
}

void cCompressor::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == M_COMPRESSOR_SIDE_CHAIN_BAND_SET)
    {
        LogError(JX_HERE, "M_COMPRESSOR_SIDE_CHAIN_BAND_SET - Cannot by read");
        return;
    }
    if (!PutParameter(StartReply(connectionId, handle, destinationMethod, 0), sourceMethod))
    {
        LogError(JX_HERE, "UpdateNewObject method undefined");
        return;
    }
    Send(mReplyMessage);
}
