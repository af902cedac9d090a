#pragma once

#include "JXNet/Core/NetObjct.h"

#include <atomic>

class cAbstractMIDISendReceiver;

// The net object through which a unit speaks MIDI. Bytes read from its port are parsed one
// at a time and what no handler consumes is batched onto parameter 4097 once per tick; MIDI
// arriving in net messages (4097, 4098) is parsed as a whole buffer and what no handler
// consumes is written to the port. Derived managers override the handlers.
class cMIDIManager : public cNetObject
{
public:
    enum : UWORD
    {
        MIDI_CHANNEL_PARAMETER = PARAMETER_BASE,
        MIDI_BYTES_PARAMETER = PARAMETER_BASE + 1,
        MIDI_BYTES_BASE_PARSER_PARAMETER = PARAMETER_BASE + 2,
    };

    static constexpr UWORD MIDI_MESSAGE_SIZE = 1024;
    // Forwarded port input is batched into one net message of at most this many bytes.
    static constexpr UWORD OUTPUT_BUFFER_SIZE = 40000;
    static constexpr UBYTE DEFAULT_MIDI_CHANNEL = 11;

    cMIDIManager(const char* name, cAbstractMIDISendReceiver* port, UWORD numberOfParameters);
    ~cMIDIManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    virtual void ParseMIDIByte(UBYTE byte);
    virtual bool NoteOff(UBYTE channel, UBYTE note, UBYTE velocity);
    virtual bool NoteOn(UBYTE channel, UBYTE note, UBYTE velocity);
    virtual bool PolyPressure(UBYTE channel, UBYTE note, UBYTE pressure);
    virtual bool ControlChange(UBYTE channel, UBYTE controller, UBYTE value, bool fromNetMessage);
    virtual bool ProgramChange(UBYTE program);
    virtual bool ChannelPressure(UBYTE channel, UBYTE pressure);
    virtual bool PitchBend(UBYTE channel, UBYTE lsb, UBYTE msb);
    virtual bool MTCQuarterFrame(UBYTE data);
    virtual bool SongPosition(UBYTE lsb, UBYTE msb);
    virtual bool SongSelect(UBYTE song);
    virtual bool TuneRequest();
    virtual bool RealTime(UBYTE status);
    // The SysEx buffer holds the message, 0xF0 to 0xF7 (GetSysExLength bytes).
    virtual bool SysExReceived();
    virtual bool DispatchSystemCommon();
    virtual void SendMIDIToPort(const UBYTE* bytes, UWORD length);
    virtual void ParseMIDIMessage(cJXNetMessage& message);
    virtual bool IsOnMyChannel(UBYTE status);

    // Set from the port's thread when the transport is gone.
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    bool IsSuspended() const { return mSuspended; }
    UBYTE GetMIDIChannel() const { return mMIDIChannel; }
    UWORD GetPendingOutputCount() const { return mPendingOutputCount; }
    cAbstractMIDISendReceiver* GetPort() const { return mPort; }

protected:
    void SetMIDIChannel(UBYTE channel) { mMIDIChannel = channel; }
    const UBYTE* GetSysExBuffer() const { return mSysExBuffer; }
    UWORD GetSysExLength() const { return mSysExLength; }
    // Sends bytes at once on a parameter of this object, to its inform list.
    void SendOnParameter(UWORD method, const UBYTE* bytes, UWORD length);

private:
    // The channel-message handler for a complete message (status and its data bytes).
    bool DispatchChannelMessage(const UBYTE* message, bool fromNetMessage);
    void ForwardCurrentMessage();
    void FlushOutput();
    // Payload of a net message from offset on: a SysEx, handled and written on when
    // unconsumed. Returns where parsing goes on, or length when the parse ends.
    UWORD ParseSysExFromMessage(const UBYTE* bytes, UWORD length, UWORD offset);

    cAbstractMIDISendReceiver* mPort;
    cJXNetMessage mOutputMessage;
    UWORD mPendingOutputCount = 0;
    UBYTE mMIDIChannel = DEFAULT_MIDI_CHANNEL;

    bool mSysExInProgress = false;
    bool mSysExTruncated = false;
    bool mSystemCommonInProgress = false;
    UBYTE mSystemCommonLength = 0;
    UBYTE mRunningStatus = 0;
    UWORD mMessageCount = 0;
    UBYTE mMessage[MIDI_MESSAGE_SIZE] = {};

    UBYTE mSysExBuffer[MIDI_MESSAGE_SIZE] = {};
    UWORD mSysExLength = 0;
    char mInputBuffer[MIDI_MESSAGE_SIZE] = {};
    std::atomic<bool> mSuspended{false};
};
