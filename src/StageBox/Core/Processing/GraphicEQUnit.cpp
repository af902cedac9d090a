#include "StageBox/Core/Processing/GraphicEQUnit.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/GraphicEQBellErrorConsts.h"
#include "StageBox/Core/Processing/GraphicEQBiquadCalculationConsts.h"
#include "StageBox/Core/Processing/GraphicEQDriver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// One correction pass of a set: the neighbours on each side it looks at, and the error's
// exponent and scale.
struct sCorrectionPass
{
    int mNeighbours;
    int mExponent;
    float mScale;
};

constexpr int kCorrectionSets = 4;
constexpr int kPasses = 3;
constexpr sCorrectionPass kCorrectionSet[kCorrectionSets][kPasses] = {
    {{1, 3, 0.00092f}, {2, 3, 0.00092f}, {3, 3, 0.00092f}},
    {{1, 1, 0.05f}, {2, 1, 0.05f}, {3, 1, 0.08f}},
    {{1, 1, 0.07f}, {2, 1, 0.2f}, {3, 1, 0.35f}},
    {{1, 1, 0.11f}, {2, 3, 0.0007f}, {3, 3, 0.0007f}},
};

// The passes' exponents are small integers: multiplying spares the tick a general power
// function per band and pass.
double IntegerPower(double value, int exponent)
{
    double result = 1.0;
    for (int i = 0; i < exponent; ++i)
        result *= value;
    return result;
}

// An applied gain nothing equals, not even itself: the band is rewritten by the next pass.
constexpr float kUnknownGain = std::numeric_limits<float>::quiet_NaN();

struct sFlatWords
{
    ULONG mWords[cGraphicEQUnit::BANDS][cGraphicEQUnit::WORDS];
    sFlatWords()
    {
        for (int b = 0; b < cGraphicEQUnit::BANDS; ++b)
            cGraphicEQUnit::BandWords(0.0, b, GEQ_BELL_CONSTANT_Q, mWords[b]);
    }
};
} // namespace

cGraphicEQUnit::cGraphicEQUnit(cGraphicEQDriver* driver, const char* name, cNonVolatileStorageManager* storage,
                               bool forceDefaults)
    : cProcessingStore<cAudioObject>(true, name, NUMBER_OF_PARAMETERS, true)
    , mDriver(driver)
    , mBlock(storage, name)
{
    mWords = mBlock.Take<ULONG>(static_cast<size_t>(BANDS) * WORDS);
    mFaders = mBlock.Take<UWORD>(BANDS);
    mBypass = mBlock.Take<UBYTE>();
    mType = mBlock.Take<UBYTE>();
    mBlock.Close();
    sGraphicEQBiquadCalculationConsts::Instance();
    sGraphicEQBellErrorConsts::Instance();

    if (mBlock.Validate(START_GUARD, END_GUARD) && !forceDefaults)
    {
        for (int b = 0; b < BANDS; ++b)
            WriteBand(b);
        ApplyBypassGains();
        // The stored words may be a recall's rather than this unit's own design.
        ForgetAppliedGains();
    }
    else
    {
        mSceneSafe = 0;
        ResetToDefaults(false);
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    Snapshot(true);
    ClearStoreFlags();
    mChanged = 0;
}

cGraphicEQUnit::~cGraphicEQUnit()
{
    UnregisterNetworkObject();
}

// ---- Bell design and correction ----

void cGraphicEQUnit::Bell(double gain, int band, eGEQBellType type, double& b0, double& b1, double& b2,
                          double& minusA2)
{
    const sGraphicEQBiquadCalculationConsts& c = sGraphicEQBiquadCalculationConsts::Instance();
    const double k = c.mK[band];
    const double w = c.mOmega[band] * c.mOmega[band];
    const double h = k * k;
    const double e = std::pow(10.0, gain / 20.0);
    double numerator = 0.0;
    double denominator = 0.0;
    if (type == GEQ_BELL_WIDE)
    {
        const double x = (e - 1.0) / (e + 1.0);
        numerator = c.mWideDamping[band] * (1.0 + x);
        denominator = c.mWideDamping[band] * (1.0 - x);
    }
    else
    {
        double d = c.mConstantQDamping[band];
        if (type == GEQ_BELL_PROPORTIONAL_Q)
            d = c.mProportionalDamping[band] / (0.0448 * gain * gain + 1.1);
        numerator = e >= 1.0 ? d * e : d;
        denominator = e >= 1.0 ? d : d / e;
    }
    const double D = w + h + k * denominator;
    b0 = (w + h + k * numerator) / D;
    b1 = 2.0 * (w - h) / D;
    b2 = (w + h - k * numerator) / D;
    minusA2 = -(w + h - k * denominator) / D;
}

void cGraphicEQUnit::Bell(double gain, int band, double& b0, double& b1, double& b2, double& minusA2) const
{
    Bell(gain, band, static_cast<eGEQBellType>(mBellTypes[band]), b0, b1, b2, minusA2);
}

void cGraphicEQUnit::BandWords(double gain, int band, eGEQBellType type, ULONG words[WORDS])
{
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double minusA2 = 0.0;
    Bell(gain, band, type, b0, b1, b2, minusA2);
    const double c[WORDS] = {b0, b1, b2, -b1, minusA2};
    for (int i = 0; i < WORDS; ++i)
        words[i] = static_cast<ULONG>(RoundedQ28Word(c[i]));
}

const ULONG* cGraphicEQUnit::FlatWords(int band)
{
    static const sFlatWords flat;
    return flat.mWords[band];
}

float cGraphicEQUnit::ConstQApproxBellError(int distance, float gain)
{
    if (distance < 1 || distance > sGraphicEQBellErrorConsts::DISTANCES)
    {
        LogError(JX_HERE, "Unhandled OffsetDistance for ConstQApproxBellError");
        return 0.0f;
    }
    const float error = sGraphicEQBellErrorConsts::ConstantQ(distance, std::fabs(gain));
    return gain < 0.0f ? -error : error;
}

float cGraphicEQUnit::ApproxTotalBandError(int band, int neighbours, int bands, const float* gains,
                                           const UBYTE* bellTypes)
{
    const sGraphicEQBellErrorConsts& errors = sGraphicEQBellErrorConsts::Instance();
    float total = 0.0f;
    for (int i = -neighbours; i <= neighbours; ++i)
    {
        const int other = band + i;
        if (i == 0 || other < 0 || other >= bands)
            continue;
        const int distance = std::abs(i);
        const float g = gains[other];
        switch (bellTypes[other])
        {
        case GEQ_BELL_PROPORTIONAL_Q:
        {
            if (distance > sGraphicEQBellErrorConsts::DISTANCES)
                break;
            const int entry = std::min(static_cast<int>(std::fabs(g) * 8.0f + 0.5f),
                                       sGraphicEQBellErrorConsts::TABLE_ENTRIES - 1);
            const float error = errors.mProportionalQ[distance - 1][entry];
            total += g < 0.0f ? -error : error;
            break;
        }
        case GEQ_BELL_CONSTANT_Q:
            total += ConstQApproxBellError(distance, g);
            break;
        case GEQ_BELL_WIDE:
        {
            const float error = sGraphicEQBellErrorConsts::Wide(distance, std::fabs(g));
            total += g < 0.0f ? -error : error;
            break;
        }
        default:
            LogError(JX_HERE, "Unhandled eGEQBellType (%d)", bellTypes[other]);
            break;
        }
    }
    return total;
}

void cGraphicEQUnit::ModifyGainsForCombinationalGainReduction()
{
    float g[BANDS];
    UBYTE set[BANDS];
    bool unhandledType = false;
    for (int j = 0; j < BANDS; ++j)
    {
        g[j] = static_cast<float>(UWORDToSWORD(mFaders[j])) / 256.0f;
        switch (*mType)
        {
        case GEQ_CONSTANT_Q:
            mBellTypes[j] = GEQ_BELL_CONSTANT_Q;
            set[j] = 0;
            break;
        case GEQ_PROPORTIONAL_Q:
            mBellTypes[j] = GEQ_BELL_PROPORTIONAL_Q;
            set[j] = 1;
            break;
        case GEQ_PLEX_Q:
            mBellTypes[j] = GEQ_BELL_CONSTANT_Q;
            set[j] = 2;
            break;
        case GEQ_HYBRID:
            // Cuts keep the narrow bell; 0 dB counts as a boost.
            mBellTypes[j] = g[j] < 0.0f ? GEQ_BELL_CONSTANT_Q : GEQ_BELL_WIDE;
            set[j] = g[j] < 0.0f ? 0 : 3;
            break;
        default:
            unhandledType = true;
            mBellTypes[j] = GEQ_BELL_CONSTANT_Q;
            set[j] = 0;
            break;
        }
    }
    if (unhandledType)
        LogError(JX_HERE, "Unhandled GEQType(%d)", *mType);

    // Forward, back, forward; each band is corrected in place, so later bands see the
    // corrected gains of those before them.
    for (int pass = 0; pass < kPasses; ++pass)
    {
        const bool backwards = pass == 1;
        for (int n = 0; n < BANDS; ++n)
        {
            const int j = backwards ? BANDS - 1 - n : n;
            const sCorrectionPass& p = kCorrectionSet[set[j]][pass];
            const float error = ApproxTotalBandError(j, p.mNeighbours, BANDS, g, mBellTypes);
            g[j] -= static_cast<float>(IntegerPower(error, p.mExponent) * p.mScale);
        }
    }
    for (int j = 0; j < BANDS; ++j)
    {
        g[j] = std::trunc(g[j] * 256.0f) / 256.0f;
        mCorrectedGains[j] = g[j];
        if (!(g[j] == mAppliedGains[j]))
        {
            mAppliedGains[j] = g[j];
            mDirty[j] = 1;
        }
    }
}

void cGraphicEQUnit::ForgetAppliedGain(int band)
{
    mAppliedGains[band] = kUnknownGain;
}

void cGraphicEQUnit::ForgetAppliedGains()
{
    for (int b = 0; b < BANDS; ++b)
        ForgetAppliedGain(b);
}

// ---- Hardware ----

void cGraphicEQUnit::WriteBand(int band)
{
    if (mDriver != nullptr)
        mDriver->WriteBand(static_cast<UBYTE>(band), &mWords[band * WORDS]);
}

void cGraphicEQUnit::ApplyBypassGains()
{
    if (mDriver != nullptr)
        mDriver->ApplyBypassGains(*mBypass != 0);
}

void cGraphicEQUnit::StartTypeChangeMute()
{
    mTypeChangeMuteTicks = 0;
    mTypeChangeMuted = true;
    if (mDriver != nullptr)
        mDriver->SetEQPathMute(true);
}

void cGraphicEQUnit::StoreType(UBYTE type)
{
    *mType = type;
    if (*mBypass == 0)
        StartTypeChangeMute();
}

// ---- Messages ----

bool cGraphicEQUnit::StoreBand(int band, const cJXNetMessage& message, UWORD offset, bool* wordsChanged)
{
    bool changed = false;
    const UWORD fader = message.GetUWORD(offset);
    if (fader != mFaders[band])
    {
        mFaders[band] = fader;
        changed = true;
    }
    const bool wordsDiffer = TakeWords(&mWords[band * WORDS], message, static_cast<UWORD>(offset + 2));
    if (wordsChanged != nullptr)
        *wordsChanged = wordsDiffer;
    return changed || wordsDiffer;
}

void cGraphicEQUnit::PutBand(cJXNetMessage& message, UWORD offset, int band) const
{
    message.SetUWORD(mFaders[band], offset);
    for (int i = 0; i < WORDS; ++i)
        message.SetULONG(mWords[band * WORDS + i], static_cast<UWORD>(offset + 2 + 4 * i));
}

void cGraphicEQUnit::PutBlock(cJXNetMessage& message) const
{
    message.SetLength(BLOCK_SIZE);
    message.SetUBYTE(*mBypass, 0);
    message.SetUBYTE(*mType, 1);
    for (int b = 0; b < BANDS; ++b)
        PutBand(message, static_cast<UWORD>(2 + BAND_RECORD_SIZE * b), b);
}

void cGraphicEQUnit::InformBlock()
{
    PutBlock(StartInform(P_BLOCK, BLOCK_SIZE));
    SendInform();
}

void cGraphicEQUnit::PutBandWords(cJXNetMessage& message, int band, const ULONG words[WORDS])
{
    message.SetUBYTE(static_cast<UBYTE>(band), 0);
    for (int i = 0; i < WORDS; ++i)
        message.SetULONG(words[i], static_cast<UWORD>(1 + 4 * i));
}

bool cGraphicEQUnit::TakeWords(ULONG words[WORDS], const cJXNetMessage& message, UWORD offset)
{
    bool differ = false;
    for (int i = 0; i < WORDS; ++i)
    {
        const ULONG word = message.GetULONG(static_cast<UWORD>(offset + 4 * i));
        differ |= word != words[i];
        words[i] = word;
    }
    return differ;
}

void cGraphicEQUnit::InformBandWords(int band)
{
    PutBandWords(StartInform(P_BAND_WORDS, BAND_WORDS_SIZE), band, &mWords[band * WORDS]);
    SendInform();
}

void cGraphicEQUnit::InformBand(UWORD method, int band)
{
    PutBand(StartInform(method, BAND_RECORD_SIZE), 0, band);
    SendInform();
}

void cGraphicEQUnit::SetBandFaderAndCoeffAndInform(int band, const cJXNetMessage& message)
{
    MarkChanged();
    StoreBand(band, message, 0);
    ForgetAppliedGain(band);
    WriteBand(band);
    InformUWORD(static_cast<UWORD>(P_FIRST_FADER + band), mFaders[band]);
    InformBandWords(band);
}

void cGraphicEQUnit::LoadBlock(const cJXNetMessage& message)
{
    MarkChanged();
    const UBYTE bypass = message.GetUBYTE(0);
    const UBYTE type = message.GetUBYTE(1);
    for (int b = 0; b < BANDS; ++b)
        StoreBand(b, message, static_cast<UWORD>(2 + BAND_RECORD_SIZE * b));
    if (bypass != *mBypass)
    {
        *mBypass = bypass;
        ApplyBypassGains();
    }
    if (type != *mType)
        StoreType(type);
    for (int b = 0; b < BANDS; ++b)
        WriteBand(b);
    ForgetAppliedGains();
}

bool cGraphicEQUnit::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= P_FIRST_BAND && method < P_FIRST_BAND + BANDS)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, BAND_RECORD_SIZE))
            return true;
        SetBandFaderAndCoeffAndInform(method - P_FIRST_BAND, message);
        PassOn(message);
        return true;
    }
    if (method >= P_FIRST_FADER && method < P_FIRST_FADER + BANDS)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return true;
        // The corrected bands are designed and reported on the next tick.
        const int band = method - P_FIRST_FADER;
        mFaders[band] = message.GetUWORD(0);
        mDirty[band] = 1;
        mFadersChanged = true;
        MarkChanged();
        return true;
    }
    switch (method)
    {
    case P_BYPASS:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        const UBYTE bypass = message.GetUBYTE(0);
        if (bypass != *mBypass)
        {
            MarkChanged();
            *mBypass = bypass;
            ApplyBypassGains();
        }
        break;
    }
    case P_BLOCK:
        if (!HasPayload(JX_HERE, mObjectName, message, BLOCK_SIZE))
            return true;
        LoadBlock(message);
        break;
    case P_TYPE:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        const UBYTE type = message.GetUBYTE(0);
        if (type != *mType)
        {
            MarkChanged();
            StoreType(type);
            // Every band that is not flat changes shape; bands whose applied gain is not
            // known are redesigned by the pass in any case.
            bool marked = false;
            for (int b = 0; b < BANDS; ++b)
            {
                if (mCorrectedGains[b] != 0.0f)
                {
                    mDirty[b] = 1;
                    marked = true;
                }
                else if (std::isnan(mAppliedGains[b]))
                    marked = true;
            }
            if (marked)
                mFadersChanged = true;
        }
        break;
    }
    default:
        return false;
    }
    PassOn(message);
    return true;
}

void cGraphicEQUnit::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Version number mismatch");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, STATUS_SIZE))
        return;
    bool changed = false;
    const UBYTE bypass = message.GetUBYTE(STATUS_SIZE - 2);
    const UBYTE type = message.GetUBYTE(STATUS_SIZE - 1);
    if (bypass != *mBypass)
    {
        *mBypass = bypass;
        ApplyBypassGains();
        changed = true;
    }
    if (type != *mType)
    {
        StoreType(type);
        changed = true;
    }
    for (int b = 0; b < BANDS; ++b)
    {
        bool wordsChanged = false;
        changed |= StoreBand(b, message, static_cast<UWORD>(1 + BAND_RECORD_SIZE * b), &wordsChanged);
        if (wordsChanged)
            WriteBand(b);
    }
    ForgetAppliedGains();
    if (changed)
        InformBlock();
    MarkChanged();
}

void cGraphicEQUnit::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(STATUS_SIZE);
    status.SetUBYTE(STATUS_VERSION, 0);
    for (int b = 0; b < BANDS; ++b)
        PutBand(status, static_cast<UWORD>(1 + BAND_RECORD_SIZE * b), b);
    status.SetUBYTE(*mBypass, STATUS_SIZE - 2);
    status.SetUBYTE(*mType, STATUS_SIZE - 1);
}

void cGraphicEQUnit::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == P_BLOCK)
    {
        PutBlock(StartReply(connectionId, handle, destinationMethod, BLOCK_SIZE));
        Send(mReplyMessage);
        return;
    }
    cProcessingStore<cAudioObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

// ---- State ----

void cGraphicEQUnit::ResetToDefaults(bool keepType)
{
    MarkChanged();
    for (int b = 0; b < BANDS; ++b)
    {
        mFaders[b] = FADER_0DB;
        std::memcpy(&mWords[b * WORDS], FlatWords(b), sizeof(ULONG) * WORDS);
    }
    *mBypass = 0;
    ApplyBypassGains();
    if (!keepType && *mType != GEQ_CONSTANT_Q)
        StoreType(GEQ_CONSTANT_Q);
    for (int b = 0; b < BANDS; ++b)
        WriteBand(b);
    ForgetAppliedGains();
    InformBlock();
}

void cGraphicEQUnit::Snapshot(bool take)
{
    if (take)
    {
        std::memcpy(mSnapshot.mFaders, mFaders, sizeof mSnapshot.mFaders);
        std::memcpy(mSnapshot.mWords, mWords, sizeof mSnapshot.mWords);
        mSnapshot.mBypass = *mBypass;
        mSnapshot.mType = *mType;
        return;
    }
    std::memcpy(mFaders, mSnapshot.mFaders, sizeof mSnapshot.mFaders);
    std::memcpy(mWords, mSnapshot.mWords, sizeof mSnapshot.mWords);
    *mBypass = mSnapshot.mBypass;
    *mType = mSnapshot.mType;
    ForgetAppliedGains();
    InformBlock();
}

void cGraphicEQUnit::ActionTick()
{
    if (mFadersChanged)
    {
        mFadersChanged = false;
        ModifyGainsForCombinationalGainReduction();
        for (int b = 0; b < BANDS; ++b)
        {
            if (mDirty[b] == 0)
                continue;
            mDirty[b] = 0;
            MarkChanged();
            BandWords(mCorrectedGains[b], b, static_cast<eGEQBellType>(mBellTypes[b]), &mWords[b * WORDS]);
            WriteBand(b);
            InformBand(static_cast<UWORD>(P_FIRST_BAND + b), b);
            InformBandWords(b);
        }
    }
    if (mTypeChangeMuted)
    {
        if (mTypeChangeMuteTicks < TYPE_CHANGE_MUTE_TICKS)
            ++mTypeChangeMuteTicks;
        if (mTypeChangeMuteTicks >= TYPE_CHANGE_MUTE_TICKS && *mBypass == 0)
        {
            mTypeChangeMuted = false;
            mTypeChangeMuteTicks = 0;
            if (mDriver != nullptr)
                mDriver->SetEQPathMute(false);
        }
    }
}
