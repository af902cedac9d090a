#include "StageBox/Core/SignalGeneratorManager.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"
#include "StageBox/Core/SignalGeneratorDriver.h"

#include <cmath>

namespace
{
constexpr double kSampleRate = 96000.0;
constexpr double kPi = 3.141592654;
constexpr double kFullScale = 8388608.0;
// Below this the stored word (level less the DSP offset) no longer fits 16 bits.
constexpr SWORD kLowestLevel = -98 * 256;

constexpr SLONG kWhiteNoise[cSignalGeneratorDriver::NOISE_FILTER_WORDS] = {0, 0, 0, 0, 0x400000, 0, 0, 0, 0, 0x40000};
constexpr SLONG kPinkNoise[cSignalGeneratorDriver::NOISE_FILTER_WORDS] = {
    -32856, 22558, 751617, 3436312, 55419, 2445537, -5013141, -225231, 486856, 2568122};

SLONG Fixed(double value)
{
    return static_cast<SLONG>(value * kFullScale);
}
} // namespace

cSignalGeneratorManager::cSignalGeneratorManager(cSignalGeneratorDriver* driver, cNonVolatileStorageManager* storage)
    : cInformingObject<cNetObject>("Signal Generator Manager", NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mBlock(storage, "Signal Generator Manager")
{
    mSignalType = mBlock.Take<ULONG>();
    mFrequency = mBlock.Take<UWORD>();
    mStoredLevel = mBlock.Take<SWORD>();
    mMute = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        *mSignalType = SINE;
        *mFrequency = DEFAULT_FREQUENCY;
        *mStoredLevel = -LEVEL_OFFSET;
        *mMute = 0;
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    OnSignalTypeChange();
    OnFrequencyChange();
    ApplyLevel();
    ApplyMute();
}

cSignalGeneratorManager::~cSignalGeneratorManager()
{
    UnregisterNetworkObject();
}

void cSignalGeneratorManager::ComputeBandPass(double hertz, SLONG* words)
{
    const float fs = static_cast<float>(hertz);
    const double gain = std::pow(10.0, 1.95 - 0.5 * std::log10(static_cast<double>(fs)));
    const float w = static_cast<float>(2.0 * kPi * fs);
    const float c = static_cast<float>(w / std::tan(kPi * fs / kSampleRate));
    const double ww = static_cast<double>(w) * w;
    const double cc = static_cast<double>(c) * c;
    const double k = 0.22936 * w * c;
    const double g = 1.0 / (2.0 * (ww + cc + k));
    words[0] = Fixed(-k * g);
    words[1] = 0;
    words[2] = Fixed(-(cc - k + ww) * g);
    words[3] = Fixed(static_cast<float>((2.0 * cc - 2.0 * ww) * g));
    words[4] = Fixed(k * g);
    for (int i = 5; i < 9; ++i)
        words[i] = 0;
    words[9] = Fixed(static_cast<float>(gain / 32.0));
}

void cSignalGeneratorManager::ApplyLevel()
{
    const SLONG coefficient = cCoeffLookup::GetCoeff24Bit(*mStoredLevel, 0, 0);
    if (*mMute != 0)
        return;
    if (*mSignalType == SINE)
        mDriver->WriteOutputLevels(coefficient, 0);
    else
        mDriver->WriteOutputLevels(0, coefficient);
}

void cSignalGeneratorManager::ApplyMute()
{
    if (*mMute != 0)
        mDriver->WriteOutputLevels(0, 0);
    else
        ApplyLevel();
}

void cSignalGeneratorManager::OnFrequencyChange()
{
    const double hertz = UWORDToFrequency(*mFrequency);
    switch (*mSignalType)
    {
    case SINE:
    {
        const double angle = 2.0 * M_PI * hertz / kSampleRate;
        mDriver->WriteSineCoefficients(Fixed(std::cos(angle)), Fixed(std::sin(angle)));
        return;
    }
    case BAND_PASS_NOISE:
    {
        SLONG words[cSignalGeneratorDriver::NOISE_FILTER_WORDS];
        ComputeBandPass(hertz, words);
        mDriver->WriteNoiseFilter(words);
        return;
    }
    case WHITE_NOISE:
    case PINK_NOISE:
        return;
    default:
        LogError(JX_HERE, "Unknown SignalType = %d", static_cast<int>(*mSignalType));
        return;
    }
}

void cSignalGeneratorManager::OnSignalTypeChange()
{
    // The level first, so it moves between the sine and the noise word before the filter changes.
    ApplyLevel();
    switch (*mSignalType)
    {
    case SINE:
        OnFrequencyChange();
        return;
    case WHITE_NOISE:
        mDriver->WriteNoiseFilter(kWhiteNoise);
        return;
    case PINK_NOISE:
        mDriver->WriteNoiseFilter(kPinkNoise);
        return;
    case BAND_PASS_NOISE:
        OnFrequencyChange();
        return;
    default:
        LogError(JX_HERE, "Unknown SignalType = %d", static_cast<int>(*mSignalType));
        return;
    }
}

UWORD cSignalGeneratorManager::LevelOnWire() const
{
    if (*mStoredLevel == LEVEL_OFF)
        return SWORDToUWORD(LEVEL_OFF);
    return SWORDToUWORD(static_cast<SWORD>(*mStoredLevel + LEVEL_OFFSET));
}

void cSignalGeneratorManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        ReplyStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        LogError(JX_HERE, "Signal Generator should not be store in a patch (because it's not mix config aware)");
        SetStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_SIGNAL_TYPE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        *mSignalType = message.GetUBYTE(0);
        OnSignalTypeChange();
        break;
    case M_FREQUENCY:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        *mFrequency = message.GetUWORD(0);
        OnFrequencyChange();
        break;
    case M_LEVEL:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        const SWORD level = UWORDToSWORD(message.GetUWORD(0));
        // A level the stored word cannot hold is off, never a wrapped full-scale tone.
        *mStoredLevel = level <= kLowestLevel ? LEVEL_OFF : static_cast<SWORD>(level - LEVEL_OFFSET);
        ApplyLevel();
        break;
    }
    case M_MUTE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        *mMute = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
        ApplyMute();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    PassOn(message);
}

void cSignalGeneratorManager::SetStatus(cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Mismatched version numbers");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, STATUS_LENGTH))
        return;
    *mSignalType = message.GetUBYTE(1);
    *mFrequency = message.GetUWORD(2);
    *mStoredLevel = static_cast<SWORD>(message.GetUWORD(4));
    *mMute = UBYTEToBool(message.GetUBYTE(6)) ? 1 : 0;
    OnSignalTypeChange();
    ApplyMute();
    OnFrequencyChange();
    InformUBYTE(M_SIGNAL_TYPE, static_cast<UBYTE>(*mSignalType));
    InformUWORD(M_FREQUENCY, *mFrequency);
    InformUWORD(M_LEVEL, LevelOnWire());
    InformUBYTE(M_MUTE, *mMute);
}

void cSignalGeneratorManager::ReplyStatus(const cJXNetMessage& request)
{
    cJXNetMessage& reply = PrepareReply(mReplyMessage, request.mConnectionId, request.mSource, M_REPLY_OK,
                                        STATUS_LENGTH);
    reply.SetUBYTE(STATUS_VERSION, 0);
    reply.SetUBYTE(static_cast<UBYTE>(*mSignalType & 0xFF), 1);
    reply.SetUWORD(*mFrequency, 2);
    reply.SetUWORD(static_cast<UWORD>(*mStoredLevel), 4);
    reply.SetUBYTE(*mMute, 6);
    Send(reply);
}

void cSignalGeneratorManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case M_SIGNAL_TYPE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(*mSignalType));
        return;
    case M_FREQUENCY:
        SendReplyUWORD(connectionId, handle, destinationMethod, *mFrequency);
        return;
    case M_LEVEL:
        SendReplyUWORD(connectionId, handle, destinationMethod, LevelOnWire());
        return;
    case M_MUTE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, *mMute);
        return;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
}
