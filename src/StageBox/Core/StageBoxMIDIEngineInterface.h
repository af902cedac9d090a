#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/MixerConfigurationSettings.h"

class cStageBoxMIDIManager;

// What the rack's MIDI manager drives of the engine: the mixers' setters, the DCA levels
// and mutes, the names, colours and preamps kept by the audio core, the FX tap tempo and
// the current mixer configuration. The device manager implements it over its engine
// objects, which in turn call the manager's send operations when their values change.
class cStageBoxMIDIEngineInterface
{
public:
    virtual ~cStageBoxMIDIEngineInterface() = default;

    // The manager registers itself as the MIDI listener of the mixers (null when it goes).
    virtual void SetMIDIManager(cStageBoxMIDIManager* manager) = 0;
    virtual sMixerConfigurationSettings GetMixerConfiguration() const = 0;

    // Input mixer, by input channel 0 to 127; levels are 16-bit fader positions.
    virtual void SetInputMute(UBYTE input, bool mute) = 0;
    virtual void SetInputFaderLevel(UBYTE input, UWORD position) = 0;
    virtual void SetInputMainAssignment(UBYTE input, bool assigned) = 0;
    virtual void SetInputDCAAssignment(UBYTE group, UBYTE input, bool assigned) = 0;
    virtual void SetInputSendLevel(UBYTE input, UBYTE mix, UWORD position) = 0;

    // Mix mixer, by mix channel (bus) 0 to 63.
    virtual void SetMixMute(UBYTE mix, bool mute) = 0;
    virtual void SetMixFaderLevel(UBYTE mix, UWORD position) = 0;
    virtual void SetMixMainAssignment(UBYTE mix, bool assigned) = 0;
    virtual void SetMixDCAAssignment(UBYTE mix, UBYTE group, bool assigned) = 0;
    virtual void SetMixSendLevel(UBYTE mix, UBYTE destination, UWORD position) = 0;
    virtual void SetMixMatrixSendLevel(UBYTE mix, UBYTE destination, UWORD position) = 0;

    // DCA levels and mutes.
    virtual void SetDCALevel(UBYTE dca, UWORD position) = 0;
    virtual void SetDCAMute(UBYTE dca, bool mute) = 0;

    // FX-return mixer, by mono channel (a stereo return k is channel 2k).
    virtual void SetFXReturnMute(UBYTE channel, bool mute) = 0;
    virtual void SetFXReturnFaderLevel(UBYTE channel, UWORD position) = 0;
    virtual void SetFXReturnMainAssignment(UBYTE channel, bool assigned) = 0;
    virtual void SetFXReturnDCAAssignment(UBYTE channel, UBYTE group, bool assigned) = 0;
    virtual void SetFXReturnSendLevel(UBYTE channel, UBYTE mix, UWORD position) = 0;

    // FX-send mixer, by FX number (mono sends first).
    virtual void SetFXSendFaderLevel(UBYTE fx, UWORD position) = 0;
    virtual void SetFXSendMute(UBYTE fx, bool mute) = 0;
    virtual void SetFXSendDCAAssignment(UBYTE fx, UBYTE group, bool assigned) = 0;

    // Strip names (8 characters, no terminator) and colours (0 to 7) of the audio core.
    // GetChannelName is false when the strip has no stored name.
    virtual bool GetChannelName(const sChannelStripKey& strip, char name[8]) = 0;
    virtual void SetChannelName(const sChannelStripKey& strip, const char name[8]) = 0;
    virtual UBYTE GetChannelColour(const sChannelStripKey& strip) = 0;
    virtual void SetChannelColour(const sChannelStripKey& strip, UBYTE colour) = 0;

    // Preamps of the audio core: bank 0 or 1, number 0 to 63; gain in GAIN units.
    virtual void SetPreampGain(UBYTE bank, UBYTE number, SWORD gain) = 0;
    virtual bool GetPreampPad(UBYTE bank, UBYTE number) = 0;
    virtual void SetPreampPad(UBYTE bank, UBYTE number, bool on) = 0;
    virtual bool GetPreampPhantomPower(UBYTE bank, UBYTE number) = 0;
    virtual void SetPreampPhantomPower(UBYTE bank, UBYTE number, bool on) = 0;

    // The FX tap-tempo entry.
    virtual void SetMIDIClockTempo(UWORD beatsPerMinute) = 0;
};
