#pragma once

#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/MIDIManager.h"
#include "KQXCommon/MixerConfigurationSettings.h"

#include <functional>

class cNonVolatileStorageManager;
class cStageBoxMIDIEngineInterface;

// The rack's "MIDI Manager": the rack's MIDI map over the base channel N and the four
// channels after it. It has no port: MIDI reaches it on 4097/4098 from linked managers and
// what it sends leaves on 4097. Received changes are recorded and applied on the next tick.
class cStageBoxMIDIManager : public cMIDIManager
{
public:
    enum : UWORD
    {
        M_SET_MIDI_CHANNEL = PARAMETER_BASE,
        MIDI_CLOCK_TEMPO_PARAMETER = PARAMETER_BASE + 3,
        SCENE_RECALL_PARAMETER = PARAMETER_BASE + 4,
    };
    enum : UBYTE
    {
        NRPN_LEVEL = 0x17,
        NRPN_MAIN_ASSIGNMENT = 0x18,
        NRPN_LEVEL_QUERY = 0x19,
        NRPN_DCA_ASSIGNMENT = 0x40,
    };
    enum : UBYTE
    {
        SYSEX_NAME_REQUEST = 1,
        SYSEX_NAME_REPLY = 2,
        SYSEX_SET_NAME = 3,
        SYSEX_COLOUR_REQUEST = 4,
        SYSEX_COLOUR_REPLY = 5,
        SYSEX_SET_COLOUR = 6,
        SYSEX_PAD_REQUEST = 7,
        SYSEX_PAD_REPLY = 8,
        SYSEX_SET_PAD = 9,
        SYSEX_PHANTOM_REQUEST = 10,
        SYSEX_PHANTOM_REPLY = 11,
        SYSEX_SET_PHANTOM = 12,
        SYSEX_SEND_LEVEL = 13,
    };

    static constexpr UBYTE MAXIMUM_BASE_CHANNEL = 11;
    static constexpr UWORD NUMBER_OF_SCENES = 500;
    static constexpr int CLOCK_RING_SIZE = 24;
    // F0 and the system's SysEx identity: a three-byte manufacturer ID and a product code.
    static constexpr UBYTE SYSEX_HEADER[6] = {0xF0, 0x00, 0x21, 0x5A, 0x4D, 0x51};
    static constexpr UBYTE NAME_LENGTH = 8;

    cStageBoxMIDIManager(cStageBoxMIDIEngineInterface* engine, cNonVolatileStorageManager* storage);
    ~cStageBoxMIDIManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool NoteOn(UBYTE channel, UBYTE note, UBYTE velocity) override;
    bool ControlChange(UBYTE channel, UBYTE controller, UBYTE value, bool fromNetMessage) override;
    bool ProgramChange(UBYTE program) override;
    bool PitchBend(UBYTE channel, UBYTE lsb, UBYTE msb) override;
    bool RealTime(UBYTE status) override;
    bool SysExReceived() override;
    bool IsOnMyChannel(UBYTE status) override;

    // Send operations, called by the engine when a value changes.
    void SendMute(const sChannelStripKey& strip, bool muted);
    void SendFaderLevel(const sChannelStripKey& strip, UWORD position);
    void SendMainAssignment(const sChannelStripKey& strip, bool assigned);
    void SendDCAAssignment(const sChannelStripKey& strip, UBYTE group, bool assigned);
    void SendSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination, UWORD position);

    // The map between MIDI (channel, number) and strips.
    sChannelStripKey GetChannelForMIDI(UBYTE midiChannel, UBYTE number) const;
    UBYTE GetMIDIChannelForChannelType(eChannelStripType type) const;
    UBYTE GetNoteNumberForChannel(const sChannelStripKey& strip) const;
    // The other main of a paired main; type none when there is none.
    sChannelStripKey GetPairedMainChannel(const sChannelStripKey& strip) const;
    bool DoesStripExist(const sChannelStripKey& strip) const;

    static UWORD MIDIValueToFaderPosition(UBYTE value);
    static UBYTE FaderPositionToMIDIValue(UWORD position);
    // Pads text of length characters to 8 in name; false (reported) on a character not allowed.
    static bool IsValidString(const UBYTE* text, UWORD length, char name[8]);

    UBYTE GetSceneBank() const { return mSceneBank; }
    UWORD GetTempo() const { return mTempo; }
    bool AreChangesPending() const { return mChangesPending; }
    // Milliseconds of a steady clock; tests put their own in.
    void SetClockSource(std::function<qint64()> clock) { mClock = std::move(clock); }

private:
    struct sPendingValue
    {
        UBYTE mValue = 0;
        bool mPending = false;
    };
    // An input, a mix channel or an FX return; the sends are indexed by destination bus.
    struct sSendingStrip
    {
        sPendingValue mMute;
        sPendingValue mLevel;
        sPendingValue mMain;
        sPendingValue mDCA[32];
        sPendingValue mSends[64];
    };
    struct sFXSendStrip
    {
        sPendingValue mMute;
        sPendingValue mLevel;
        sPendingValue mDCA[32];
    };
    struct sDCAStrip
    {
        sPendingValue mMute;
        sPendingValue mLevel;
    };
    struct sNRPNRegisters
    {
        UBYTE mNumber = 0;
        UBYTE mParameter = 0;
    };
    enum ePendingItem
    {
        ITEM_MUTE,
        ITEM_LEVEL,
        ITEM_MAIN,
        ITEM_DCA,
    };

    sMixerConfigurationSettings GetConfiguration() const;
    void SetMIDIChannelNumber(cJXNetMessage& message);
    void RecallScene(cJXNetMessage& message);
    bool DataEntry(UBYTE channel, const sNRPNRegisters& nrpn, UBYTE value);
    // Records a received change for the strip (and the paired main); false when the strip
    // has no such item.
    bool RecordPending(const sChannelStripKey& strip, ePendingItem item, UBYTE index, UBYTE value);
    bool RecordPendingSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination, UBYTE value);
    sPendingValue* FindPending(const sChannelStripKey& strip, ePendingItem item, UBYTE index);
    sPendingValue* FindPendingSend(const sChannelStripKey& source, UBYTE destinationBus);
    void ClearPending(sPendingValue* item) { if (item != nullptr) item->mPending = false; }
    void ApplyPendingChanges();
    void ApplySendingStrip(sSendingStrip& strip, int kind, UBYTE number, const sMixerConfigurationSettings& config);
    bool HandleSysEx(const UBYTE* message, UWORD length);
    bool HandleNameOrColour(UBYTE channel, UBYTE type, const UBYTE* body, UWORD bodyLength);
    bool HandlePreamp(UBYTE channel, UBYTE type, const UBYTE* body, UWORD bodyLength);
    // Writes a message to the port and sends it at once on 4097.
    void SendMIDI(const UBYTE* bytes, UWORD length);
    void SendSysEx(UBYTE channel, UBYTE type, const UBYTE* body, UWORD bodyLength);
    bool IsMixStrip(eChannelStripType type) const;
    bool IsFXSend(eChannelStripType type) const;
    // The bus of a mix strip or FX send; 0xFF for any other strip.
    UBYTE MixBus(const sChannelStripKey& strip) const;

    cStageBoxMIDIEngineInterface* mEngine;
    UBYTE* mStartGuard;
    UBYTE* mChannelSlot;
    UBYTE* mEndGuard;
    UBYTE mFallback[5] = {};

    sNRPNRegisters mNRPN[2];
    UBYTE mSceneBank = 0;
    qint64 mClockTimes[CLOCK_RING_SIZE] = {};
    int mClockCount = 0;
    int mClockIndex = 0;
    UWORD mTempo = 0;
    std::function<qint64()> mClock;

    bool mChangesPending = false;
    sSendingStrip mInputs[128];
    sSendingStrip mMixes[64];
    sDCAStrip mDCAs[32];
    sSendingStrip mFXReturns[16];
    sFXSendStrip mFXSends[16];
};
