#pragma once

#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/StageBoxMIDIEngineInterface.h"

// An engine that takes nothing: a MIDI manager over it only reports the mixers' changes.
class cSilentMIDIEngine : public cStageBoxMIDIEngineInterface
{
public:
    explicit cSilentMIDIEngine(const sMixerConfigurationSettings& configuration) : mConfiguration(configuration) {}
    void SetMIDIManager(cStageBoxMIDIManager*) override {}
    sMixerConfigurationSettings GetMixerConfiguration() const override { return mConfiguration; }
    void SetInputMute(UBYTE, bool) override {}
    void SetInputFaderLevel(UBYTE, UWORD) override {}
    void SetInputMainAssignment(UBYTE, bool) override {}
    void SetInputDCAAssignment(UBYTE, UBYTE, bool) override {}
    void SetInputSendLevel(UBYTE, UBYTE, UWORD) override {}
    void SetMixMute(UBYTE, bool) override {}
    void SetMixFaderLevel(UBYTE, UWORD) override {}
    void SetMixMainAssignment(UBYTE, bool) override {}
    void SetMixDCAAssignment(UBYTE, UBYTE, bool) override {}
    void SetMixSendLevel(UBYTE, UBYTE, UWORD) override {}
    void SetMixMatrixSendLevel(UBYTE, UBYTE, UWORD) override {}
    void SetDCALevel(UBYTE, UWORD) override {}
    void SetDCAMute(UBYTE, bool) override {}
    void SetFXReturnMute(UBYTE, bool) override {}
    void SetFXReturnFaderLevel(UBYTE, UWORD) override {}
    void SetFXReturnMainAssignment(UBYTE, bool) override {}
    void SetFXReturnDCAAssignment(UBYTE, UBYTE, bool) override {}
    void SetFXReturnSendLevel(UBYTE, UBYTE, UWORD) override {}
    void SetFXSendFaderLevel(UBYTE, UWORD) override {}
    void SetFXSendMute(UBYTE, bool) override {}
    void SetFXSendDCAAssignment(UBYTE, UBYTE, bool) override {}
    bool GetChannelName(const sChannelStripKey&, char[8]) override { return false; }
    void SetChannelName(const sChannelStripKey&, const char[8]) override {}
    UBYTE GetChannelColour(const sChannelStripKey&) override { return 0; }
    void SetChannelColour(const sChannelStripKey&, UBYTE) override {}
    void SetPreampGain(UBYTE, UBYTE, SWORD) override {}
    bool GetPreampPad(UBYTE, UBYTE) override { return false; }
    void SetPreampPad(UBYTE, UBYTE, bool) override {}
    bool GetPreampPhantomPower(UBYTE, UBYTE) override { return false; }
    void SetPreampPhantomPower(UBYTE, UBYTE, bool) override {}
    void SetMIDIClockTempo(UWORD) override {}

private:
    sMixerConfigurationSettings mConfiguration;
};
