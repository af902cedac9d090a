#include "StageBox/Core/Processing/HighPassFilterIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/Processing/HighPassFilter.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

namespace
{
constexpr double kSamplePeriod = 1.0 / 96000.0;
constexpr double kSampleRate = 96000.0;
} // namespace

cHighPassFilterIntermediate::cHighPassFilterIntermediate(const char* name, const char* firstDriverName,
                                                         const char* secondDriverName, double scale)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName), mScale(scale)
{
    LinkFirstTarget(P_FILTER_RECORD, P_FILTER_RECORD, true, true);
    LinkSecondTarget(P_FILTER_RECORD, P_FILTER_RECORD);
}

cHighPassFilterIntermediate::~cHighPassFilterIntermediate()
{
    UnregisterNetworkObject();
}

void cHighPassFilterIntermediate::ComputeStages(UBYTE slope, UWORD frequency, double scale, SLONG words[10])
{
    const double f = UWORDToFrequency(frequency);
    double s1[5] = {};
    double s2[5] = {};
    switch (slope)
    {
    case cHighPassFilter::SLOPE_12DB_BUTTERWORTH:
    {
        const double q = 0.707106781187;
        const double flatQ = 0.7071;
        const double zero = 0.0;
        CalculateSecondOrderHighPassCoeffs(q, f, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
        CalculateProportionalQPeakingCoeffs(zero, f, flatQ, scale, kSamplePeriod, s2[0], s2[1], s2[2], s2[3], s2[4]);
        break;
    }
    case cHighPassFilter::SLOPE_18DB_BUTTERWORTH:
    {
        const double q = 1.0;
        CalculateFirstOrderHighPassCoeffs(f, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
        CalculateSecondOrderHighPassCoeffs(q, f, scale, kSamplePeriod, kSampleRate, s2[0], s2[1], s2[2], s2[3], s2[4]);
        break;
    }
    case cHighPassFilter::SLOPE_24DB_BUTTERWORTH:
    {
        const double q1 = 0.541196100146;
        const double q2 = 1.306562964876;
        CalculateSecondOrderHighPassCoeffs(q1, f, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
        CalculateSecondOrderHighPassCoeffs(q2, f, scale, kSamplePeriod, kSampleRate, s2[0], s2[1], s2[2], s2[3], s2[4]);
        break;
    }
    default:
    {
        // The Bessel response puts each stage at its own frequency.
        const double first = f / 1.32267579991;
        const double second = f / 1.44761713315;
        const double q = 0.691046625825;
        CalculateFirstOrderHighPassCoeffs(first, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
        CalculateSecondOrderHighPassCoeffs(q, second, scale, kSamplePeriod, kSampleRate, s2[0], s2[1], s2[2], s2[3],
                                           s2[4]);
        break;
    }
    }
    cHighPassFilter::StageWords(s1, s2, words);
}

void cHighPassFilterIntermediate::ComputeAndSend()
{
    SLONG words[cHighPassFilter::WORDS];
    ComputeStages(mSlope, mFrequency, mScale, words);
    cJXNetMessage& m = StartInform(P_FILTER_RECORD, cHighPassFilter::RECORD_SIZE);
    for (int i = 0; i < cHighPassFilter::WORDS; ++i)
        m.SetSLONG(words[i], static_cast<UWORD>(4 * i));
    m.SetUWORD(mFrequency, cHighPassFilter::RECORD_FREQUENCY);
    m.SetUBYTE(mSlope, cHighPassFilter::RECORD_SLOPE);
    m.SetUBYTE(BoolToUBYTE(mBypass), cHighPassFilter::RECORD_BYPASS);
    SendInform();
}

void cHighPassFilterIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case P_FILTER_RECORD:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, cHighPassFilter::RECORD_SIZE))
            return;
        const UWORD frequency = message.GetUWORD(cHighPassFilter::RECORD_FREQUENCY);
        const UBYTE slope = message.GetUBYTE(cHighPassFilter::RECORD_SLOPE);
        const bool bypass = UBYTEToBool(message.GetUBYTE(cHighPassFilter::RECORD_BYPASS));
        if (frequency != mFrequency)
        {
            mFrequency = frequency;
            InformUWORD(P_FREQUENCY, mFrequency);
        }
        if (slope != mSlope)
        {
            mSlope = slope;
            InformUBYTE(P_SLOPE, mSlope);
        }
        if (bypass != mBypass)
        {
            mBypass = bypass;
            InformUBYTE(P_BYPASS, BoolToUBYTE(mBypass));
        }
        break;
    }
    case P_BYPASS:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mBypass = UBYTEToBool(message.GetUBYTE(0));
        ComputeAndSend();
        break;
    case P_FREQUENCY:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        mFrequency = message.GetUWORD(0);
        ComputeAndSend();
        break;
    case P_SLOPE:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        const UBYTE slope = message.GetUBYTE(0);
        if (slope > cHighPassFilter::LAST_SLOPE)
        {
            // No response is defined for it: the filter keeps its slope and every screen,
            // the sender's too, is told so.
            LogError(JX_HERE, "Unknown filter type!! (slope %d)", slope);
            InformUBYTE(P_SLOPE, mSlope);
            return;
        }
        mSlope = slope;
        ComputeAndSend();
        break;
    }
    default:
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
    SendToInformList(message);
}

void cHighPassFilterIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                  UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mBypass)); break;
    case P_FREQUENCY: SendReplyUWORD(connectionId, handle, destinationMethod, mFrequency); break;
    case P_SLOPE: SendReplyUBYTE(connectionId, handle, destinationMethod, mSlope); break;
    default: cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); break;
    }
}
