#include "StageBox/Core/Processing/CompressorIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/Compressor.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr double kSamplePeriod = 1.0 / 96000.0;
constexpr double kSampleRate = 96000.0;
constexpr double kButterworthQ = 0.707106781187;
constexpr double kBandPassQ = 2.9;
constexpr double kLowestLowPassHertz = 40.0;
constexpr double kShelfDB = -9.0;

// Frequency ranges of the two bands: 20 Hz to 5 kHz and 120 Hz to 20 kHz; Q 0.5 to 6.
constexpr UWORD kFrequencyRange[2][2] = {{10699, 47406}, {22611, 56622}};
constexpr UWORD kQRange[2] = {128, 1536};
} // namespace

cCompressorIntermediate::cCompressorIntermediate(const char* name, const char* firstDriverName,
                                                 const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
    mMirrors[M_COMPRESSOR_TYPE - M_COMPRESSOR_FIRST] = 1;
    mMirrors[cCompressor::M_COMPRESSOR_RATIO - M_COMPRESSOR_FIRST] = 256;
    mBands[0].mType = cCompressor::BAND_HIGH_PASS;
    mBands[1].mType = cCompressor::BAND_LOW_PASS;

    // The compressor's values arrive in this order when the links are made; the bypass comes
    // last and marks the intermediate as having heard them. Every intermediate links the same
    // list: it is put together once.
    static const std::vector<UWORD> first = [] {
        std::vector<UWORD> order = {M_COMPRESSOR_TYPE};
        for (UWORD m = M_COMPRESSOR_FIRST; m <= M_COMPRESSOR_LAST_MIRRORED; ++m)
            if (m != M_COMPRESSOR_TYPE)
                order.push_back(m);
        for (UWORD m : {M_COMPRESSOR_SIDE_CHAIN_BAND_SET, M_COMPRESSOR_SIDE_CHAIN_ALL_SET,
                        M_COMPRESSOR_SIDE_CHAIN_BAND_PASS, M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ,
                        M_COMPRESSOR_SIDE_CHAIN_BYPASS})
            order.push_back(m);
        return order;
    }();
    for (UWORD m : first)
    {
        const bool readOnly = m == M_COMPRESSOR_MAKEUP_GAIN_RANGE || m == M_COMPRESSOR_SIDE_CHAIN_ALL_SET;
        LinkFirstTarget(m, m, !readOnly, m != M_COMPRESSOR_SIDE_CHAIN_BAND_SET);
    }
    for (UWORD m : first)
        if (m != M_COMPRESSOR_MAKEUP_GAIN_RANGE)
            LinkSecondTarget(m, m);
}

cCompressorIntermediate::~cCompressorIntermediate()
{
    UnregisterNetworkObject();
}

UWORD cCompressorIntermediate::FieldMethod(eField field, UBYTE band)
{
    static const UWORD kFirst[] = {M_SCF_BAND_GAIN, M_SCF_BAND_FREQ, M_SCF_BAND_Q,
                                   M_SCF_BAND_TYPE, M_SCF_BAND_AUX,  M_SCF_BAND_BYPASS};
    return static_cast<UWORD>(kFirst[field] + band);
}

void cCompressorIntermediate::InformField(eField field, UBYTE band)
{
    const sBand& b = mBands[band];
    const UWORD method = FieldMethod(field, band);
    switch (field)
    {
    case FIELD_GAIN: InformUWORD(method, SWORDToUWORD(b.mGain)); break;
    case FIELD_FREQUENCY: InformUWORD(method, b.mFrequency); break;
    case FIELD_Q: InformUWORD(method, b.mQ); break;
    case FIELD_TYPE: InformUBYTE(method, b.mType); break;
    case FIELD_AUX: InformUBYTE(method, b.mAux); break;
    case FIELD_BYPASS: InformUBYTE(method, b.mBypass); break;
    }
}

bool cCompressorIntermediate::CalculateSideChainCoeffs(UBYTE type, UBYTE /*aux*/, double /*gain*/,
                                                       double frequency, double /*q*/, double c[5])
{
    // The band's gain, Q and aux byte are kept and shown, but the side chain's four filters
    // have fixed shapes.
    const double scale = 1.0;
    const double period = kSamplePeriod;
    const double rate = kSampleRate;
    const double q = kButterworthQ;
    const double shelf = kShelfDB;
    switch (type)
    {
    case cCompressor::BAND_LOW_PASS:
    {
        const double raised = std::max(frequency, kLowestLowPassHertz);
        CalculateSecondOrderLowPassCoeffs(q, raised, scale, period, rate, c[0], c[1], c[2], c[3], c[4]);
        return true;
    }
    case cCompressor::BAND_HIGH_PASS:
        CalculateSecondOrderHighPassCoeffs(q, frequency, scale, period, rate, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case 6:
        CalculateFirstOrderLowShelfCoeffs(shelf, frequency, scale, period, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case 7:
        CalculateFirstOrderHighShelfCoeffs(shelf, frequency, scale, period, c[0], c[1], c[2], c[3], c[4]);
        return true;
    default:
        LogError(JX_HERE, "Unknown filter type: %d", type);
        return false;
    }
}

sBandRecord cCompressorIntermediate::Record(UBYTE band, SLONG* coefficients)
{
    sBand& b = mBands[band];
    return {coefficients, &b.mGain, &b.mFrequency, &b.mQ, &b.mType, &b.mAux, &b.mBypass};
}

void cCompressorIntermediate::ComputeBand(UBYTE band)
{
    const sBand& b = mBands[band];
    double c[cCompressor::COEFFICIENTS] = {};
    const double period = kSamplePeriod;
    bool computed = false;
    if (mBandPassOn != 0 && mBypass == 0)
    {
        const double q = kBandPassQ;
        CalculateBandPassCoeffs(q, UWORDToFrequency(mBandPassFrequency), period, c[0], c[1], c[2], c[3], c[4]);
        computed = true;
    }
    else if (mBypass == 0 && b.mBypass == 0)
        computed = CalculateSideChainCoeffs(b.mType, b.mAux, b.mGain / 256.0, UWORDToFrequency(b.mFrequency),
                                            b.mQ / 256.0, c);
    if (!computed)
    {
        // Bypassed, or a type the side chain does not have: the band passes unchanged.
        const UWORD at = mBandPassOn != 0 ? mBandPassFrequency : b.mFrequency;
        cCompressor::FlatSideChainBand(UWORDToFrequency(at), c);
    }

    SLONG words[cCompressor::COEFFICIENTS];
    for (int i = 0; i < cCompressor::COEFFICIENTS; ++i)
        words[i] = RoundedQ28Word(c[i]);
    cJXNetMessage& m = StartInform(M_COMPRESSOR_SIDE_CHAIN_BAND_SET, BAND_SET_LENGTH);
    m.SetUBYTE(band, 0);
    Record(band, words).Put(m, 1);
    m.SetUBYTE(0, BAND_SET_LENGTH - 1);
    SendInform();
}

void cCompressorIntermediate::CompressorBandSet(const cJXNetMessage& message)
{
    const UBYTE band = message.GetUBYTE(0);
    if (band > 1)
    {
        LogError(JX_HERE, "Compressor SC Band number out-of-range = %d", band);
        return;
    }
    sBand& b = mBands[band];
    auto mirror = [&](auto& field, auto value, eField which) {
        if (field == value)
            return;
        field = value;
        InformField(which, band);
    };
    mirror(b.mGain, message.GetSWORD(1 + cCompressor::RECORD_GAIN), FIELD_GAIN);
    mirror(b.mFrequency, message.GetUWORD(1 + cCompressor::RECORD_FREQUENCY), FIELD_FREQUENCY);
    mirror(b.mQ, message.GetUWORD(1 + cCompressor::RECORD_Q), FIELD_Q);
    mirror(b.mType, message.GetUBYTE(1 + cCompressor::RECORD_TYPE), FIELD_TYPE);
    mirror(b.mAux, message.GetUBYTE(1 + cCompressor::RECORD_AUX), FIELD_AUX);
    mirror(b.mBypass, message.GetUBYTE(1 + cCompressor::RECORD_BAND_BYPASS), FIELD_BYPASS);
    SendToInformList(message);
}

void cCompressorIntermediate::CompressorAllSet(const cJXNetMessage& message)
{
    SendToInformList(message);
    for (UBYTE band = 0; band < 2; ++band)
    {
        // The coefficients are the compressor's to keep.
        SLONG coefficients[cCompressor::COEFFICIENTS] = {};
        Record(band, coefficients).Store(message, static_cast<UWORD>(cCompressor::BAND_RECORD_SIZE * band));
    }
    mBypass = message.GetUBYTE(2 * cCompressor::BAND_RECORD_SIZE);
    for (UBYTE band = 0; band < 2; ++band)
        for (eField field : {FIELD_TYPE, FIELD_GAIN, FIELD_FREQUENCY, FIELD_Q, FIELD_AUX, FIELD_BYPASS})
            InformField(field, band);
}

void cCompressorIntermediate::UserBandMessage(const cJXNetMessage& message)
{
    const int index = message.mMethod - M_SCF_BAND_GAIN;
    const eField field = static_cast<eField>(index / 2);
    const UBYTE band = static_cast<UBYTE>(index % 2);
    const bool word = field == FIELD_GAIN || field == FIELD_FREQUENCY || field == FIELD_Q;
    if (!HasPayload(JX_HERE, mObjectName, message, word ? 2 : 1))
        return;
    // The screens hear the value as it was sent; the band takes it within its limits.
    SendToInformList(message);
    sBand& b = mBands[band];
    switch (field)
    {
    case FIELD_GAIN:
        b.mGain = std::min<SWORD>(std::max<SWORD>(UWORDToSWORD(message.GetUWORD(0)), -MAXIMUM_BAND_GAIN),
                                  MAXIMUM_BAND_GAIN);
        break;
    case FIELD_FREQUENCY: b.mFrequency = message.GetUWORD(0); break;
    case FIELD_Q: b.mQ = message.GetUWORD(0); break;
    case FIELD_TYPE: b.mType = message.GetUBYTE(0); break;
    case FIELD_AUX: b.mAux = message.GetUBYTE(0); break;
    case FIELD_BYPASS: b.mBypass = message.GetUBYTE(0); break;
    }
    ComputeBand(band);
}

void cCompressorIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= M_COMPRESSOR_FIRST && method <= M_COMPRESSOR_LAST_MIRRORED)
    {
        if (method == M_COMPRESSOR_MAKEUP_GAIN_RANGE)
        {
            SendToInformList(message);
            return;
        }
        const bool byte = cCompressor::IsByteParameter(method);
        if (!HasPayload(JX_HERE, mObjectName, message, byte ? 1 : 2))
            return;
        UWORD value = byte ? message.GetUBYTE(0) : message.GetUWORD(0);
        switch (method)
        {
        case cCompressor::M_COMPRESSOR_KNEE:
        case cCompressor::M_COMPRESSOR_PARALLEL_PATH:
        case cCompressor::M_COMPRESSOR_DYNACOMP_DETECTOR:
        case cCompressor::M_COMPRESSOR_PARALLEL_WET_ON:
            value = BoolToUBYTE(UBYTEToBool(static_cast<UBYTE>(value)));
            break;
        default: break;
        }
        mMirrors[method - M_COMPRESSOR_FIRST] = value;
        SendToInformList(message);
        return;
    }
    const bool initialised = mInitialised != 0;
    switch (method)
    {
    case M_COMPRESSOR_SIDE_CHAIN_BYPASS:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mBypass = message.GetUBYTE(0);
        InformUBYTE(M_SCF_BYPASS, mBypass);
        SendToInformList(message);
        mInitialised = 1;
        return;
    case M_COMPRESSOR_SIDE_CHAIN_ALL_SET:
        if (HasPayload(JX_HERE, mObjectName, message, cCompressor::ALL_SET_READ_LENGTH))
            CompressorAllSet(message);
        return;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_SET:
        if (HasPayload(JX_HERE, mObjectName, message, cCompressor::BAND_SET_LENGTH))
            CompressorBandSet(message);
        return;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_PASS:
        InformUBYTE(M_SCF_BAND_PASS, mBandPassOn);
        SendToInformList(message);
        return;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ:
        InformUWORD(M_SCF_BAND_PASS_FREQ, mBandPassFrequency);
        SendToInformList(message);
        return;
    case M_SCF_BYPASS:
        if (!initialised || !HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mBypass = message.GetUBYTE(0);
        InformUBYTE(M_COMPRESSOR_SIDE_CHAIN_BYPASS, mBypass);
        ComputeBand(0);
        ComputeBand(1);
        SendToInformList(message);
        return;
    case M_SCF_BAND_PASS:
    case M_SCF_BAND_PASS_FREQ:
        // Band-pass listening is carried but not taken: the compressor stores none of it.
        if (!initialised)
            return;
        if (method == M_SCF_BAND_PASS)
            InformUBYTE(M_COMPRESSOR_SIDE_CHAIN_BAND_PASS, mBandPassOn);
        else
            InformUWORD(M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ, mBandPassFrequency);
        ComputeBand(0);
        ComputeBand(1);
        SendToInformList(message);
        return;
    default: break;
    }
    if (method >= M_SCF_BAND_GAIN && method < M_SCF_BAND_FREQ_RANGE)
    {
        if (initialised)
            UserBandMessage(message);
        return;
    }
    cChannelIntermediateBase::EntrypointMessage(message);
}

void cCompressorIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    auto range = [&](UWORD lower, UWORD upper) {
        cJXNetMessage& reply = PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, 5);
        reply.SetUWORD(lower, 0);
        reply.SetUWORD(upper, 2);
        reply.SetUBYTE(0, 4);
        Send(reply);
    };
    if (sourceMethod == M_COMPRESSOR_MAKEUP_GAIN_RANGE)
    {
        const ULONG model = mMirrors[M_COMPRESSOR_TYPE - M_COMPRESSOR_FIRST];
        range(SWORDToUWORD(cCompressor::MakeupLowerBound(model)), SWORDToUWORD(cCompressor::MAKEUP_MAXIMUM));
        return;
    }
    if (sourceMethod >= M_COMPRESSOR_FIRST && sourceMethod <= M_COMPRESSOR_LAST_MIRRORED)
    {
        const UWORD value = mMirrors[sourceMethod - M_COMPRESSOR_FIRST];
        if (cCompressor::IsByteParameter(sourceMethod))
            SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(value));
        else
            SendReplyUWORD(connectionId, handle, destinationMethod, value);
        return;
    }
    switch (sourceMethod)
    {
    case M_COMPRESSOR_SIDE_CHAIN_BYPASS:
        LogError(JX_HERE, "M_COMPRESSOR_SIDE_CHAIN_BYPASS - Do not sysnc to this (illogical)");
        return;
    case M_COMPRESSOR_SIDE_CHAIN_ALL_SET:
        LogError(JX_HERE, "M_COMPRESSOR_SIDE_CHAIN_ALL_SET - Do not sysnc to this (illogical)");
        return;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_SET:
        LogError(JX_HERE, "M_COMPRESSOR_SIDE_CHAIN_BAND_SET - Do not sysnc to this (illogical)");
        return;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_PASS:
        LogError(JX_HERE, "M_COMPRESSOR_SIDE_CHAIN_BAND_PASS - Do not sysnc to this (illogical)");
        return;
    case M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ:
        LogError(JX_HERE, "M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ - Do not sysnc to this (illogical)");
        return;
    case M_SCF_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, mBypass); return;
    case M_SCF_BAND_PASS: SendReplyUBYTE(connectionId, handle, destinationMethod, mBandPassOn); return;
    case M_SCF_BAND_PASS_FREQ: SendReplyUWORD(connectionId, handle, destinationMethod, mBandPassFrequency); return;
    default: break;
    }
    if (sourceMethod >= M_SCF_BAND_GAIN && sourceMethod < M_SCF_BAND_FREQ_RANGE)
    {
        const int index = sourceMethod - M_SCF_BAND_GAIN;
        const eField field = static_cast<eField>(index / 2);
        const sBand& b = mBands[index % 2];
        switch (field)
        {
        case FIELD_GAIN: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(b.mGain)); return;
        case FIELD_FREQUENCY: SendReplyUWORD(connectionId, handle, destinationMethod, b.mFrequency); return;
        case FIELD_Q: SendReplyUWORD(connectionId, handle, destinationMethod, b.mQ); return;
        case FIELD_TYPE: SendReplyUBYTE(connectionId, handle, destinationMethod, b.mType); return;
        case FIELD_AUX: SendReplyUBYTE(connectionId, handle, destinationMethod, b.mAux); return;
        case FIELD_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, b.mBypass); return;
        }
    }
    if (sourceMethod == M_SCF_BAND_FREQ_RANGE || sourceMethod == M_SCF_BAND_FREQ_RANGE + 1)
    {
        const int band = sourceMethod - M_SCF_BAND_FREQ_RANGE;
        range(kFrequencyRange[band][0], kFrequencyRange[band][1]);
        return;
    }
    if (sourceMethod == M_SCF_BAND_Q_RANGE || sourceMethod == M_SCF_BAND_Q_RANGE + 1)
    {
        range(kQRange[0], kQRange[1]);
        return;
    }
    cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
