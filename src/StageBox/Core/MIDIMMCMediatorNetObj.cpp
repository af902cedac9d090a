#include "StageBox/Core/MIDIMMCMediatorNetObj.h"

#include "JXNet/Core/LogFunctions.h"

namespace
{
// MMC command bytes of methods 4096 to 4101.
constexpr UBYTE kCommands[6] = {0x02, 0x09, 0x01, 0x04, 0x05, 0x06};
} // namespace

cMIDIMMCMediatorNetObj::cMIDIMMCMediatorNetObj() : cNetObject("MIDI MMC Mediator", 8)
{
}

cMIDIMMCMediatorNetObj::~cMIDIMMCMediatorNetObj()
{
    UnregisterNetworkObject();
}

void cMIDIMMCMediatorNetObj::SendMMCCommand(UBYTE command)
{
    cJXNetMessage message(6);
    message.mMethod = M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    const UBYTE bytes[6] = {0xF0, 0x7F, mDeviceID, 0x06, command, 0xF7};
    for (UWORD i = 0; i < 6; ++i)
        message.SetUBYTE(bytes[i], i);
    SendToInformList(message);
}

void cMIDIMMCMediatorNetObj::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= M_MIDI_MMC_MEDIATOR_PLAY && method <= M_MIDI_MMC_MEDIATOR_DEVICE_ID && message.mLength < 1)
    {
        LogError(JX_HERE, "%s - Message too short (%d bytes) for method %d", mObjectName, message.mLength, method);
        return;
    }
    if (method >= M_MIDI_MMC_MEDIATOR_PLAY && method <= M_MIDI_MMC_MEDIATOR_RECORD_STROBE)
    {
        if (message.GetUBYTE(0) != 0)
            SendMMCCommand(kCommands[method - M_MIDI_MMC_MEDIATOR_PLAY]);
        SendToInformList(message);
        return;
    }
    switch (method)
    {
    case M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE:
        LogError(JX_HERE, "EM - M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE should not come!");
        break;
    case M_MIDI_MMC_MEDIATOR_DEVICE_ID:
        mDeviceID = message.GetUBYTE(0);
        if (mDeviceID > MAXIMUM_DEVICE_ID)
        {
            LogError(JX_HERE, "MIDI Channel Out of range");
            mDeviceID = 0;
            message.SetUBYTE(0, 0);
        }
        SendToInformList(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}
