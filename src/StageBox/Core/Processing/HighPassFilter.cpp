#include "StageBox/Core/Processing/HighPassFilter.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/HighPassFilterDriver.h"

namespace
{
constexpr double kSamplePeriod = cFPGAAudioProc::SAMPLE_PERIOD;
constexpr double kSampleRate = cFPGAAudioProc::SAMPLE_RATE;
constexpr double kDefaultHertz = 100.0;
} // namespace

cHighPassFilter::cHighPassFilter(cHighPassFilterDriver* driver, const char* name,
                                 cNonVolatileStorageManager* storage)
    : cProcessingStore<cAudioObject>(true, name, NUMBER_OF_PARAMETERS), mDriver(driver), mBlock(storage, name)
{
    mWords = mBlock.Take<SLONG>(WORDS);
    mFrequency = mBlock.Take<UWORD>();
    mSlope = mBlock.Take<UBYTE>();
    mBypass = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD))
    {
        WriteStages();
        WriteBypass();
    }
    else
    {
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
}

cHighPassFilter::~cHighPassFilter()
{
    UnregisterNetworkObject();
}

void cHighPassFilter::LoadDefaults()
{
    MarkChanged();
    *mFrequency = DEFAULT_FREQUENCY;
    *mSlope = SLOPE_12DB_BUTTERWORTH;
    *mBypass = 1;
    ComputeStages(SLOPE_12DB_BUTTERWORTH, kDefaultHertz, 1.0, mWords);
    WriteStages();
    WriteBypass();
    InformRecord();
}

void cHighPassFilter::StageWords(const double first[5], const double second[5], SLONG words[WORDS])
{
    // Record order per stage: b2, b1, b0, a2, a1.
    const int order[5] = {2, 1, 0, 4, 3};
    for (int i = 0; i < 5; ++i)
    {
        words[i] = RoundedQ28Word(first[order[i]]);
        words[5 + i] = RoundedQ28Word(second[order[i]]);
    }
}

void cHighPassFilter::ComputeStages(UBYTE slope, double hertz, double scale, SLONG words[WORDS])
{
    double s1[5] = {};
    double s2[5] = {};
    switch (slope)
    {
    case SLOPE_12DB_BUTTERWORTH:
    {
        const double q = 0.707106781187;
        const double flatQ = 0.7071;
        const double zero = 0.0;
        CalculateSecondOrderHighPassCoeffs(q, hertz, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3],
                                           s1[4]);
        CalculateProportionalQPeakingCoeffs(zero, hertz, flatQ, scale, kSamplePeriod, s2[0], s2[1], s2[2], s2[3],
                                            s2[4]);
        break;
    }
    case SLOPE_18DB_BUTTERWORTH:
    {
        const double q = 1.0;
        CalculateFirstOrderHighPassCoeffs(hertz, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
        CalculateSecondOrderHighPassCoeffs(q, hertz, scale, kSamplePeriod, kSampleRate, s2[0], s2[1], s2[2], s2[3],
                                           s2[4]);
        break;
    }
    case SLOPE_24DB_BUTTERWORTH:
    {
        const double q1 = 0.541196100146;
        const double q2 = 1.306562964876;
        CalculateSecondOrderHighPassCoeffs(q1, hertz, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3],
                                           s1[4]);
        CalculateSecondOrderHighPassCoeffs(q2, hertz, scale, kSamplePeriod, kSampleRate, s2[0], s2[1], s2[2], s2[3],
                                           s2[4]);
        break;
    }
    default:
    {
        // The Bessel response puts each stage at its own frequency.
        const double first = hertz / 1.32267579991;
        const double second = hertz / 1.44761713315;
        const double q = 0.691046625825;
        CalculateFirstOrderHighPassCoeffs(first, scale, kSamplePeriod, kSampleRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
        CalculateSecondOrderHighPassCoeffs(q, second, scale, kSamplePeriod, kSampleRate, s2[0], s2[1], s2[2], s2[3],
                                           s2[4]);
        break;
    }
    }
    StageWords(s1, s2, words);
}

void cHighPassFilter::WriteStages()
{
    if (mDriver != nullptr)
        mDriver->WriteStages(mWords);
}

void cHighPassFilter::WriteBypass()
{
    if (mDriver != nullptr)
        mDriver->SetBypass(*mBypass != 0);
}

void cHighPassFilter::PutRecord(cJXNetMessage& message, UWORD offset, const SLONG words[WORDS], UWORD frequency,
                                UBYTE slope, UBYTE bypass)
{
    for (int i = 0; i < WORDS; ++i)
        message.SetSLONG(words[i], static_cast<UWORD>(offset + 4 * i));
    message.SetUWORD(frequency, static_cast<UWORD>(offset + RECORD_FREQUENCY));
    message.SetUBYTE(slope, static_cast<UWORD>(offset + RECORD_SLOPE));
    message.SetUBYTE(bypass, static_cast<UWORD>(offset + RECORD_BYPASS));
}

void cHighPassFilter::PutStoredRecord(cJXNetMessage& message, UWORD offset) const
{
    PutRecord(message, offset, mWords, *mFrequency, *mSlope, *mBypass);
}

void cHighPassFilter::InformRecord()
{
    PutStoredRecord(StartInform(P_FILTER_RECORD, RECORD_SIZE), 0);
    SendInform();
}

bool cHighPassFilter::CheckSlope(UBYTE slope)
{
    if (slope <= LAST_SLOPE)
        return true;
    LogError(JX_HERE, "%s: unknown slope type %d refused", mObjectName ? mObjectName : "", slope);
    InformRecord();
    return false;
}

bool cHighPassFilter::ParameterMessage(cJXNetMessage& message)
{
    if (message.mMethod != P_FILTER_RECORD)
        return false;
    if (!HasPayload(JX_HERE, mObjectName, message, RECORD_SIZE) || !CheckSlope(message.GetUBYTE(RECORD_SLOPE)))
        return true;
    for (int i = 0; i < WORDS; ++i)
        mWords[i] = message.GetSLONG(static_cast<UWORD>(4 * i));
    WriteStages();
    *mFrequency = message.GetUWORD(RECORD_FREQUENCY);
    *mSlope = message.GetUBYTE(RECORD_SLOPE);
    const UBYTE bypass = message.GetUBYTE(RECORD_BYPASS);
    if (bypass != *mBypass)
    {
        *mBypass = bypass;
        WriteBypass();
    }
    MarkChanged();
    PassOn(message);
    return true;
}

void cHighPassFilter::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Unknown version");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 1 + RECORD_SIZE) || !CheckSlope(message.GetUBYTE(1 + RECORD_SLOPE)))
        return;
    bool changed = false;
    for (int i = 0; i < WORDS; ++i)
    {
        const SLONG word = message.GetSLONG(static_cast<UWORD>(1 + 4 * i));
        changed |= word != mWords[i];
        mWords[i] = word;
    }
    const UWORD frequency = message.GetUWORD(1 + RECORD_FREQUENCY);
    const UBYTE slope = message.GetUBYTE(1 + RECORD_SLOPE);
    const UBYTE bypass = message.GetUBYTE(1 + RECORD_BYPASS);
    changed |= frequency != *mFrequency || slope != *mSlope;
    *mFrequency = frequency;
    *mSlope = slope;
    if (bypass != *mBypass)
    {
        *mBypass = bypass;
        WriteBypass();
        changed = true;
    }
    if (changed)
    {
        WriteStages();
        InformRecord();
    }
    MarkChanged();
}

void cHighPassFilter::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(1 + RECORD_SIZE);
    status.SetUBYTE(STATUS_VERSION, 0);
    PutStoredRecord(status, 1);
}

void cHighPassFilter::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != P_FILTER_RECORD)
    {
        cProcessingStore<cAudioObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    PutStoredRecord(StartReply(connectionId, handle, destinationMethod, RECORD_SIZE), 0);
    Send(mReplyMessage);
}
