#include "StageBox/Core/SceneCustomMIDI.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"

#include <cstring>

cSceneCustomMIDI::cSceneCustomMIDI() : cNetObject("Scene Custom MIDI", 2)
{
    QueueParameterLink("Scene Custom MIDI", MIDI_STRING_PARAMETER, "MIDI Manager", MIDI_STRING_PARAMETER, false, false,
                       false);
}

cSceneCustomMIDI::~cSceneCustomMIDI()
{
    UnregisterNetworkObject();
}

void cSceneCustomMIDI::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_STORE_MIDI_STRING:
        StoreString(message, 0);
        break;
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

bool cSceneCustomMIDI::StoreString(const cJXNetMessage& message, UWORD offset)
{
    if (message.mLength < offset + 1)
    {
        LogError(JX_HERE, "%s - Message too short: %d bytes", mObjectName, message.mLength);
        return false;
    }
    const UBYTE length = message.GetUBYTE(offset);
    if (length > MAXIMUM_STRING_LENGTH)
    {
        LogError(JX_HERE, "Length %d greater max allowed MIDI string length", length);
        mLength = 0;
        return false;
    }
    // The bytes are copied only as far as the message holds them.
    if (message.mLength < offset + 1 + length)
    {
        LogError(JX_HERE, "%s - Message too short: %d bytes for a string of %d", mObjectName, message.mLength, length);
        mLength = 0;
        return false;
    }
    mLength = length;
    if (length != 0)
        std::memcpy(mString, message.GetPointer(static_cast<UWORD>(offset + 1)), length);
    return true;
}

void cSceneCustomMIDI::SetStatus(const cJXNetMessage& message)
{
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s - Status too short: %d bytes", mObjectName, message.mLength);
        return;
    }
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "cSceneCustomMIDI::SetStatus() - Mismatched version numbers: %d", message.GetUBYTE(0));
        return;
    }
    if (!StoreString(message, 1) || mLength == 0)
        return;
    cJXNetMessage midi(mLength);
    midi.mMethod = MIDI_STRING_PARAMETER;
    midi.mConnectionId = 0xFFFF;
    midi.mDestination = 0xFFFF;
    midi.mSource = mHandle;
    std::memcpy(midi.GetPointer(0), mString, mLength);
    SendToInformList(midi);
}

void cSceneCustomMIDI::GetStatus(const cJXNetMessage& message)
{
    mReplyMessage.mConnectionId = message.mConnectionId;
    mReplyMessage.mDestination = message.mSource;
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetLength(static_cast<UWORD>(2 + mLength));
    mReplyMessage.SetUBYTE(STATUS_VERSION, 0);
    mReplyMessage.SetUBYTE(mLength, 1);
    if (mLength != 0)
        std::memcpy(mReplyMessage.GetPointer(2), mString, mLength);
    Send(mReplyMessage);
}
