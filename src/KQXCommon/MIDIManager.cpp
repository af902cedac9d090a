#include "KQXCommon/MIDIManager.h"

#include "JXNet/Core/EventLoggerInterface.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/AbstractMIDISendReceiver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Expected lengths of the system-common messages 0xF1 to 0xF6, status byte included.
constexpr UBYTE kSystemCommonLength[6] = {2, 3, 2, 0, 0, 1};

bool IsStatus(UBYTE byte)
{
    return (byte & 0x80) != 0;
}

// Data bytes of a channel message of this status.
UWORD ChannelDataBytes(UBYTE status)
{
    const UBYTE type = status & 0xF0;
    return (type == 0xC0 || type == 0xD0) ? 1 : 2;
}
} // namespace

cMIDIManager::cMIDIManager(const char* name, cAbstractMIDISendReceiver* port, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, true), mPort(port), mOutputMessage(OUTPUT_BUFFER_SIZE)
{
    mOutputMessage.mMethod = MIDI_BYTES_PARAMETER;
    mOutputMessage.mConnectionId = 0xFFFF;
    mOutputMessage.mDestination = 0xFFFF;
    mOutputMessage.SetLength(0);
}

cMIDIManager::~cMIDIManager()
{
    UnregisterNetworkObject();
}

void cMIDIManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case MIDI_BYTES_PARAMETER:
        ParseMIDIMessage(message);
        SendToInformList(message);
        break;
    case MIDI_BYTES_BASE_PARSER_PARAMETER:
        cMIDIManager::ParseMIDIMessage(message);
        SendToInformList(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cMIDIManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != MIDI_CHANNEL_PARAMETER)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod, mMIDIChannel);
}

void cMIDIManager::ActionTick()
{
    if (mSuspended)
        return;
    if (mPort != nullptr)
    {
        const UWORD count = std::min<UWORD>(mPort->ReadMIDIBytes(mInputBuffer), MIDI_MESSAGE_SIZE);
        for (UWORD i = 0; i < count; ++i)
            ParseMIDIByte(static_cast<UBYTE>(mInputBuffer[i]));
    }
    if (mPendingOutputCount != 0)
        FlushOutput();
}

void cMIDIManager::SendOnParameter(UWORD method, const UBYTE* bytes, UWORD length)
{
    cJXNetMessage message(length);
    message.mMethod = method;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    if (length != 0)
        std::memcpy(message.GetPointer(0), bytes, length);
    SendToInformList(message);
}

void cMIDIManager::FlushOutput()
{
    mOutputMessage.mSource = mHandle;
    mOutputMessage.SetLength(mPendingOutputCount);
    SendToInformList(mOutputMessage);
    mPendingOutputCount = 0;
}

void cMIDIManager::ForwardCurrentMessage()
{
    if (mMessageCount == 0)
        return;
    // Flushed before it would overflow, so the batch never outgrows its buffer.
    if (mPendingOutputCount + mMessageCount > OUTPUT_BUFFER_SIZE)
        FlushOutput();
    std::memcpy(mOutputMessage.GetPointer(mPendingOutputCount), mMessage, mMessageCount);
    mPendingOutputCount = static_cast<UWORD>(mPendingOutputCount + mMessageCount);
}

void cMIDIManager::ParseMIDIByte(UBYTE byte)
{
    if (byte >= 0x80 && byte <= 0xEF)
    {
        mRunningStatus = byte;
        mMessage[0] = byte;
        mMessageCount = 1;
        mSysExInProgress = false;
        mSystemCommonInProgress = false;
        return;
    }
    if (byte >= 0xF8)
    {
        if (!RealTime(byte))
            SendOnParameter(MIDI_BYTES_PARAMETER, &byte, 1);
        return;
    }
    if (byte == 0xF0)
    {
        mSysExInProgress = true;
        mSysExTruncated = false;
        mSystemCommonInProgress = false;
        mRunningStatus = byte;
        mMessage[0] = byte;
        mMessageCount = 1;
        return;
    }
    if (byte >= 0xF1 && byte <= 0xF6)
    {
        mSysExInProgress = false;
        mRunningStatus = byte;
        mMessage[0] = byte;
        mMessageCount = 1;
        mSystemCommonLength = kSystemCommonLength[byte - 0xF1];
        mSystemCommonInProgress = true;
        if (mSystemCommonLength <= 1)
        {
            ForwardCurrentMessage();
            mSystemCommonInProgress = false;
        }
        return;
    }
    if (byte == 0xF7)
    {
        // An end byte without a SysEx under way belongs to nothing.
        if (!mSysExInProgress)
            return;
        mMessage[mMessageCount++] = 0xF7;
        std::memcpy(mSysExBuffer, mMessage, mMessageCount);
        mSysExLength = mMessageCount;
        // A cut-down SysEx is passed on but never offered to the handlers, which would
        // read it as something it is not.
        if (mSysExTruncated || !SysExReceived())
            ForwardCurrentMessage();
        mSysExInProgress = false;
        mRunningStatus = 0;
        mMessageCount = 0;
        return;
    }

    // A data byte.
    if (mRunningStatus == 0)
        return;
    if (mSysExInProgress)
    {
        // The last slot stays free for the end byte.
        if (mMessageCount < MIDI_MESSAGE_SIZE - 1)
            mMessage[mMessageCount++] = byte;
        else
            mSysExTruncated = true;
        return;
    }
    if (mSystemCommonInProgress)
    {
        mMessage[mMessageCount++] = byte;
        if (mMessageCount >= mSystemCommonLength)
        {
            if (!DispatchSystemCommon())
                ForwardCurrentMessage();
            mSystemCommonInProgress = false;
            mMessageCount = 1;
        }
        return;
    }
    if (mRunningStatus >= 0xF0)
        return; // a finished system message leaves no running status for data bytes
    if (mMessageCount == 0)
    {
        mMessage[0] = mRunningStatus;
        mMessageCount = 1;
    }
    mMessage[mMessageCount++] = byte;
    if (mMessageCount < 1 + ChannelDataBytes(mRunningStatus))
        return;
    if (!DispatchChannelMessage(mMessage, false))
        ForwardCurrentMessage();
    mMessageCount = 1;
}

bool cMIDIManager::DispatchChannelMessage(const UBYTE* message, bool fromNetMessage)
{
    const UBYTE status = message[0];
    const UBYTE type = status & 0xF0;
    const UBYTE channel = status & 0x0F;
    // Program change selects scenes, so only the manager's own channel carries it.
    const bool onChannel = type == 0xC0 ? channel == mMIDIChannel : IsOnMyChannel(status);
    if (!onChannel)
        return false;
    switch (type)
    {
    case 0x80:
        return NoteOff(channel, message[1], message[2]);
    case 0x90:
        return NoteOn(channel, message[1], message[2]);
    case 0xA0:
        return PolyPressure(channel, message[1], message[2]);
    case 0xB0:
        return ControlChange(channel, message[1], message[2], fromNetMessage);
    case 0xC0:
        return ProgramChange(message[1]);
    case 0xD0:
        return ChannelPressure(channel, message[1]);
    case 0xE0:
        return PitchBend(channel, message[1], message[2]);
    default:
        return false;
    }
}

bool cMIDIManager::DispatchSystemCommon()
{
    switch (mMessage[0])
    {
    case 0xF1:
        return mMessageCount >= 2 && MTCQuarterFrame(mMessage[1]);
    case 0xF2:
        return mMessageCount >= 3 && SongPosition(mMessage[1], mMessage[2]);
    case 0xF3:
        return mMessageCount >= 2 && SongSelect(mMessage[1]);
    case 0xF6:
        return TuneRequest();
    default:
        return false;
    }
}

void cMIDIManager::SendMIDIToPort(const UBYTE* bytes, UWORD length)
{
    if (mPort != nullptr && length != 0)
        mPort->WriteMIDIBytes(reinterpret_cast<const char*>(bytes), length);
}

bool cMIDIManager::IsOnMyChannel(UBYTE status)
{
    return (status & 0x0F) == mMIDIChannel;
}

UWORD cMIDIManager::ParseSysExFromMessage(const UBYTE* bytes, UWORD length, UWORD offset)
{
    UWORD end = static_cast<UWORD>(offset + 1);
    while (end < length && !IsStatus(bytes[end]))
        ++end;
    if (end >= length)
        return length; // cut at the end of the buffer
    if (bytes[end] != 0xF7)
        return end; // another status ends the SysEx unhandled
    const UWORD size = static_cast<UWORD>(end - offset + 1);
    bool consumed = false;
    // Copied with a bound: a longer SysEx is written on whole without being handled here.
    if (size <= MIDI_MESSAGE_SIZE)
    {
        std::memcpy(mSysExBuffer, bytes + offset, size);
        mSysExLength = size;
        consumed = SysExReceived();
    }
    if (!consumed)
        SendMIDIToPort(bytes + offset, size);
    return static_cast<UWORD>(end + 1);
}

void cMIDIManager::ParseMIDIMessage(cJXNetMessage& message)
{
    if (mSuspended)
        return;
    const UBYTE* bytes = message.GetPointer(0);
    const UWORD length = message.mLength;
    UBYTE status = 0;
    UWORD i = 0;
    while (i < length)
    {
        const UWORD start = i;
        const UBYTE byte = bytes[i];
        if (byte >= 0xF0)
        {
            bool consumed = false;
            UWORD size = 1;
            switch (byte)
            {
            case 0xF4:
            case 0xF5:
            case 0xF9:
            case 0xFD:
            {
                char text[64];
                std::snprintf(text, sizeof text, "Invalid MIDI status byte: 0x%X", byte);
                if (cEventLogger* logger = GetEventLogger())
                    logger->ReportUserError(text);
                return;
            }
            case 0xF7:
                ++i;
                continue;
            case 0xF0:
                status = 0;
                i = ParseSysExFromMessage(bytes, length, i);
                continue;
            case 0xF1:
            case 0xF3:
                status = 0;
                if (i + 1 >= length || IsStatus(bytes[i + 1]))
                    return;
                consumed = byte == 0xF1 ? MTCQuarterFrame(bytes[i + 1]) : SongSelect(bytes[i + 1]);
                size = 2;
                break;
            case 0xF2:
                status = 0;
                if (i + 2 >= length || IsStatus(bytes[i + 1]) || IsStatus(bytes[i + 2]))
                    return;
                consumed = SongPosition(bytes[i + 1], bytes[i + 2]);
                size = 3;
                break;
            case 0xF6:
                status = 0;
                consumed = TuneRequest();
                break;
            default:
                consumed = RealTime(byte);
                break;
            }
            if (!consumed)
                SendMIDIToPort(bytes + start, size);
            i = static_cast<UWORD>(i + size);
            continue;
        }

        UWORD dataStart = i;
        if (IsStatus(byte))
        {
            status = byte;
            dataStart = static_cast<UWORD>(i + 1);
        }
        else if (status == 0)
            return; // data before any status
        const UWORD dataBytes = ChannelDataBytes(status);
        if (dataStart + dataBytes > length)
            return; // cut at the end of the buffer
        UBYTE complete[3] = {status, bytes[dataStart], 0};
        if (dataBytes == 2)
            complete[2] = bytes[dataStart + 1];
        if (IsStatus(complete[1]) || (dataBytes == 2 && IsStatus(complete[2])))
        {
            // A status inside the message: the broken message is dropped, parsing resumes there.
            i = IsStatus(complete[1]) ? dataStart : static_cast<UWORD>(dataStart + 1);
            continue;
        }
        if (!DispatchChannelMessage(complete, true))
            SendMIDIToPort(bytes + start, static_cast<UWORD>(dataStart + dataBytes - start));
        i = static_cast<UWORD>(dataStart + dataBytes);
    }
}

bool cMIDIManager::NoteOff(UBYTE, UBYTE, UBYTE)
{
    return false;
}

bool cMIDIManager::NoteOn(UBYTE, UBYTE, UBYTE)
{
    return false;
}

bool cMIDIManager::PolyPressure(UBYTE, UBYTE, UBYTE)
{
    return false;
}

bool cMIDIManager::ControlChange(UBYTE, UBYTE, UBYTE, bool)
{
    return false;
}

bool cMIDIManager::ProgramChange(UBYTE)
{
    return false;
}

bool cMIDIManager::ChannelPressure(UBYTE, UBYTE)
{
    return false;
}

bool cMIDIManager::PitchBend(UBYTE, UBYTE, UBYTE)
{
    return false;
}

bool cMIDIManager::MTCQuarterFrame(UBYTE)
{
    return false;
}

bool cMIDIManager::SongPosition(UBYTE, UBYTE)
{
    return false;
}

bool cMIDIManager::SongSelect(UBYTE)
{
    return false;
}

bool cMIDIManager::TuneRequest()
{
    return false;
}

bool cMIDIManager::RealTime(UBYTE)
{
    return false;
}

bool cMIDIManager::SysExReceived()
{
    return false;
}
