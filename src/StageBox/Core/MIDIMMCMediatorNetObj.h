#pragma once

#include "JXNet/Core/NetObjct.h"

// "MIDI MMC Mediator": turns transport commands into MIDI Machine Control messages, sent on
// parameter 4102.
class cMIDIMMCMediatorNetObj : public cNetObject
{
public:
    enum : UWORD
    {
        M_MIDI_MMC_MEDIATOR_PLAY = PARAMETER_BASE,
        M_MIDI_MMC_MEDIATOR_PAUSE = PARAMETER_BASE + 1,
        M_MIDI_MMC_MEDIATOR_STOP = PARAMETER_BASE + 2,
        M_MIDI_MMC_MEDIATOR_FAST_FORWARD = PARAMETER_BASE + 3,
        M_MIDI_MMC_MEDIATOR_REWIND = PARAMETER_BASE + 4,
        M_MIDI_MMC_MEDIATOR_RECORD_STROBE = PARAMETER_BASE + 5,
        M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE = PARAMETER_BASE + 6,
        M_MIDI_MMC_MEDIATOR_DEVICE_ID = PARAMETER_BASE + 7,
    };
    static constexpr UBYTE MAXIMUM_DEVICE_ID = 15;

    cMIDIMMCMediatorNetObj();
    ~cMIDIMMCMediatorNetObj() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    UBYTE GetDeviceID() const { return mDeviceID; }

private:
    void SendMMCCommand(UBYTE command);

    UBYTE mDeviceID = 0;
};
