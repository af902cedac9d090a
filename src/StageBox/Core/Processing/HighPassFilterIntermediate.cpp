#include "StageBox/Core/Processing/HighPassFilterIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/HighPassFilter.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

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

void cHighPassFilterIntermediate::ComputeAndSend()
{
    SLONG words[cHighPassFilter::WORDS];
    cHighPassFilter::ComputeStages(mSlope, UWORDToFrequency(mFrequency), mScale, words);
    cHighPassFilter::PutRecord(StartInform(P_FILTER_RECORD, cHighPassFilter::RECORD_SIZE), 0, words, mFrequency,
                               mSlope, BoolToUBYTE(mBypass));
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
