#include "StageBox/Core/Processing/ParametricEqIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/ParametricEQ.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kButterworthQ = 0.707106781187;
constexpr double kFlatQ = 2.41;
constexpr double kLowestLowPassHertz = 40.0;
constexpr double kFixedShelfDB = -9.0;
constexpr UWORD kBandSetLength = 31;

struct sRange
{
    UWORD mLower;
    UWORD mUpper;
};

// Frequency ranges by band count: 1, 2, 3 or 4, 6 or 8 bands.
constexpr sRange kOneBand[] = {{10699, 41314}};
constexpr sRange kTwoBands[] = {{10699, 47406}, {22611, 56622}};
constexpr sRange kFourBands[] = {{10699, 26007}, {14420, 36707}, {32098, 54709}, {41314, 56622}};
constexpr sRange kEightBands[] = {{10699, 30615}, {10699, 30615}, {19915, 39831}, {19915, 39831},
                                  {36707, 56622}, {36707, 56622}, {36707, 56622}, {36707, 56622}};
} // namespace

cParametricEqIntermediate::cParametricEqIntermediate(const char* name, UBYTE bands, const char* firstDriverName,
                                                     const char* secondDriverName, double scale, int allowFullRange,
                                                     int tableQ, const char* attributesName, double sampleRate,
                                                     double samplePeriod, ULONG multiplier, UBYTE keepWhenBypassed)
    : cChannelIntermediateBase(name, NumberOfParameters(bands), firstDriverName, secondDriverName)
    , mBands(bands)
    , mGains(bands, 0)
    , mFrequencies(bands, 0)
    , mWidths(bands, 0)
    , mTypes(bands, 0)
    , mConstantQ(bands, 0)
    , mBandBypass(bands, 0)
    , mAllowFullRange(allowFullRange != 0)
    , mTableQ(tableQ != 0)
    , mKeepWhenBypassed(keepWhenBypassed != 0)
    , mScale(scale)
    , mSampleRate(sampleRate)
    , mSamplePeriod(samplePeriod)
    , mMultiplier(static_cast<int>(multiplier))
    , mAttributesName(attributesName != nullptr ? attributesName : "")
{
    if (!mAttributesName.empty())
        LinkFrom(mAttributesName.c_str(), PARAMETER_BASE, P_ALLOW_FULL_RANGE, false, true);
    // The bypass is synchronised last, so the bands (4097) are here before the intermediate
    // counts as synchronised.
    LinkFirstTarget(P_BAND_SET, P_BAND_SET, true, false);
    LinkFirstTarget(P_ALL_BANDS, P_ALL_BANDS, false, true);
    LinkFirstTarget(P_OBJECT_LISTEN, P_OBJECT_LISTEN, true, true);
    LinkFirstTarget(P_OBJECT_LISTEN_FREQUENCY, P_OBJECT_LISTEN_FREQUENCY, true, true);
    LinkFirstTarget(P_OBJECT_BYPASS, P_OBJECT_BYPASS, true, true);
    for (UWORD method : {P_BAND_SET, P_ALL_BANDS, P_OBJECT_LISTEN, P_OBJECT_LISTEN_FREQUENCY, P_OBJECT_BYPASS})
        LinkSecondTarget(method, method);
}

cParametricEqIntermediate::~cParametricEqIntermediate()
{
    UnregisterNetworkObject();
}

void cParametricEqIntermediate::GetFrequencyRange(UBYTE band, UWORD& lower, UWORD& upper) const
{
    lower = 0;
    upper = 0;
    if (band >= mBands)
        return;
    if (mAllowFullRange)
    {
        lower = FULL_RANGE_LOWER;
        upper = FULL_RANGE_UPPER;
        return;
    }
    const sRange* table = nullptr;
    switch (mBands)
    {
    case 1: table = kOneBand; break;
    case 2: table = kTwoBands; break;
    case 3:
    case 4: table = kFourBands; break;
    case 6:
    case 8: table = kEightBands; break;
    default:
        LogError(JX_HERE, "Unknown number of bands");
        return;
    }
    lower = table[band].mLower;
    upper = table[band].mUpper;
}

bool cParametricEqIntermediate::GetQRange(UBYTE band, UWORD& minimum, UWORD& maximum) const
{
    minimum = 0;
    maximum = 0;
    if (band >= mBands)
        return false;
    switch (mTypes[band])
    {
    case cParametricEQ::BAND_BELL:
        if (mTableQ)
        {
            maximum = 3968;
            return true;
        }
        minimum = 128;
        maximum = 1536;
        return true;
    case cParametricEQ::BAND_LOW_SHELF:
    case cParametricEQ::BAND_HIGH_SHELF:
    case cParametricEQ::BAND_LOW_PASS:
    case cParametricEQ::BAND_HIGH_PASS:
    case cParametricEQ::BAND_LOW_SHELF_MINUS_9:
    case cParametricEQ::BAND_HIGH_SHELF_MINUS_9:
        minimum = 128;
        maximum = 1536;
        return true;
    case cParametricEQ::BAND_NOTCH:
        maximum = 896;
        return true;
    default:
        LogError(JX_HERE, "Unknown filter type!!");
        return false;
    }
}

void cParametricEqIntermediate::CalculateFlatResponse(UBYTE type, double frequency, double width, double c[5]) const
{
    const double zero = 0.0;
    switch (type)
    {
    case cParametricEQ::BAND_BELL:
        if (mTableQ)
            CalculateProportionalQPeakingCoeffsFromTable(zero, frequency, static_cast<int>(width), mScale,
                                                         mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
        else
            CalculateProportionalQPeakingCoeffs(zero, frequency, width, mScale, mSamplePeriod, c[0], c[1], c[2], c[3],
                                                c[4]);
        break;
    case cParametricEQ::BAND_LOW_SHELF:
        CalculateFirstOrderLowShelfCoeffs(zero, frequency, mScale, mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
        break;
    case cParametricEQ::BAND_HIGH_SHELF:
        CalculateFirstOrderHighShelfCoeffs(zero, frequency, mScale, mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
        break;
    default:
        // Filters, the notch and types this build does not know pass unchanged through a
        // 0 dB bell, so a band is never sent coefficients that were not computed.
        CalculateProportionalQPeakingCoeffs(zero, frequency, kFlatQ, mScale, mSamplePeriod, c[0], c[1], c[2], c[3],
                                            c[4]);
        break;
    }
}

void cParametricEqIntermediate::ComputeBand(UBYTE band)
{
    const double gain = mGains[band] / 256.0;
    const double width = mWidths[band] / 256.0;
    const double frequency = UWORDToFrequency(mFrequencies[band]);
    const UBYTE type = mTypes[band];
    double c[5] = {};

    if ((mBypass != 0 || mBandBypass[band] != 0) && !mKeepWhenBypassed)
    {
        if (type > cParametricEQ::BAND_HIGH_SHELF_MINUS_9)
            LogError(JX_HERE, "Unknown filter type!!");
        CalculateFlatResponse(type, frequency, width, c);
    }
    else
    {
        const double fixedShelf = kFixedShelfDB;
        const double q = kButterworthQ;
        switch (type)
        {
        case cParametricEQ::BAND_BELL:
            if (mConstantQ[band] != 0)
                CalculatePeakingCoeffs(gain, frequency, width, mScale, mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
            else if (mTableQ)
                CalculateProportionalQPeakingCoeffsFromTable(gain, frequency, static_cast<int>(width), mScale,
                                                             mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
            else
                CalculateProportionalQPeakingCoeffs(gain, frequency, width, mScale, mSamplePeriod, c[0], c[1], c[2],
                                                    c[3], c[4]);
            break;
        case cParametricEQ::BAND_LOW_SHELF:
            CalculateFirstOrderLowShelfCoeffs(gain, frequency, mScale, mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
            break;
        case cParametricEQ::BAND_HIGH_SHELF:
            CalculateFirstOrderHighShelfCoeffs(gain, frequency, mScale, mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
            break;
        case cParametricEQ::BAND_LOW_PASS:
        {
            const double raised = std::max(frequency, kLowestLowPassHertz);
            CalculateSecondOrderLowPassCoeffs(q, raised, mScale, mSamplePeriod, mSampleRate, c[0], c[1], c[2], c[3],
                                              c[4]);
            break;
        }
        case cParametricEQ::BAND_HIGH_PASS:
            CalculateSecondOrderHighPassCoeffs(q, frequency, mScale, mSamplePeriod, mSampleRate, c[0], c[1], c[2], c[3],
                                               c[4]);
            break;
        case cParametricEQ::BAND_LOW_SHELF_MINUS_9:
            CalculateFirstOrderLowShelfCoeffs(fixedShelf, frequency, mScale, mSamplePeriod, c[0], c[1], c[2], c[3],
                                              c[4]);
            break;
        case cParametricEQ::BAND_HIGH_SHELF_MINUS_9:
            CalculateFirstOrderHighShelfCoeffs(fixedShelf, frequency, mScale, mSamplePeriod, c[0], c[1], c[2], c[3],
                                               c[4]);
            break;
        case cParametricEQ::BAND_NOTCH:
            LogError(JX_HERE, "NYI - Notch... Freq = %f, Q = %d", frequency, static_cast<int>(width));
            CalculateFlatResponse(type, frequency, width, c);
            break;
        default:
            LogError(JX_HERE, "Unknown filter type!!");
            CalculateFlatResponse(type, frequency, width, c);
            break;
        }
    }

    cJXNetMessage& m = StartInform(P_BAND_SET, kBandSetLength);
    m.SetUBYTE(band, 0);
    for (int i = 0; i < 5; ++i)
        m.SetSLONG(BandCoefficientWord(c[i], mMultiplier), static_cast<UWORD>(1 + 4 * i));
    m.SetSWORD(mGains[band], 1 + cParametricEQ::RECORD_GAIN);
    m.SetUWORD(mFrequencies[band], 1 + cParametricEQ::RECORD_FREQUENCY);
    m.SetUWORD(mWidths[band], 1 + cParametricEQ::RECORD_WIDTH);
    m.SetUBYTE(type, 1 + cParametricEQ::RECORD_TYPE);
    m.SetUBYTE(mConstantQ[band], 1 + cParametricEQ::RECORD_CONSTANT_Q);
    m.SetUBYTE(mBandBypass[band], 1 + cParametricEQ::RECORD_BAND_BYPASS);
    m.SetUBYTE(0, kBandSetLength - 1);
    SendInform();
}

void cParametricEqIntermediate::InformBandField(eBandGroup group, UBYTE band)
{
    const UWORD method = BandParameter(group, band);
    switch (group)
    {
    case GROUP_GAIN: InformUWORD(method, SWORDToUWORD(mGains[band])); break;
    case GROUP_FREQUENCY: InformUWORD(method, mFrequencies[band]); break;
    case GROUP_WIDTH: InformUWORD(method, mWidths[band]); break;
    case GROUP_TYPE: InformUBYTE(method, mTypes[band]); break;
    case GROUP_CONSTANT_Q: InformUBYTE(method, mConstantQ[band]); break;
    case GROUP_BAND_BYPASS: InformUBYTE(method, mBandBypass[band]); break;
    default: break;
    }
}

void cParametricEqIntermediate::InformRange(UWORD method, UWORD lower, UWORD upper)
{
    cJXNetMessage& m = StartInform(method, 5);
    m.SetUWORD(lower, 0);
    m.SetUWORD(upper, 2);
    m.SetUBYTE(0, 4);
    SendInform();
}

void cParametricEqIntermediate::MirrorBand(UBYTE band, const cJXNetMessage& message, UWORD offset)
{
    auto mirror = [&](auto& field, auto value, eBandGroup group) {
        if (field == value)
            return;
        field = value;
        InformBandField(group, band);
    };
    mirror(mGains[band], message.GetSWORD(static_cast<UWORD>(offset + cParametricEQ::RECORD_GAIN)), GROUP_GAIN);
    mirror(mFrequencies[band], message.GetUWORD(static_cast<UWORD>(offset + cParametricEQ::RECORD_FREQUENCY)),
           GROUP_FREQUENCY);
    mirror(mWidths[band], message.GetUWORD(static_cast<UWORD>(offset + cParametricEQ::RECORD_WIDTH)), GROUP_WIDTH);
    mirror(mTypes[band], message.GetUBYTE(static_cast<UWORD>(offset + cParametricEQ::RECORD_TYPE)), GROUP_TYPE);
    mirror(mConstantQ[band], message.GetUBYTE(static_cast<UWORD>(offset + cParametricEQ::RECORD_CONSTANT_Q)),
           GROUP_CONSTANT_Q);
    mirror(mBandBypass[band], message.GetUBYTE(static_cast<UWORD>(offset + cParametricEQ::RECORD_BAND_BYPASS)),
           GROUP_BAND_BYPASS);
}

void cParametricEqIntermediate::SetAllowFullFreqRange(bool allow)
{
    if (mBands != 4)
    {
        LogError(JX_HERE, "Setting Full Freq Range for < 4 band PEQ");
        return;
    }
    mAllowFullRange = allow;
    for (UBYTE b = 0; b < mBands; ++b)
    {
        UWORD lower = 0;
        UWORD upper = 0;
        GetFrequencyRange(b, lower, upper);
        InformRange(BandParameter(GROUP_FREQUENCY_RANGE, b), lower, upper);
        // Before the object's bands have arrived the frequencies held here are not the
        // band's: clamping them would send made-up bands over the stored ones.
        if (allow || !mSynchronised)
            continue;
        const UWORD clamped = std::min(std::max(mFrequencies[b], lower), upper);
        if (clamped == mFrequencies[b])
            continue;
        mFrequencies[b] = clamped;
        InformBandField(GROUP_FREQUENCY, b);
        ComputeBand(b);
    }
}

void cParametricEqIntermediate::UserBandMessage(cJXNetMessage& message)
{
    const int index = message.mMethod - P_FIRST_BAND_PARAMETER;
    const eBandGroup group = static_cast<eBandGroup>(index / mBands);
    const UBYTE band = static_cast<UBYTE>(index % mBands);
    if (!mSynchronised)
        return;
    if (group == GROUP_FREQUENCY_RANGE)
    {
        SendToInformList(message);
        return;
    }
    const bool word = group == GROUP_GAIN || group == GROUP_FREQUENCY || group == GROUP_WIDTH;
    if (!HasPayload(JX_HERE, mObjectName, message, word ? 2 : 1))
        return;
    // Subscribers hear the value as it was sent; the band takes it within its limits.
    SendToInformList(message);
    switch (group)
    {
    case GROUP_GAIN:
    {
        const SWORD gain = UWORDToSWORD(message.GetUWORD(0));
        mGains[band] = std::min<SWORD>(std::max<SWORD>(gain, -MAXIMUM_GAIN), MAXIMUM_GAIN);
        break;
    }
    case GROUP_FREQUENCY: mFrequencies[band] = message.GetUWORD(0); break;
    case GROUP_WIDTH: mWidths[band] = message.GetUWORD(0); break;
    case GROUP_TYPE: mTypes[band] = message.GetUBYTE(0); break;
    case GROUP_CONSTANT_Q: mConstantQ[band] = message.GetUBYTE(0); break;
    case GROUP_BAND_BYPASS: mBandBypass[band] = message.GetUBYTE(0); break;
    default: break;
    }
    ComputeBand(band);
}

void cParametricEqIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case P_BAND_SET:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1 + cParametricEQ::BAND_RECORD_SIZE))
            return;
        const UBYTE band = message.GetUBYTE(0);
        if (band >= mBands)
            return;
        MirrorBand(band, message, 1);
        SendToInformList(message);
        return;
    }
    case P_ALL_BANDS:
    {
        const UWORD bandsEnd = static_cast<UWORD>(cParametricEQ::BAND_RECORD_SIZE * mBands);
        if (!HasPayload(JX_HERE, mObjectName, message, static_cast<UWORD>(bandsEnd + 1)))
            return;
        SendToInformList(message);
        for (UBYTE b = 0; b < mBands; ++b)
        {
            const UWORD offset = static_cast<UWORD>(cParametricEQ::BAND_RECORD_SIZE * b);
            mGains[b] = message.GetSWORD(static_cast<UWORD>(offset + cParametricEQ::RECORD_GAIN));
            mFrequencies[b] = message.GetUWORD(static_cast<UWORD>(offset + cParametricEQ::RECORD_FREQUENCY));
            mWidths[b] = message.GetUWORD(static_cast<UWORD>(offset + cParametricEQ::RECORD_WIDTH));
            mTypes[b] = message.GetUBYTE(static_cast<UWORD>(offset + cParametricEQ::RECORD_TYPE));
            mConstantQ[b] = message.GetUBYTE(static_cast<UWORD>(offset + cParametricEQ::RECORD_CONSTANT_Q));
            mBandBypass[b] = message.GetUBYTE(static_cast<UWORD>(offset + cParametricEQ::RECORD_BAND_BYPASS));
        }
        mBypass = message.GetUBYTE(bandsEnd);
        for (UBYTE b = 0; b < mBands; ++b)
            for (eBandGroup group : {GROUP_TYPE, GROUP_GAIN, GROUP_FREQUENCY, GROUP_WIDTH, GROUP_CONSTANT_Q,
                                     GROUP_BAND_BYPASS})
                InformBandField(group, b);
        return;
    }
    case P_OBJECT_BYPASS:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mBypass = message.GetUBYTE(0);
        InformUBYTE(P_BYPASS, mBypass);
        SendToInformList(message);
        mSynchronised = true;
        return;
    case P_OBJECT_LISTEN:
        InformUBYTE(P_LISTEN, mListen);
        SendToInformList(message);
        return;
    case P_OBJECT_LISTEN_FREQUENCY:
        InformUWORD(P_LISTEN_FREQUENCY, mListenFrequency);
        SendToInformList(message);
        return;
    case P_BYPASS:
        if (!mSynchronised || !HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mBypass = message.GetUBYTE(0);
        InformUBYTE(P_OBJECT_BYPASS, mBypass);
        for (UBYTE b = 0; b < mBands; ++b)
            ComputeBand(b);
        SendToInformList(message);
        return;
    case P_ALLOW_FULL_RANGE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        SetAllowFullFreqRange(UBYTEToBool(message.GetUBYTE(0)));
        SendToInformList(message);
        return;
    case P_LISTEN:
    case P_LISTEN_FREQUENCY:
        // Listening is carried but never taken: the stored values stay as they are.
        if (!mSynchronised)
            return;
        if (method == P_LISTEN)
            InformUBYTE(P_OBJECT_LISTEN, mListen);
        else
            InformUWORD(P_OBJECT_LISTEN_FREQUENCY, mListenFrequency);
        for (UBYTE b = 0; b < mBands; ++b)
            ComputeBand(b);
        SendToInformList(message);
        return;
    default:
        break;
    }
    if (mBands != 0 && method >= P_FIRST_BAND_PARAMETER && method < BandParameter(GROUP_Q_RANGE, 0))
    {
        UserBandMessage(message);
        return;
    }
    cChannelIntermediateBase::EntrypointMessage(message);
}

void cParametricEqIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_BAND_SET:
        LogError(JX_HERE, "M_EQ_BAND_SET - Do not sysnc to this (illogical)");
        return;
    case P_ALLOW_FULL_RANGE:
        LogError(JX_HERE, "Don't sync to individual channel Full Range PEQ Settings.  Sync to the PEQAttr object");
        return;
    case P_BYPASS:
        SendReplyUBYTE(connectionId, handle, destinationMethod, mBypass);
        return;
    case P_LISTEN:
        SendReplyUBYTE(connectionId, handle, destinationMethod, mListen);
        return;
    case P_LISTEN_FREQUENCY:
        SendReplyUWORD(connectionId, handle, destinationMethod, mListenFrequency);
        return;
    default:
        break;
    }
    if (mBands == 0 || sourceMethod < P_FIRST_BAND_PARAMETER || sourceMethod >= BandParameter(BAND_GROUPS, 0))
    {
        cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const int index = sourceMethod - P_FIRST_BAND_PARAMETER;
    const eBandGroup group = static_cast<eBandGroup>(index / mBands);
    const UBYTE band = static_cast<UBYTE>(index % mBands);
    UWORD first = 0;
    UWORD second = 0;
    switch (group)
    {
    case GROUP_GAIN: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(mGains[band])); return;
    case GROUP_FREQUENCY: SendReplyUWORD(connectionId, handle, destinationMethod, mFrequencies[band]); return;
    case GROUP_WIDTH: SendReplyUWORD(connectionId, handle, destinationMethod, mWidths[band]); return;
    case GROUP_TYPE: SendReplyUBYTE(connectionId, handle, destinationMethod, mTypes[band]); return;
    case GROUP_CONSTANT_Q: SendReplyUBYTE(connectionId, handle, destinationMethod, mConstantQ[band]); return;
    case GROUP_BAND_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, mBandBypass[band]); return;
    case GROUP_FREQUENCY_RANGE: GetFrequencyRange(band, first, second); break;
    case GROUP_Q_RANGE:
        if (!GetQRange(band, first, second))
            return;
        break;
    default: return;
    }
    cJXNetMessage& reply = PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, 5);
    reply.SetUWORD(first, 0);
    reply.SetUWORD(second, 2);
    reply.SetUBYTE(0, 4);
    Send(reply);
}
