#include "StageBox/Core/Processing/ParametricEQ.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FilterCoefficients.h"
#include "StageBox/Core/Processing/CoefficientWords.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"

#include <cmath>

namespace
{
constexpr double kButterworthQ = 0.707106781187;
constexpr double kFlatQ = 2.41;
constexpr double kDefaultLowPassHertz = 10000.0;
} // namespace

cParametricEQ::cParametricEQ(cParametricEQDriver* driver, const char* name, UBYTE bands,
                             cNonVolatileStorageManager* storage, double scale, double samplePeriod,
                             double sampleRate, int multiplier, bool forceDefaults, bool hasBypassSwitch)
    : cProcessingStore<cAudioObject>(true, name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mBands(bands)
    , mHasBypassSwitch(hasBypassSwitch)
    , mScale(scale)
    , mSamplePeriod(samplePeriod)
    , mSampleRate(sampleRate)
    , mMultiplier(multiplier)
    , mBlock(storage, name)
{
    mCoefficients = mBlock.Take<SLONG>(static_cast<size_t>(bands) * COEFFICIENTS);
    mGains = mBlock.Take<SWORD>(bands);
    mFrequencies = mBlock.Take<UWORD>(bands);
    mWidths = mBlock.Take<UWORD>(bands);
    mTypes = mBlock.Take<UBYTE>(bands);
    mConstantQ = mBlock.Take<UBYTE>(bands);
    mBandBypass = mBlock.Take<UBYTE>(bands);
    mBypass = mBlock.Take<UBYTE>();
    mListen = mBlock.Take<UBYTE>();
    mListenFrequency = mBlock.Take<UWORD>();
    mBlock.Close();

    if (mBlock.Validate(START_GUARD, END_GUARD) && !forceDefaults)
    {
        WriteBypassSwitch();
        for (UBYTE b = 0; b < mBands; ++b)
            WriteBand(b);
    }
    else
    {
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
}

cParametricEQ::~cParametricEQ()
{
    UnregisterNetworkObject();
}

void cParametricEQ::SetDefaultBand(UBYTE band, UBYTE type, UWORD frequency, bool lowPass)
{
    mGains[band] = 0;
    mWidths[band] = DEFAULT_WIDTH;
    mConstantQ[band] = 0;
    mBandBypass[band] = 0;
    mTypes[band] = type;
    mFrequencies[band] = frequency;

    double c[COEFFICIENTS] = {};
    if (lowPass)
        CalculateSecondOrderLowPassCoeffs(kButterworthQ, kDefaultLowPassHertz, mScale, mSamplePeriod, mSampleRate,
                                          c[0], c[1], c[2], c[3], c[4]);
    else
    {
        const double hertz = UWORDToFrequency(frequency);
        CalculateProportionalQPeakingCoeffs(0.0, hertz, kFlatQ, mScale, mSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
    }
    for (int i = 0; i < COEFFICIENTS; ++i)
        mCoefficients[band * COEFFICIENTS + i] = TruncateToSLONG(c[i] * mMultiplier, 8.0);
}

void cParametricEQ::LoadDefaults()
{
    MarkChanged();
    switch (mBands)
    {
    case 1:
        if (mHasBypassSwitch)
            SetDefaultBand(0, BAND_LOW_PASS, 52014, true);
        else
            SetDefaultBand(0, BAND_HIGH_PASS, 21398, false);
        break;
    case 2:
        SetDefaultBand(0, BAND_HIGH_PASS, 16791, false);
        SetDefaultBand(1, BAND_LOW_PASS, 56622, false);
        break;
    case 4:
    {
        const UWORD frequencies[4] = {18327, 26007, 42798, 52014};
        for (UBYTE b = 0; b < 4; ++b)
            SetDefaultBand(b, BAND_BELL, frequencies[b], false);
        break;
    }
    case 8:
        SetDefaultBand(0, BAND_LOW_SHELF, 18327, false);
        SetDefaultBand(1, BAND_BELL, 26007, false);
        for (UBYTE b = 2; b < 7; ++b)
            SetDefaultBand(b, BAND_BELL, 42798, false);
        SetDefaultBand(7, BAND_HIGH_SHELF, 49643, false);
        break;
    default:
        LogError(JX_HERE, "Unknown number of bands");
        break;
    }
    *mListen = 0;
    *mListenFrequency = DEFAULT_LISTEN_FREQUENCY;
    *mBypass = mBands > 2 ? 0 : 1;
    WriteBypassSwitch();
    for (UBYTE b = 0; b < mBands; ++b)
        WriteBand(b);
    InformAll();
}

void cParametricEQ::WriteBand(UBYTE band)
{
    if (mDriver == nullptr)
        return;
    const SLONG* c = &mCoefficients[band * COEFFICIENTS];
    mDriver->UpdateCoefficients(band, c[0], c[1], c[2], c[3], c[4]);
}

void cParametricEQ::WriteBypassSwitch()
{
    if (mHasBypassSwitch && mDriver != nullptr)
        mDriver->SetBypass(*mBypass != 0);
}

sBandRecord cParametricEQ::Band(UBYTE band) const
{
    return {&mCoefficients[band * COEFFICIENTS], &mGains[band],     &mFrequencies[band], &mWidths[band],
            &mTypes[band],                       &mConstantQ[band], &mBandBypass[band]};
}

bool cParametricEQ::StoreBand(UBYTE band, const cJXNetMessage& message, UWORD offset, bool* coefficientsChanged)
{
    return Band(band).Store(message, offset, coefficientsChanged);
}

void cParametricEQ::PutBand(cJXNetMessage& message, UWORD offset, UBYTE band) const
{
    Band(band).Put(message, offset);
}

void cParametricEQ::PutAllBands(cJXNetMessage& message) const
{
    const UWORD end = static_cast<UWORD>(BAND_RECORD_SIZE * mBands);
    message.SetLength(static_cast<UWORD>(end + 4));
    for (UBYTE b = 0; b < mBands; ++b)
        PutBand(message, static_cast<UWORD>(BAND_RECORD_SIZE * b), b);
    message.SetUBYTE(*mBypass, end);
    message.SetUBYTE(*mListen, static_cast<UWORD>(end + 1));
    message.SetUWORD(*mListenFrequency, static_cast<UWORD>(end + 2));
}

void cParametricEQ::InformAll()
{
    InformUBYTE(P_LISTEN, *mListen);
    InformUWORD(P_LISTEN_FREQUENCY, *mListenFrequency);
    InformUBYTE(P_BYPASS, *mBypass);
    PutAllBands(StartInform(P_ALL_BANDS, 0));
    SendInform();
}

bool cParametricEQ::ParameterMessage(cJXNetMessage& message)
{
    const UWORD bandsEnd = static_cast<UWORD>(BAND_RECORD_SIZE * mBands);
    switch (message.mMethod)
    {
    case P_BAND_SET:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1 + BAND_RECORD_SIZE))
            return true;
        const UBYTE band = message.GetUBYTE(0);
        if (band >= mBands)
        {
            LogError(JX_HERE, "Parametric EQ Band number out-of-range = %d", band);
            return true;
        }
        StoreBand(band, message, 1);
        WriteBand(band);
        WriteBypassSwitch();
        break;
    }
    case P_ALL_BANDS:
        if (!HasPayload(JX_HERE, mObjectName, message, static_cast<UWORD>(bandsEnd + 1)))
            return true;
        for (UBYTE b = 0; b < mBands; ++b)
        {
            StoreBand(b, message, static_cast<UWORD>(BAND_RECORD_SIZE * b));
            WriteBand(b);
        }
        *mBypass = message.GetUBYTE(bandsEnd);
        WriteBypassSwitch();
        break;
    case P_BYPASS:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        // The switch follows with the next band set.
        *mBypass = message.GetUBYTE(0);
        break;
    case P_LISTEN:
    case P_LISTEN_FREQUENCY:
        // Listening is carried but not kept: the stored values stay as they are.
        if (!HasPayload(JX_HERE, mObjectName, message, message.mMethod == P_LISTEN ? 1 : 2))
            return true;
        break;
    default:
        return false;
    }
    MarkChanged();
    PassOn(message);
    return true;
}

void cParametricEQ::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version != 1 && version != 2)
    {
        LogError(JX_HERE, "PEQ - Mismatch version numbers");
        return;
    }
    const UWORD bandsEnd = static_cast<UWORD>(1 + BAND_RECORD_SIZE * mBands);
    if (!HasPayload(JX_HERE, mObjectName, message, static_cast<UWORD>(bandsEnd + 1)))
        return;
    bool changed = false;
    for (UBYTE b = 0; b < mBands; ++b)
    {
        bool coefficientsChanged = false;
        changed |= StoreBand(b, message, static_cast<UWORD>(1 + BAND_RECORD_SIZE * b), &coefficientsChanged);
        if (coefficientsChanged)
            WriteBand(b);
    }
    const UBYTE bypass = message.GetUBYTE(bandsEnd);
    if (bypass != *mBypass)
    {
        *mBypass = bypass;
        WriteBypassSwitch();
        InformAll();
    }
    else if (changed)
        InformAll();
    MarkChanged();
}

void cParametricEQ::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(static_cast<UWORD>(BAND_RECORD_SIZE * mBands + 2));
    status.SetUBYTE(STATUS_VERSION, 0);
    for (UBYTE b = 0; b < mBands; ++b)
        PutBand(status, static_cast<UWORD>(1 + BAND_RECORD_SIZE * b), b);
    status.SetUBYTE(*mBypass, static_cast<UWORD>(1 + BAND_RECORD_SIZE * mBands));
}

void cParametricEQ::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_BAND_SET:
        LogError(JX_HERE, "M_EQ_BAND_SET - Cannot by read");
        return;
    case P_ALL_BANDS:
        PutAllBands(StartReply(connectionId, handle, destinationMethod, 0));
        Send(mReplyMessage);
        return;
    case P_BYPASS:
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mBypass);
        return;
    case P_LISTEN:
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mListen);
        return;
    case P_LISTEN_FREQUENCY:
        SendReplyUWORD(connectionId, handle, destinationMethod, *mListenFrequency);
        return;
    default:
        cProcessingStore<cAudioObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
}
