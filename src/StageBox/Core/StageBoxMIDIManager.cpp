#include "StageBox/Core/StageBoxMIDIManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/NonVolatileWord.h"
#include "StageBox/Core/StageBoxMIDIEngineInterface.h"

#include <chrono>
#include <cmath>
#include <cstring>

constexpr UBYTE cStageBoxMIDIManager::SYSEX_HEADER[6];

namespace
{
constexpr UWORD kStartGuard = 0xFEC2;
constexpr UWORD kEndGuard = 0x203A;
constexpr UBYTE kNoBus = 0xFF;
// F0, identity, 01 00, channel, type ... F7.
constexpr UWORD kSysExOverhead = 11;
constexpr UWORD kSysExBodyOffset = 10;

enum eStripKind
{
    KIND_INPUT,
    KIND_MIX,
    KIND_FX_RETURN,
};

bool IsGroup(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_GROUP || type == CHANNEL_STRIP_STEREO_GROUP;
}

bool IsAux(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_AUX || type == CHANNEL_STRIP_STEREO_AUX;
}

bool IsMatrix(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_MATRIX || type == CHANNEL_STRIP_STEREO_MATRIX;
}

bool IsAllowedNameCharacter(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ')
        return true;
    static const char kMarks[] = "!\"`%^&*()_-+={}[]:;@'~#\\/|?<>,.";
    return c != '\0' && std::strchr(kMarks, c) != nullptr;
}

qint64 SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

cStageBoxMIDIManager::cStageBoxMIDIManager(cStageBoxMIDIEngineInterface* engine, cNonVolatileStorageManager* storage)
    : cMIDIManager("MIDI Manager", nullptr, 5), mEngine(engine), mClock(SteadyMilliseconds)
{
    if (storage != nullptr)
    {
        mStartGuard = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(UWORD), "MIDI Manager start guard"));
        mChannelSlot = static_cast<UBYTE*>(storage->AllocateBBSRAM(1, "MIDI Manager channel"));
        mEndGuard = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(UWORD), "MIDI Manager end guard"));
    }
    else
    {
        mStartGuard = &mFallback[0];
        mChannelSlot = &mFallback[2];
        mEndGuard = &mFallback[3];
    }
    UBYTE channel = *mChannelSlot;
    if (ReadNonVolatileUWORD(mStartGuard) != kStartGuard || ReadNonVolatileUWORD(mEndGuard) != kEndGuard
        || channel > MAXIMUM_BASE_CHANNEL)
    {
        channel = DEFAULT_MIDI_CHANNEL;
        *mChannelSlot = channel;
        WriteNonVolatileUWORD(mStartGuard, kStartGuard);
        WriteNonVolatileUWORD(mEndGuard, kEndGuard);
    }
    SetMIDIChannel(channel);

    if (mEngine != nullptr)
        mEngine->SetMIDIManager(this);
    QueueParameterLink("StageBox Scene Manager", PARAMETER_BASE, "MIDI Manager", SCENE_RECALL_PARAMETER, true, false,
                       true);
}

cStageBoxMIDIManager::~cStageBoxMIDIManager()
{
    UnregisterNetworkObject();
    if (mEngine != nullptr)
        mEngine->SetMIDIManager(nullptr);
}

sMixerConfigurationSettings cStageBoxMIDIManager::GetConfiguration() const
{
    return mEngine != nullptr ? mEngine->GetMixerConfiguration() : sMixerConfigurationSettings();
}

void cStageBoxMIDIManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_SET_MIDI_CHANNEL:
        SetMIDIChannelNumber(message);
        break;
    case SCENE_RECALL_PARAMETER:
        RecallScene(message);
        break;
    default:
        cMIDIManager::EntrypointMessage(message);
        break;
    }
}

void cStageBoxMIDIManager::SetMIDIChannelNumber(cJXNetMessage& message)
{
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s - MIDI channel message too short: %d bytes", mObjectName, message.mLength);
        return;
    }
    UBYTE channel = message.GetUBYTE(0);
    if (channel > MAXIMUM_BASE_CHANNEL)
    {
        LogError(JX_HERE, "MIDI Channel Out of range");
        channel = 0;
        message.SetUBYTE(channel, 0);
    }
    *mChannelSlot = channel;
    SetMIDIChannel(channel);
    SendToInformList(message);
}

void cStageBoxMIDIManager::RecallScene(cJXNetMessage& message)
{
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "%s - Scene message too short: %d bytes", mObjectName, message.mLength);
        return;
    }
    const UWORD scene = message.GetUWORD(0);
    // Scenes are numbered 0 to 499.
    if (scene >= NUMBER_OF_SCENES)
        return;
    mSceneBank = static_cast<UBYTE>(scene / 128);
    const UBYTE channel = GetMIDIChannel();
    const UBYTE bank[3] = {static_cast<UBYTE>(0xB0 | channel), 0x00, mSceneBank};
    const UBYTE program[2] = {static_cast<UBYTE>(0xC0 | channel), static_cast<UBYTE>(scene % 128)};
    SendMIDI(bank, sizeof bank);
    SendMIDI(program, sizeof program);
}

void cStageBoxMIDIManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    if (sourceMethod != MIDI_CLOCK_TEMPO_PARAMETER)
    {
        cMIDIManager::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUWORD(connectionId, handle, destinationMethod, mTempo);
}

void cStageBoxMIDIManager::ActionTick()
{
    cMIDIManager::ActionTick();
    if (mChangesPending)
    {
        ApplyPendingChanges();
        mChangesPending = false;
    }
}

bool cStageBoxMIDIManager::IsOnMyChannel(UBYTE status)
{
    const UBYTE channel = status & 0x0F;
    return channel >= GetMIDIChannel() && channel <= GetMIDIChannel() + 4;
}

// ---- the map ----

sChannelStripKey cStageBoxMIDIManager::GetChannelForMIDI(UBYTE midiChannel, UBYTE number) const
{
    const UBYTE base = GetMIDIChannel();
    if (midiChannel < base || midiChannel > base + 4)
        return sChannelStripKey();
    auto monoStereo = [number](eChannelStripType mono, eChannelStripType stereo) {
        if (number < 64)
            return sChannelStripKey(mono, number);
        if (number < 96)
            return sChannelStripKey(stereo, static_cast<UBYTE>(number - 64));
        return sChannelStripKey();
    };
    switch (midiChannel - base)
    {
    case 0:
        return number < 128 ? sChannelStripKey(CHANNEL_STRIP_INPUT, number) : sChannelStripKey();
    case 1:
        return monoStereo(CHANNEL_STRIP_MONO_GROUP, CHANNEL_STRIP_STEREO_GROUP);
    case 2:
        return monoStereo(CHANNEL_STRIP_MONO_AUX, CHANNEL_STRIP_STEREO_AUX);
    case 3:
        return monoStereo(CHANNEL_STRIP_MONO_MATRIX, CHANNEL_STRIP_STEREO_MATRIX);
    default:
        if (number < 16)
            return sChannelStripKey(CHANNEL_STRIP_MONO_FX_SEND, number);
        if (number < 32)
            return sChannelStripKey(CHANNEL_STRIP_STEREO_FX_SEND, static_cast<UBYTE>(number - 16));
        if (number < 48)
            return sChannelStripKey(CHANNEL_STRIP_FX_RETURN, static_cast<UBYTE>(number - 32));
        if (number < 54)
            return sChannelStripKey(CHANNEL_STRIP_MAIN, static_cast<UBYTE>(number - 48));
        if (number < 86)
            return sChannelStripKey(CHANNEL_STRIP_DCA, static_cast<UBYTE>(number - 54));
        return sChannelStripKey();
    }
}

UBYTE cStageBoxMIDIManager::GetMIDIChannelForChannelType(eChannelStripType type) const
{
    const UBYTE base = GetMIDIChannel();
    switch (type)
    {
    case CHANNEL_STRIP_INPUT:
        return base;
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_STEREO_GROUP:
        return static_cast<UBYTE>(base + 1);
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
        return static_cast<UBYTE>(base + 2);
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX:
        return static_cast<UBYTE>(base + 3);
    case CHANNEL_STRIP_MONO_FX_SEND:
    case CHANNEL_STRIP_STEREO_FX_SEND:
    case CHANNEL_STRIP_FX_RETURN:
    case CHANNEL_STRIP_MAIN:
    case CHANNEL_STRIP_DCA:
        return static_cast<UBYTE>(base + 4);
    default:
        LogError(JX_HERE, "Trying to get MIDI channel for an invalid MIDI Channel");
        return 0;
    }
}

UBYTE cStageBoxMIDIManager::GetNoteNumberForChannel(const sChannelStripKey& strip) const
{
    const UBYTE n = strip.mChannelStripTypeNumber;
    switch (strip.mChannelStripType)
    {
    case CHANNEL_STRIP_INPUT:
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_MONO_FX_SEND:
        return n;
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_STEREO_MATRIX:
        return static_cast<UBYTE>(64 + n);
    case CHANNEL_STRIP_STEREO_FX_SEND:
        return static_cast<UBYTE>(16 + n);
    case CHANNEL_STRIP_FX_RETURN:
        return static_cast<UBYTE>(32 + n);
    case CHANNEL_STRIP_MAIN:
        return static_cast<UBYTE>(48 + n);
    case CHANNEL_STRIP_DCA:
        return static_cast<UBYTE>(54 + n);
    default:
        LogError(JX_HERE, "Trying to get note number for an invalid MIDI Channel");
        return 0;
    }
}

sChannelStripKey cStageBoxMIDIManager::GetPairedMainChannel(const sChannelStripKey& strip) const
{
    if (strip.mChannelStripType != CHANNEL_STRIP_MAIN)
    {
        LogError(JX_HERE, "Asking for paired main for a channel that isn't a main");
        return sChannelStripKey();
    }
    const sMixerConfigurationSettings config = GetConfiguration();
    if (config.mMainLRStereo == 0)
        return sChannelStripKey();
    const UBYTE n = strip.mChannelStripTypeNumber;
    UBYTE pair;
    switch (n)
    {
    case 0: pair = 1; break;
    case 1: pair = 0; break;
    case 4: pair = 5; break;
    case 5: pair = 4; break;
    default: return sChannelStripKey();
    }
    if (pair >= config.GetNumberOfMainMixChannels())
        return sChannelStripKey();
    return sChannelStripKey(CHANNEL_STRIP_MAIN, pair);
}

UBYTE cStageBoxMIDIManager::MixBus(const sChannelStripKey& strip) const
{
    if (!IsMixStrip(strip.mChannelStripType) && !IsFXSend(strip.mChannelStripType))
        return kNoBus;
    return GetConfiguration().GetNumberOfMixChannel(strip);
}

bool cStageBoxMIDIManager::IsMixStrip(eChannelStripType type) const
{
    return IsGroup(type) || IsAux(type) || IsMatrix(type) || type == CHANNEL_STRIP_MAIN;
}

bool cStageBoxMIDIManager::IsFXSend(eChannelStripType type) const
{
    return type == CHANNEL_STRIP_MONO_FX_SEND || type == CHANNEL_STRIP_STEREO_FX_SEND;
}

bool cStageBoxMIDIManager::DoesStripExist(const sChannelStripKey& strip) const
{
    const UBYTE n = strip.mChannelStripTypeNumber;
    switch (strip.mChannelStripType)
    {
    case CHANNEL_STRIP_INPUT:
        return n < 128;
    case CHANNEL_STRIP_FX_RETURN:
        return n < 16;
    case CHANNEL_STRIP_DCA:
        return n < 32;
    case CHANNEL_STRIP_MAIN:
        return GetConfiguration().DoesMainMixChannelExist(n);
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX:
    case CHANNEL_STRIP_MONO_FX_SEND:
    case CHANNEL_STRIP_STEREO_FX_SEND:
        return GetConfiguration().DoesMixChannelExist(strip);
    default:
        return false;
    }
}

UWORD cStageBoxMIDIManager::MIDIValueToFaderPosition(UBYTE value)
{
    if (value == 0)
        return 0;
    if (value > 127)
        value = 127;
    return static_cast<UWORD>(value * 129 + 0x4A00);
}

UBYTE cStageBoxMIDIManager::FaderPositionToMIDIValue(UWORD position)
{
    if (position == 0)
        return 0;
    if (position <= 0x49FF)
        return 1;
    const int value = (position - 0x4A00) / 129;
    // MIDI data bytes stop at 127; positions above the top of the law would spill into a status.
    return static_cast<UBYTE>(value > 127 ? 127 : value);
}

bool cStageBoxMIDIManager::IsValidString(const UBYTE* text, UWORD length, char name[8])
{
    for (UWORD i = 0; i < NAME_LENGTH; ++i)
    {
        const char c = i < length ? static_cast<char>(text[i]) : ' ';
        if (!IsAllowedNameCharacter(c))
        {
            LogError(JX_HERE, "Error in MIDI string: String contains invalid character '%c'", c);
            return false;
        }
        name[i] = c;
    }
    return true;
}

// ---- received MIDI ----

bool cStageBoxMIDIManager::NoteOn(UBYTE channel, UBYTE note, UBYTE velocity)
{
    const sChannelStripKey strip = GetChannelForMIDI(channel, note);
    if (!DoesStripExist(strip))
        return false;
    if (velocity == 0)
        return true;
    return RecordPending(strip, ITEM_MUTE, 0, velocity >= 64 ? 1 : 0);
}

bool cStageBoxMIDIManager::ControlChange(UBYTE channel, UBYTE controller, UBYTE value, bool fromNetMessage)
{
    sNRPNRegisters& nrpn = mNRPN[fromNetMessage ? 1 : 0];
    switch (controller)
    {
    case 0:
        if (value > 3)
            return false;
        mSceneBank = value;
        return true;
    case 99:
        nrpn.mNumber = value;
        return true;
    case 98:
        nrpn.mParameter = value;
        return true;
    case 6:
        return DataEntry(channel, nrpn, value);
    case 38:
        switch (nrpn.mParameter)
        {
        case NRPN_LEVEL:
        case NRPN_MAIN_ASSIGNMENT:
        case NRPN_LEVEL_QUERY:
        case NRPN_DCA_ASSIGNMENT:
            return DoesStripExist(GetChannelForMIDI(channel, nrpn.mNumber));
        default:
            return false;
        }
    default:
        return false;
    }
}

bool cStageBoxMIDIManager::DataEntry(UBYTE channel, const sNRPNRegisters& nrpn, UBYTE value)
{
    const sChannelStripKey strip = GetChannelForMIDI(channel, nrpn.mNumber);
    if (!DoesStripExist(strip))
        return false;
    const eChannelStripType type = strip.mChannelStripType;
    switch (nrpn.mParameter)
    {
    case NRPN_LEVEL:
        if (type == CHANNEL_STRIP_DCA && strip.mChannelStripTypeNumber > 23)
            return false;
        return RecordPending(strip, ITEM_LEVEL, 0, value);
    case NRPN_MAIN_ASSIGNMENT:
        if (type != CHANNEL_STRIP_INPUT && !IsGroup(type) && type != CHANNEL_STRIP_FX_RETURN)
            return false;
        return RecordPending(strip, ITEM_MAIN, 0, value >= 64 ? 1 : 0);
    case NRPN_DCA_ASSIGNMENT:
    {
        const UBYTE group = value % 64;
        if (group >= 32 || type == CHANNEL_STRIP_DCA)
            return false;
        return RecordPending(strip, ITEM_DCA, group, value >= 64 ? 1 : 0);
    }
    case NRPN_LEVEL_QUERY:
    {
        const UBYTE echo[7] = {static_cast<UBYTE>(0xB0 | channel), 0x63, nrpn.mNumber, 0x62, NRPN_LEVEL_QUERY, 0x06,
                               value};
        SendMIDI(echo, sizeof echo);
        return false;
    }
    default:
        return false;
    }
}

bool cStageBoxMIDIManager::ProgramChange(UBYTE program)
{
    const UWORD scene = static_cast<UWORD>(mSceneBank * 128 + program);
    if (scene >= NUMBER_OF_SCENES)
        return true;
    cJXNetMessage recall(3);
    recall.mMethod = SCENE_RECALL_PARAMETER;
    recall.mConnectionId = 0xFFFF;
    recall.mDestination = 0xFFFF;
    recall.mSource = mHandle;
    recall.SetUWORD(scene, 0);
    recall.SetUBYTE(0, 2);
    SendToInformList(recall);
    return true;
}

bool cStageBoxMIDIManager::PitchBend(UBYTE channel, UBYTE lsb, UBYTE msb)
{
    if (channel != GetMIDIChannel() || lsb > 127 || msb > 127)
        return false;
    // 0 to 127 spans +5 dB to +60 dB of preamp gain, in 1/256 dB.
    const SWORD gain = static_cast<SWORD>(msb * 14080 / 127 + 1280);
    if (mEngine != nullptr)
        mEngine->SetPreampGain(static_cast<UBYTE>(lsb / 64), static_cast<UBYTE>(lsb % 64), gain);
    return true;
}

bool cStageBoxMIDIManager::RealTime(UBYTE status)
{
    if (status != 0xF8)
        return false;
    const qint64 now = mClock ? mClock() : SteadyMilliseconds();
    if (mClockCount >= CLOCK_RING_SIZE - 1)
    {
        const qint64 oldest = mClockCount < CLOCK_RING_SIZE ? mClockTimes[0] : mClockTimes[mClockIndex];
        const qint64 interval = now - oldest;
        // A burst of clocks within one millisecond tells no tempo.
        if (interval > 0)
        {
            const double tempo = std::round(60000.0 / static_cast<double>(interval));
            mTempo = static_cast<UWORD>(tempo > 65535.0 ? 65535.0 : tempo);
            if (mEngine != nullptr)
                mEngine->SetMIDIClockTempo(mTempo);
            const UBYTE bytes[2] = {static_cast<UBYTE>(mTempo >> 8), static_cast<UBYTE>(mTempo)};
            SendOnParameter(MIDI_CLOCK_TEMPO_PARAMETER, bytes, 2);
        }
    }
    mClockTimes[mClockIndex] = now;
    mClockIndex = (mClockIndex + 1) % CLOCK_RING_SIZE;
    if (mClockCount < CLOCK_RING_SIZE)
        ++mClockCount;
    return true;
}

bool cStageBoxMIDIManager::SysExReceived()
{
    return HandleSysEx(GetSysExBuffer(), GetSysExLength());
}

bool cStageBoxMIDIManager::HandleSysEx(const UBYTE* message, UWORD length)
{
    if (length < kSysExOverhead || message[length - 1] != 0xF7)
        return false;
    if (std::memcmp(message, SYSEX_HEADER, sizeof SYSEX_HEADER) != 0)
        return false;
    const UBYTE channel = message[8];
    const UBYTE type = message[9];
    if (channel > 15 || !IsOnMyChannel(channel))
        return false;
    const UBYTE* body = message + kSysExBodyOffset;
    const UWORD bodyLength = static_cast<UWORD>(length - kSysExOverhead);
    switch (type)
    {
    case SYSEX_NAME_REQUEST:
    case SYSEX_SET_NAME:
    case SYSEX_COLOUR_REQUEST:
    case SYSEX_SET_COLOUR:
        return HandleNameOrColour(channel, type, body, bodyLength);
    case SYSEX_PAD_REQUEST:
    case SYSEX_SET_PAD:
    case SYSEX_PHANTOM_REQUEST:
    case SYSEX_SET_PHANTOM:
        return HandlePreamp(channel, type, body, bodyLength);
    case SYSEX_SEND_LEVEL:
        if (bodyLength < 4)
            return false;
        return RecordPendingSendLevel(GetChannelForMIDI(channel, body[0]), GetChannelForMIDI(body[1], body[2]),
                                      body[3]);
    default:
        return false;
    }
}

bool cStageBoxMIDIManager::HandleNameOrColour(UBYTE channel, UBYTE type, const UBYTE* body, UWORD bodyLength)
{
    if (bodyLength < 1 || mEngine == nullptr)
        return false;
    const UBYTE number = body[0];
    const sChannelStripKey strip = GetChannelForMIDI(channel, number);
    if (!DoesStripExist(strip))
        return false;
    // DCA strips above 23 have no name or colour.
    if (strip.mChannelStripType == CHANNEL_STRIP_DCA && strip.mChannelStripTypeNumber > 23)
        return false;
    switch (type)
    {
    case SYSEX_NAME_REQUEST:
    {
        UBYTE reply[1 + NAME_LENGTH] = {number};
        if (!mEngine->GetChannelName(strip, reinterpret_cast<char*>(reply + 1)))
            return true;
        // A stored name may hold any byte; one with the top bit set would end the SysEx early
        // for the receiver, so it goes out as a blank.
        for (UBYTE& c : reply)
            if (c >= 0x80)
                c = ' ';
        SendSysEx(channel, SYSEX_NAME_REPLY, reply, sizeof reply);
        return true;
    }
    case SYSEX_SET_NAME:
    {
        const UWORD characters = static_cast<UWORD>(bodyLength - 1);
        if (characters > NAME_LENGTH)
            return false;
        char name[NAME_LENGTH];
        if (IsValidString(body + 1, characters, name))
            mEngine->SetChannelName(strip, name);
        return true;
    }
    case SYSEX_COLOUR_REQUEST:
    {
        const UBYTE reply[2] = {number, mEngine->GetChannelColour(strip)};
        SendSysEx(channel, SYSEX_COLOUR_REPLY, reply, sizeof reply);
        return true;
    }
    default: // SYSEX_SET_COLOUR
        if (bodyLength < 2)
            return false;
        if (body[1] <= 7)
            mEngine->SetChannelColour(strip, body[1]);
        return true;
    }
}

bool cStageBoxMIDIManager::HandlePreamp(UBYTE channel, UBYTE type, const UBYTE* body, UWORD bodyLength)
{
    if (channel != GetMIDIChannel() || bodyLength < 1)
        return false;
    const UBYTE preamp = body[0];
    const bool valid = preamp < 128 && mEngine != nullptr;
    const UBYTE bank = static_cast<UBYTE>(preamp / 64);
    const UBYTE number = static_cast<UBYTE>(preamp % 64);
    switch (type)
    {
    case SYSEX_PAD_REQUEST:
    case SYSEX_PHANTOM_REQUEST:
    {
        bool on = false;
        if (valid)
            on = type == SYSEX_PAD_REQUEST ? mEngine->GetPreampPad(bank, number)
                                           : mEngine->GetPreampPhantomPower(bank, number);
        const UBYTE reply[2] = {preamp, static_cast<UBYTE>(on ? 127 : 0)};
        SendSysEx(channel, type == SYSEX_PAD_REQUEST ? SYSEX_PAD_REPLY : SYSEX_PHANTOM_REPLY, reply, sizeof reply);
        return true;
    }
    default: // SYSEX_SET_PAD, SYSEX_SET_PHANTOM
        if (bodyLength < 2 || !valid)
            return false;
        if (type == SYSEX_SET_PAD)
            mEngine->SetPreampPad(bank, number, body[1] > 63);
        else
            mEngine->SetPreampPhantomPower(bank, number, body[1] > 63);
        return true;
    }
}

// ---- pending changes ----

cStageBoxMIDIManager::sPendingValue* cStageBoxMIDIManager::FindPending(const sChannelStripKey& strip,
                                                                       ePendingItem item, UBYTE index)
{
    const UBYTE n = strip.mChannelStripTypeNumber;
    const eChannelStripType type = strip.mChannelStripType;
    auto select = [item, index](auto& s) -> sPendingValue* {
        switch (item)
        {
        case ITEM_MUTE: return &s.mMute;
        case ITEM_LEVEL: return &s.mLevel;
        case ITEM_DCA: return index < 32 ? &s.mDCA[index] : nullptr;
        default: return nullptr;
        }
    };
    auto selectSending = [&select, item](sSendingStrip& s) -> sPendingValue* {
        return item == ITEM_MAIN ? &s.mMain : select(s);
    };
    if (type == CHANNEL_STRIP_INPUT)
        return n < 128 ? selectSending(mInputs[n]) : nullptr;
    if (type == CHANNEL_STRIP_FX_RETURN)
        return n < 16 ? selectSending(mFXReturns[n]) : nullptr;
    if (type == CHANNEL_STRIP_DCA)
    {
        if (n >= 32)
            return nullptr;
        if (item == ITEM_MUTE)
            return &mDCAs[n].mMute;
        return item == ITEM_LEVEL && n < 24 ? &mDCAs[n].mLevel : nullptr;
    }
    const sMixerConfigurationSettings config = GetConfiguration();
    if (IsFXSend(type))
    {
        if (!config.DoesMixChannelExist(strip))
            return nullptr;
        const UBYTE fx = config.GetFXNumberFromChannelStripKey(strip);
        return fx < 16 ? select(mFXSends[fx]) : nullptr;
    }
    if (IsMixStrip(type))
    {
        const UBYTE bus = config.GetNumberOfMixChannel(strip);
        return bus < 64 ? selectSending(mMixes[bus]) : nullptr;
    }
    return nullptr;
}

bool cStageBoxMIDIManager::RecordPending(const sChannelStripKey& strip, ePendingItem item, UBYTE index, UBYTE value)
{
    sPendingValue* pending = FindPending(strip, item, index);
    if (pending == nullptr)
        return false;
    pending->mValue = value;
    pending->mPending = true;
    if (strip.mChannelStripType == CHANNEL_STRIP_MAIN)
    {
        const sChannelStripKey pair = GetPairedMainChannel(strip);
        if (sPendingValue* other = pair.mChannelStripType == CHANNEL_STRIP_MAIN ? FindPending(pair, item, index)
                                                                                 : nullptr)
        {
            other->mValue = value;
            other->mPending = true;
        }
    }
    mChangesPending = true;
    return true;
}

cStageBoxMIDIManager::sPendingValue* cStageBoxMIDIManager::FindPendingSend(const sChannelStripKey& source,
                                                                           UBYTE destinationBus)
{
    if (destinationBus >= 64)
        return nullptr;
    const UBYTE n = source.mChannelStripTypeNumber;
    switch (source.mChannelStripType)
    {
    case CHANNEL_STRIP_INPUT:
        return n < 128 ? &mInputs[n].mSends[destinationBus] : nullptr;
    case CHANNEL_STRIP_FX_RETURN:
        return n < 16 ? &mFXReturns[n].mSends[destinationBus] : nullptr;
    default:
        if (!IsMixStrip(source.mChannelStripType))
            return nullptr;
        const UBYTE bus = MixBus(source);
        return bus < 64 ? &mMixes[bus].mSends[destinationBus] : nullptr;
    }
}

bool cStageBoxMIDIManager::RecordPendingSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination,
                                                  UBYTE value)
{
    if (!DoesStripExist(source) || !DoesStripExist(destination))
        return false;
    const eChannelStripType from = source.mChannelStripType;
    const eChannelStripType to = destination.mChannelStripType;
    bool allowed = false;
    if (IsAux(to) || IsFXSend(to))
        allowed = from == CHANNEL_STRIP_INPUT || IsGroup(from) || from == CHANNEL_STRIP_FX_RETURN;
    else if (IsMatrix(to))
        allowed = IsGroup(from) || IsAux(from) || from == CHANNEL_STRIP_MAIN;
    if (!allowed)
        return false;
    const UBYTE destinationBus = MixBus(destination);
    sPendingValue* pending = FindPendingSend(source, destinationBus);
    if (pending == nullptr)
        return false;
    pending->mValue = value;
    pending->mPending = true;
    if (from == CHANNEL_STRIP_MAIN)
    {
        const sChannelStripKey pair = GetPairedMainChannel(source);
        if (pair.mChannelStripType == CHANNEL_STRIP_MAIN)
        {
            if (sPendingValue* other = FindPendingSend(pair, destinationBus))
            {
                other->mValue = value;
                other->mPending = true;
            }
        }
    }
    mChangesPending = true;
    return true;
}

void cStageBoxMIDIManager::ApplySendingStrip(sSendingStrip& strip, int kind, UBYTE number,
                                             const sMixerConfigurationSettings& config)
{
    cStageBoxMIDIEngineInterface& e = *mEngine;
    // FX return k lives on channel 2k of the FX-return mixer.
    const UBYTE channel = kind == KIND_FX_RETURN ? static_cast<UBYTE>(2 * number) : number;
    if (strip.mMute.mPending)
    {
        strip.mMute.mPending = false;
        const bool v = strip.mMute.mValue != 0;
        kind == KIND_INPUT ? e.SetInputMute(channel, v)
                           : kind == KIND_MIX ? e.SetMixMute(channel, v) : e.SetFXReturnMute(channel, v);
    }
    if (strip.mLevel.mPending)
    {
        strip.mLevel.mPending = false;
        const UWORD p = MIDIValueToFaderPosition(strip.mLevel.mValue);
        kind == KIND_INPUT ? e.SetInputFaderLevel(channel, p)
                           : kind == KIND_MIX ? e.SetMixFaderLevel(channel, p) : e.SetFXReturnFaderLevel(channel, p);
    }
    if (strip.mMain.mPending)
    {
        strip.mMain.mPending = false;
        const bool v = strip.mMain.mValue != 0;
        kind == KIND_INPUT ? e.SetInputMainAssignment(channel, v)
                           : kind == KIND_MIX ? e.SetMixMainAssignment(channel, v)
                                              : e.SetFXReturnMainAssignment(channel, v);
    }
    for (UBYTE group = 0; group < 32; ++group)
    {
        sPendingValue& d = strip.mDCA[group];
        if (!d.mPending)
            continue;
        d.mPending = false;
        const bool v = d.mValue != 0;
        kind == KIND_INPUT ? e.SetInputDCAAssignment(group, channel, v)
                           : kind == KIND_MIX ? e.SetMixDCAAssignment(channel, group, v)
                                              : e.SetFXReturnDCAAssignment(channel, group, v);
    }
    for (UBYTE mix = 0; mix < 64; ++mix)
    {
        sPendingValue& s = strip.mSends[mix];
        if (!s.mPending)
            continue;
        s.mPending = false;
        const UWORD p = MIDIValueToFaderPosition(s.mValue);
        if (kind == KIND_INPUT)
            e.SetInputSendLevel(channel, mix, p);
        else if (kind == KIND_FX_RETURN)
            e.SetFXReturnSendLevel(channel, mix, p);
        else
        {
            const eChannelStripType to = config.GetChannelStripTypeFromMixNumber(mix);
            if (to >= CHANNEL_STRIP_MONO_AUX && to <= CHANNEL_STRIP_STEREO_FX_SEND)
                e.SetMixSendLevel(channel, mix, p);
            else if (IsMatrix(to))
                e.SetMixMatrixSendLevel(channel, mix, p);
        }
    }
}

void cStageBoxMIDIManager::ApplyPendingChanges()
{
    if (mEngine == nullptr)
    {
        // Nothing to drive: the changes are dropped rather than kept for ever.
        for (sSendingStrip& s : mInputs)
            s = sSendingStrip();
        for (sSendingStrip& s : mMixes)
            s = sSendingStrip();
        for (sDCAStrip& s : mDCAs)
            s = sDCAStrip();
        for (sSendingStrip& s : mFXReturns)
            s = sSendingStrip();
        for (sFXSendStrip& s : mFXSends)
            s = sFXSendStrip();
        return;
    }
    const sMixerConfigurationSettings config = GetConfiguration();
    for (UBYTE n = 0; n < 128; ++n)
        ApplySendingStrip(mInputs[n], KIND_INPUT, n, config);
    for (UBYTE bus = 0; bus < 64; ++bus)
        ApplySendingStrip(mMixes[bus], KIND_MIX, bus, config);
    for (UBYTE n = 0; n < 32; ++n)
    {
        sDCAStrip& d = mDCAs[n];
        if (d.mMute.mPending)
        {
            d.mMute.mPending = false;
            mEngine->SetDCAMute(n, d.mMute.mValue != 0);
        }
        if (d.mLevel.mPending)
        {
            d.mLevel.mPending = false;
            mEngine->SetDCALevel(n, MIDIValueToFaderPosition(d.mLevel.mValue));
        }
    }
    for (UBYTE n = 0; n < 16; ++n)
        ApplySendingStrip(mFXReturns[n], KIND_FX_RETURN, n, config);
    for (UBYTE fx = 0; fx < 16; ++fx)
    {
        sFXSendStrip& f = mFXSends[fx];
        if (f.mMute.mPending)
        {
            f.mMute.mPending = false;
            mEngine->SetFXSendMute(fx, f.mMute.mValue != 0);
        }
        if (f.mLevel.mPending)
        {
            f.mLevel.mPending = false;
            mEngine->SetFXSendFaderLevel(fx, MIDIValueToFaderPosition(f.mLevel.mValue));
        }
        for (UBYTE group = 0; group < 32; ++group)
        {
            if (!f.mDCA[group].mPending)
                continue;
            f.mDCA[group].mPending = false;
            mEngine->SetFXSendDCAAssignment(fx, group, f.mDCA[group].mValue != 0);
        }
    }
}

// ---- sent MIDI ----

void cStageBoxMIDIManager::SendMIDI(const UBYTE* bytes, UWORD length)
{
    SendMIDIToPort(bytes, length);
    SendOnParameter(MIDI_BYTES_PARAMETER, bytes, length);
}

void cStageBoxMIDIManager::SendSysEx(UBYTE channel, UBYTE type, const UBYTE* body, UWORD bodyLength)
{
    UBYTE message[kSysExOverhead + 16];
    if (bodyLength > 16)
        return;
    std::memcpy(message, SYSEX_HEADER, sizeof SYSEX_HEADER);
    message[6] = 0x01;
    message[7] = 0x00;
    message[8] = channel;
    message[9] = type;
    std::memcpy(message + kSysExBodyOffset, body, bodyLength);
    message[kSysExBodyOffset + bodyLength] = 0xF7;
    SendMIDI(message, static_cast<UWORD>(kSysExOverhead + bodyLength));
}

void cStageBoxMIDIManager::SendMute(const sChannelStripKey& strip, bool muted)
{
    if (!DoesStripExist(strip))
        return;
    const UBYTE channel = GetMIDIChannelForChannelType(strip.mChannelStripType);
    const UBYTE note = GetNoteNumberForChannel(strip);
    const UBYTE message[5] = {static_cast<UBYTE>(0x90 | channel), note, static_cast<UBYTE>(muted ? 127 : 63), note,
                              0x00};
    SendMIDI(message, sizeof message);
}

void cStageBoxMIDIManager::SendFaderLevel(const sChannelStripKey& strip, UWORD position)
{
    if (!DoesStripExist(strip))
        return;
    ClearPending(FindPending(strip, ITEM_LEVEL, 0));
    const UBYTE channel = GetMIDIChannelForChannelType(strip.mChannelStripType);
    const UBYTE message[7] = {static_cast<UBYTE>(0xB0 | channel), 0x63, GetNoteNumberForChannel(strip), 0x62,
                              NRPN_LEVEL, 0x06, FaderPositionToMIDIValue(position)};
    SendMIDI(message, sizeof message);
}

void cStageBoxMIDIManager::SendMainAssignment(const sChannelStripKey& strip, bool assigned)
{
    if (!DoesStripExist(strip))
        return;
    ClearPending(FindPending(strip, ITEM_MAIN, 0));
    const UBYTE channel = GetMIDIChannelForChannelType(strip.mChannelStripType);
    const UBYTE message[7] = {static_cast<UBYTE>(0xB0 | channel), 0x63, GetNoteNumberForChannel(strip), 0x62,
                              NRPN_MAIN_ASSIGNMENT, 0x06, static_cast<UBYTE>(assigned ? 127 : 0)};
    SendMIDI(message, sizeof message);
}

void cStageBoxMIDIManager::SendDCAAssignment(const sChannelStripKey& strip, UBYTE group, bool assigned)
{
    if (group >= 32 || !DoesStripExist(strip))
        return;
    const UBYTE channel = GetMIDIChannelForChannelType(strip.mChannelStripType);
    const UBYTE message[7] = {static_cast<UBYTE>(0xB0 | channel), 0x63, GetNoteNumberForChannel(strip), 0x62,
                              NRPN_DCA_ASSIGNMENT, 0x06, static_cast<UBYTE>(assigned ? group + 64 : group)};
    SendMIDI(message, sizeof message);
}

void cStageBoxMIDIManager::SendSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination,
                                         UWORD position)
{
    if (!DoesStripExist(source) || !DoesStripExist(destination))
        return;
    ClearPending(FindPendingSend(source, MixBus(destination)));
    const UBYTE body[4] = {GetNoteNumberForChannel(source), GetMIDIChannelForChannelType(destination.mChannelStripType),
                           GetNoteNumberForChannel(destination), FaderPositionToMIDIValue(position)};
    SendSysEx(GetMIDIChannelForChannelType(source.mChannelStripType), SYSEX_SEND_LEVEL, body, sizeof body);
}
