#include "StageBox/Core/Processing/Compressor.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/CompressorDriver.h"
#include "StageBox/Core/Processing/CompressorTables.h"

#include <algorithm>
#include <initializer_list>

namespace
{
constexpr unsigned Models(std::initializer_list<int> models)
{
    unsigned mask = 0;
    for (int m : models)
        mask |= 1u << m;
    return mask;
}
constexpr double kSamplePeriod = 1.0 / 96000.0;
constexpr double kFlatQ = 2.41;

struct sTypeDefaults
{
    SWORD mThreshold;
    long mAttack;
    long mRelease;
    UWORD mRatio;
    UBYTE mKnee;
};
} // namespace

cCompressor::cCompressor(const char* name, cCompressorDriver* driver, cNonVolatileStorageManager* storage,
                         bool forceDefaults)
    : cProcessingStore<cAudioObject>(true, name, NUMBER_OF_PARAMETERS), mDriver(driver), mBlock(storage, name)
{
    mParallelPathOn = mBlock.Take<UBYTE>();
    mThreshold = mBlock.Take<SWORD>();
    mRelease = mBlock.Take<UWORD>();
    mAttack = mBlock.Take<UWORD>();
    mRatio = mBlock.Take<UWORD>();
    mMakeupGain = mBlock.Take<SWORD>();
    mKnee = mBlock.Take<UBYTE>();
    mCompressType = mBlock.Take<ULONG>();
    mParallelDryLevel = mBlock.Take<SWORD>();
    mParallelWetLevel = mBlock.Take<SWORD>();
    mParallelWetOn = mBlock.Take<UBYTE>();
    mAttackState = mBlock.Take<UBYTE>();
    mRecoveryState = mBlock.Take<UBYTE>();
    mBurnState = mBlock.Take<UBYTE>();
    mTransientState = mBlock.Take<UBYTE>();
    mDepth = mBlock.Take<SWORD>();
    mHold = mBlock.Take<UWORD>();
    mAmplifier76RatioState = mBlock.Take<UBYTE>();
    mAmplifier76Attack = mBlock.Take<UWORD>();
    mAmplifier76Release = mBlock.Take<UWORD>();
    mAmplifier76ABState = mBlock.Take<UBYTE>();
    mInGain = mBlock.Take<SWORD>();
    mOutGain = mBlock.Take<SWORD>();
    mDynaCompDetector = mBlock.Take<UBYTE>();
    mDynaCompInGain = mBlock.Take<SWORD>();
    mDynaCompRelease = mBlock.Take<UWORD>();
    mLevelAmpR37 = mBlock.Take<UWORD>();
    mLevelAmpLimit = mBlock.Take<UBYTE>();
    mLevelAmpPeak = mBlock.Take<UWORD>();
    mLevelAmpGain = mBlock.Take<UWORD>();
    mCoefficients = mBlock.Take<SLONG>(SIDE_CHAIN_BANDS * COEFFICIENTS);
    mBandGain = mBlock.Take<SWORD>(SIDE_CHAIN_BANDS);
    mBandFrequency = mBlock.Take<UWORD>(SIDE_CHAIN_BANDS);
    mBandQ = mBlock.Take<UWORD>(SIDE_CHAIN_BANDS);
    mBandType = mBlock.Take<UBYTE>(SIDE_CHAIN_BANDS);
    mBandAux = mBlock.Take<UBYTE>(SIDE_CHAIN_BANDS);
    mBandBypass = mBlock.Take<UBYTE>(SIDE_CHAIN_BANDS);
    mSideChainBypass = mBlock.Take<UBYTE>();
    mBandPassOn = mBlock.Take<UBYTE>();
    mBandPassFrequency = mBlock.Take<UWORD>();
    mBlock.Close();

    if (mBlock.Validate(START_GUARD, END_GUARD) && !forceDefaults)
        SendAll();
    else
    {
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
    mChanged = 0;
}

cCompressor::~cCompressor()
{
    UnregisterNetworkObject();
}

SWORD cCompressor::MakeupLowerBound(ULONG model)
{
    switch (model)
    {
    case OPTO:
    case MODEL_16T:
    case MODEL_16VU:
    case DYNACOMP:
    case LEVELAMP: return -MAKEUP_MAXIMUM;
    default: return 0;
    }
}

SWORD cCompressor::ClampMakeup(SWORD gain, ULONG model)
{
    if (model == DUCKER)
        return 0;
    return std::min<SWORD>(std::max<SWORD>(gain, MakeupLowerBound(model)), MAKEUP_MAXIMUM);
}

void cCompressor::LoadSideChainDefaults()
{
    *mSideChainBypass = 1;
    *mBandPassOn = 0;
    *mBandPassFrequency = 26007;
    const double hertz[SIDE_CHAIN_BANDS] = {50.0, 20000.0};
    const UWORD frequency[SIDE_CHAIN_BANDS] = {16791, 56622};
    const UBYTE type[SIDE_CHAIN_BANDS] = {BAND_HIGH_PASS, BAND_LOW_PASS};
    for (UBYTE b = 0; b < SIDE_CHAIN_BANDS; ++b)
    {
        mBandGain[b] = 0;
        mBandQ[b] = 2688;
        mBandAux[b] = 0;
        mBandBypass[b] = 0;
        mBandType[b] = type[b];
        mBandFrequency[b] = frequency[b];
        double c[COEFFICIENTS] = {};
        FlatSideChainBand(hertz[b], c);
        for (int i = 0; i < COEFFICIENTS; ++i)
            mCoefficients[b * COEFFICIENTS + i] = TruncateToSLONG(c[i] * 268435456.0);
    }
}

void cCompressor::FlatSideChainBand(double hertz, double c[COEFFICIENTS])
{
    const double gain = 0.0;
    const double scale = 1.0;
    CalculateProportionalQPeakingCoeffs(gain, hertz, kFlatQ, scale, kSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
}

void cCompressor::SetFullDefaultValues()
{
    *mThreshold = 0;
    *mAttack = 21823;
    *mRelease = 33954;
    *mRatio = 20;
    *mKnee = 0;
    *mMakeupGain = 0;
    *mParallelPathOn = 0;
    *mParallelWetOn = 0;
    *mParallelDryLevel = 0;
    *mParallelWetLevel = static_cast<SWORD>(0x8001);
    *mAttackState = 0;
    *mRecoveryState = 0;
    *mBurnState = 0;
    *mTransientState = 0;
    *mDepth = 0;
    *mHold = 31374;
    *mAmplifier76RatioState = 0;
    *mAmplifier76ABState = 0;
    *mAmplifier76Attack = 47661;
    *mAmplifier76Release = 33951;
    *mInGain = 0;
    *mOutGain = 0;
    *mDynaCompDetector = 0;
    *mDynaCompInGain = 0;
    *mDynaCompRelease = 27996;
    *mLevelAmpR37 = 0;
    *mLevelAmpLimit = 0;
    *mLevelAmpPeak = 0;
    *mLevelAmpGain = 0;
}

void cCompressor::LoadDefaults()
{
    MarkChanged();
    SetFullDefaultValues();
    *mCompressType = MANUAL_RMS;
    LoadSideChainDefaults();
    SendAll();
    InformAll();
}

void cCompressor::LoadDefaultsByCurrentType()
{
    const ULONG model = *mCompressType;
    if (model > LEVELAMP)
    {
        LogError(JX_HERE, "Unhandled Comp Type: %d", static_cast<int>(model));
        LoadDefaults();
        return;
    }
    static const sTypeDefaults kTypeDefaults[MODELS] = {
        {-1536, 17471, 31374, 20, 0},
        {-1536, 21823, 31374, 20, 0},
        {-3584, 21823, 33954, 30, 0},
        {-3456, TimeToUWORD(0.0015), TimeToUWORD(0.13), 20, 1},
        {-4416, TimeToUWORD(0.0005), TimeToUWORD(0.08), 24, 0},
        {-1792, 26674, 29399, 0, 0},
        {-1536, 17471, 31374, 20, 0},
        {0, 12634, 33954, 20, 0},
        {-3584, 21823, 33954, 30, 0},
    };
    MarkChanged();
    const UWORD levelAmp[4] = {*mLevelAmpR37, *mLevelAmpLimit, *mLevelAmpPeak, *mLevelAmpGain};
    SetFullDefaultValues();
    const sTypeDefaults& d = kTypeDefaults[model];
    *mThreshold = d.mThreshold;
    *mAttack = static_cast<UWORD>(d.mAttack);
    *mRelease = static_cast<UWORD>(d.mRelease);
    *mRatio = d.mRatio;
    *mKnee = d.mKnee;
    switch (model)
    {
    case OPTO:
        *mRecoveryState = 1;
        *mTransientState = 1;
        break;
    case DUCKER:
        *mDepth = 5120;
        *mHold = 31367;
        break;
    case AMPLIFIER76:
        *mAmplifier76RatioState = 1;
        *mAmplifier76Attack = 48238;
        *mAmplifier76Release = 33375;
        *mAmplifier76ABState = 1;
        break;
    case DYNACOMP:
        *mDynaCompInGain = -2560;
        *mDynaCompRelease = 32160;
        break;
    default: break;
    }
    // Only the LevelAmp's own defaults clear its settings.
    if (model != LEVELAMP)
    {
        *mLevelAmpR37 = levelAmp[0];
        *mLevelAmpLimit = static_cast<UBYTE>(levelAmp[1]);
        *mLevelAmpPeak = levelAmp[2];
        *mLevelAmpGain = levelAmp[3];
    }
    LoadSideChainDefaults();
    SendAll();
    InformAll();
}

void cCompressor::SendAll()
{
    SendParallelPath();
    SendMakeupGain();
    SendRatio();
    if (mDriver != nullptr)
        mDriver->WriteKnee(*mKnee != 0);
    SendThreshold();
    SetAutoAttackReleaseHoldAndDelay();
    SendInGain();
    WriteSideChainBand(0);
    WriteSideChainBand(1);
}

bool cCompressor::IsByteParameter(UWORD method)
{
    switch (method)
    {
    case M_COMPRESSOR_KNEE:
    case M_COMPRESSOR_PARALLEL_PATH:
    case M_COMPRESSOR_TYPE:
    case M_COMPRESSOR_ATTACK_STATE:
    case M_COMPRESSOR_RECOVERY_STATE:
    case M_COMPRESSOR_BURN_STATE:
    case M_COMPRESSOR_TRANSIENT_STATE:
    case M_COMPRESSOR_AMPLIFIER76_RATIO_STATE:
    case M_COMPRESSOR_AMPLIFIER76_AB_STATE:
    case M_COMPRESSOR_DYNACOMP_DETECTOR:
    case M_COMPRESSOR_LEVELAMP_LIMIT:
    case M_COMPRESSOR_PARALLEL_WET_ON:
    case M_COMPRESSOR_SIDE_CHAIN_BYPASS:
    case M_COMPRESSOR_SIDE_CHAIN_BAND_PASS: return true;
    default: return false;
    }
}

bool cCompressor::ModelTakes(unsigned mask) const
{
    if (!ModelInRange())
        return false;
    return (mask & (1u << *mCompressType)) != 0;
}

bool cCompressor::IndexInTable(const cJXNetMessage& message, UWORD index, int entries, UWORD stored)
{
    if (index < entries)
        return true;
    LogError(JX_HERE, "%s: method %d index out of range = %d", mObjectName, message.mMethod, index);
    // The sender's control goes back to the value in force.
    InformUWORD(message.mMethod, stored);
    return false;
}

void cCompressor::MakeupGainMessage(cJXNetMessage& message)
{
    MarkChanged();
    const SWORD received = UWORDToSWORD(message.GetUWORD(0));
    const SWORD clamped = ClampMakeup(received, *mCompressType);
    *mMakeupGain = clamped;
    if (clamped != received)
    {
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
        message.SetUWORD(SWORDToUWORD(clamped), 0);
    }
    PassOn(message);
    SendMakeupGain();
}

void cCompressor::SetCompressType(cJXNetMessage& message)
{
    const ULONG old = *mCompressType;
    MarkChanged();
    const ULONG model = message.GetUBYTE(0);
    *mCompressType = model;
    // The model message a recall tells carries a second byte: the partner follows quietly.
    const bool plain = message.mLength == 1;

    const SWORD makeup = ClampMakeup(*mMakeupGain, model);
    if (plain)
        InformParameter(M_COMPRESSOR_MAKEUP_GAIN_RANGE);
    if (makeup != *mMakeupGain)
    {
        *mMakeupGain = makeup;
        SendMakeupGain();
        if (plain)
            InformParameter(M_COMPRESSOR_MAKEUP_GAIN);
    }

    if (model >= MODEL_16VU && model <= LEVELAMP && *mKnee != 0)
    {
        *mKnee = 0;
        if (plain)
            InformUBYTE(M_COMPRESSOR_KNEE, 0);
        if (mDriver != nullptr)
            mDriver->WriteKnee(false);
    }

    SendRatio();
    SetAutoAttackReleaseHoldAndDelay();

    const bool amplifier76Again = old == AMPLIFIER76 && model == AMPLIFIER76;
    if (amplifier76Again)
        SendInGain();
    else
    {
        if (old == AMPLIFIER76)
            SendThreshold();
        if (model == AMPLIFIER76 || model == DYNACOMP)
            SendInGain();
        else if ((old == AMPLIFIER76 || old == DYNACOMP) && mDriver != nullptr)
            mDriver->WriteInGain(0);
    }

    if (old == AMPLIFIER76 || old == LEVELAMP || model == AMPLIFIER76 || model == LEVELAMP)
        SendMakeupGain();

    if (model == MODEL_16T || model == MODEL_16VU || model > LEVELAMP)
    {
        InformParameter(M_COMPRESSOR_ATTACK);
        InformParameter(M_COMPRESSOR_RELEASE);
    }
    PassOn(message);
}

void cCompressor::StoreSideChainBypass(UBYTE bypass)
{
    // The Amplifier76 has no side-chain filter in its path.
    *mSideChainBypass = (bypass == 0 && *mCompressType == AMPLIFIER76) ? 1 : bypass;
}

bool cCompressor::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < M_COMPRESSOR_THRESHOLD || method > M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ)
        return false;

    UWORD needed = IsByteParameter(method) ? 1 : 2;
    switch (method)
    {
    case M_COMPRESSOR_MAKEUP_GAIN_RANGE: needed = 0; break;
    case M_COMPRESSOR_SIDE_CHAIN_ALL_SET: needed = ALL_SET_READ_LENGTH; break;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_SET: needed = BAND_SET_LENGTH; break;
    default: break;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, needed))
        return true;

    const UBYTE byte = needed >= 1 ? message.GetUBYTE(0) : 0;
    const UWORD word = needed >= 2 ? message.GetUWORD(0) : 0;
    const SWORD gain = UWORDToSWORD(word);
    // Bool payloads: anything but 0 and 1 is reported and taken as true.
    auto flag = [byte]() { return BoolToUBYTE(UBYTEToBool(byte)); };

    switch (method)
    {
    case M_COMPRESSOR_MAKEUP_GAIN_RANGE:
        PassOn(message);
        return true;
    case M_COMPRESSOR_MAKEUP_GAIN:
        MakeupGainMessage(message);
        return true;
    case M_COMPRESSOR_TYPE:
        SetCompressType(message);
        return true;
    default: break;
    }

    // Model-specific parameters of a model not in force are dropped without a word.
    static const struct
    {
        UWORD mMethod;
        unsigned mModels;
    } kGated[] = {
        {M_COMPRESSOR_ATTACK, Models({0, 1, 5})},
        {M_COMPRESSOR_RELEASE, Models({0, 1, 5})},
        {M_COMPRESSOR_ATTACK_STATE, Models({2})},
        {M_COMPRESSOR_RECOVERY_STATE, Models({2})},
        {M_COMPRESSOR_BURN_STATE, Models({2})},
        {M_COMPRESSOR_TRANSIENT_STATE, Models({2})},
        {M_COMPRESSOR_DEPTH, Models({5})},
        {M_COMPRESSOR_HOLD, Models({5})},
        {M_COMPRESSOR_AMPLIFIER76_RATIO_STATE, Models({6})},
        {M_COMPRESSOR_AMPLIFIER76_ATTACK, Models({6})},
        {M_COMPRESSOR_AMPLIFIER76_RELEASE, Models({6})},
        {M_COMPRESSOR_AMPLIFIER76_AB_STATE, Models({6})},
        {M_COMPRESSOR_IN_GAIN, Models({6})},
        {M_COMPRESSOR_OUT_GAIN, Models({6})},
        {M_COMPRESSOR_DYNACOMP_DETECTOR, Models({7})},
        {M_COMPRESSOR_DYNACOMP_IN_GAIN, Models({7})},
        {M_COMPRESSOR_DYNACOMP_RELEASE, Models({7})},
        {M_COMPRESSOR_LEVELAMP_R37, Models({8})},
        {M_COMPRESSOR_LEVELAMP_LIMIT, Models({8})},
        {M_COMPRESSOR_LEVELAMP_PEAK, Models({8})},
        {M_COMPRESSOR_LEVELAMP_GAIN, Models({8})},
    };
    for (const auto& g : kGated)
        if (g.mMethod == method && !ModelTakes(g.mModels))
            return true;

    switch (method)
    {
    case M_COMPRESSOR_RATIO:
        if (!IndexInTable(message, word, CompressorTables::RATIO_ENTRIES, *mRatio))
            return true;
        break;
    case M_COMPRESSOR_LEVELAMP_PEAK:
        if (!IndexInTable(message, word, CompressorTables::LEVELAMP_ENTRIES, *mLevelAmpPeak))
            return true;
        break;
    case M_COMPRESSOR_LEVELAMP_GAIN:
        if (!IndexInTable(message, word, CompressorTables::LEVELAMP_ENTRIES, *mLevelAmpGain))
            return true;
        break;
    default: break;
    }

    MarkChanged();
    cCompressorDriver* const d = mDriver;
    switch (method)
    {
    case M_COMPRESSOR_THRESHOLD:
        *mThreshold = gain;
        SendThreshold();
        break;
    case M_COMPRESSOR_KNEE:
        *mKnee = (*mCompressType >= MODEL_16VU && *mCompressType <= LEVELAMP) ? 0 : flag();
        if (d != nullptr)
            d->WriteKnee(*mKnee != 0);
        break;
    case M_COMPRESSOR_RATIO:
        *mRatio = word;
        SendRatio();
        break;
    case M_COMPRESSOR_ATTACK:
        *mAttack = word;
        if (d != nullptr)
            d->WriteAttackCoeff(cCompressorDriver::TimeToOnePoleCoeff(word));
        break;
    case M_COMPRESSOR_RELEASE:
        *mRelease = word;
        if (d == nullptr)
            break;
        if (*mCompressType == MANUAL_PEAK)
        {
            d->WriteReleaseCoeff(0);
            d->WriteReleaseRate(cCompressorDriver::TimeToReleaseRateCoeff(word));
        }
        else
        {
            d->WriteReleaseRate(0);
            d->WriteReleaseCoeff(cCompressorDriver::TimeToOnePoleCoeff(word));
        }
        break;
    case M_COMPRESSOR_PARALLEL_PATH:
        *mParallelPathOn = flag();
        SendParallelPath();
        break;
    case M_COMPRESSOR_ATTACK_STATE:
        *mAttackState = byte;
        SendAttackState();
        break;
    case M_COMPRESSOR_RECOVERY_STATE:
        *mRecoveryState = byte;
        SendRecoveryState();
        break;
    case M_COMPRESSOR_BURN_STATE:
        *mBurnState = byte;
        SendRecoveryState();
        break;
    case M_COMPRESSOR_TRANSIENT_STATE:
        *mTransientState = byte;
        SendRecoveryState();
        break;
    case M_COMPRESSOR_DEPTH:
        *mDepth = gain;
        if (d != nullptr)
            d->WriteDepth(gain);
        break;
    case M_COMPRESSOR_HOLD:
        *mHold = word;
        if (d != nullptr)
            d->WriteHold(cCompressorDriver::TimeToSamples(word));
        break;
    case M_COMPRESSOR_AMPLIFIER76_RATIO_STATE:
        *mAmplifier76RatioState = byte;
        SendAmplifier76RatioSettingsAndAttackRelease();
        break;
    case M_COMPRESSOR_AMPLIFIER76_ATTACK:
        *mAmplifier76Attack = word;
        SendAmplifier76Attack();
        break;
    case M_COMPRESSOR_AMPLIFIER76_RELEASE:
        *mAmplifier76Release = word;
        SendAmplifier76Release();
        break;
    case M_COMPRESSOR_AMPLIFIER76_AB_STATE:
        *mAmplifier76ABState = byte;
        SendAmplifier76RatioSettingsAndAttackRelease();
        break;
    case M_COMPRESSOR_IN_GAIN:
        *mInGain = gain;
        SendInGain();
        break;
    case M_COMPRESSOR_OUT_GAIN:
        *mOutGain = gain;
        SendMakeupGain();
        break;
    case M_COMPRESSOR_DYNACOMP_DETECTOR:
        *mDynaCompDetector = flag();
        SetAutoAttackReleaseHoldAndDelay();
        break;
    case M_COMPRESSOR_DYNACOMP_IN_GAIN:
        *mDynaCompInGain = gain;
        if (d != nullptr)
            d->WriteThreshold(gain - (*mDynaCompDetector != 0 ? 1792 : 2304));
        SendInGain();
        break;
    case M_COMPRESSOR_DYNACOMP_RELEASE:
        *mDynaCompRelease = word;
        if (d != nullptr)
        {
            d->WriteReleaseCoeff(0);
            d->WriteReleaseRate(cCompressorDriver::TimeToReleaseRateCoeff(word));
        }
        break;
    case M_COMPRESSOR_LEVELAMP_R37: *mLevelAmpR37 = word; break;
    case M_COMPRESSOR_LEVELAMP_LIMIT:
        *mLevelAmpLimit = byte;
        SendLevelAmpSettings();
        break;
    case M_COMPRESSOR_LEVELAMP_PEAK:
        *mLevelAmpPeak = word;
        SendLevelAmpSettings();
        break;
    case M_COMPRESSOR_LEVELAMP_GAIN:
        *mLevelAmpGain = word;
        SendMakeupGain();
        break;
    case M_COMPRESSOR_PARALLEL_DRY_LEVEL:
        *mParallelDryLevel = gain;
        SendParallelPath();
        break;
    case M_COMPRESSOR_PARALLEL_WET_LEVEL:
        *mParallelWetLevel = gain;
        SendParallelPath();
        break;
    case M_COMPRESSOR_PARALLEL_WET_ON:
        *mParallelWetOn = flag();
        SendParallelPath();
        break;
    case M_COMPRESSOR_SIDE_CHAIN_BYPASS: StoreSideChainBypass(byte); break;
    case M_COMPRESSOR_SIDE_CHAIN_ALL_SET:
        for (UBYTE b = 0; b < SIDE_CHAIN_BANDS; ++b)
        {
            StoreBand(b, message, static_cast<UWORD>(BAND_RECORD_SIZE * b), false);
            WriteSideChainBand(b);
        }
        StoreSideChainBypass(message.GetUBYTE(SIDE_CHAIN_BANDS * BAND_RECORD_SIZE));
        break;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_SET:
        if (byte >= SIDE_CHAIN_BANDS)
        {
            LogError(JX_HERE, "Compressor SC Band number out-of-range = %d", byte);
            break;
        }
        StoreBand(byte, message, 1, false);
        WriteSideChainBand(byte);
        break;
    default:
        // 4130 and 4131: the band-pass settings are carried but never stored.
        break;
    }
    PassOn(message);
    return true;
}

sBandRecord cCompressor::Band(UBYTE band) const
{
    return {&mCoefficients[band * COEFFICIENTS], &mBandGain[band], &mBandFrequency[band], &mBandQ[band],
            &mBandType[band],                    &mBandAux[band],  &mBandBypass[band]};
}

bool cCompressor::StoreBand(UBYTE band, const cJXNetMessage& message, UWORD offset, bool keepType,
                            bool* coefficientsChanged)
{
    // Older statuses carry a type byte that means nothing: each band keeps its fixed type.
    const UBYTE fixedType = band == 0 ? BAND_HIGH_PASS : BAND_LOW_PASS;
    return Band(band).Store(message, offset, coefficientsChanged, keepType ? &fixedType : nullptr);
}

void cCompressor::PutBand(cJXNetMessage& message, UWORD offset, UBYTE band) const
{
    Band(band).Put(message, offset);
}
