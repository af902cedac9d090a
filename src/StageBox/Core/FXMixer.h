#pragma once

#include "StageBox/Core/Mixing/Mixer.h"

class cFXMixerDriver;
class cStageBoxMIDIManager;

// The send mixer of the 32 FX return channels (16 stereo returns, always linked in pairs,
// the even source the left) into the 64 mixes. Its matrix sends have methods of their own.
class cFXMixer : public cMixer
{
public:
    static constexpr UBYTE SOURCES = 32;
    static constexpr UWORD NUMBER_OF_PARAMETERS = 22432;
    static constexpr size_t FLAG_RECORDS_OFFSET = 91579;
    enum : UWORD
    {
        M_CELL = 4096,
        M_FADER = 6144,
        M_MAIN_ROUTING = 6176,
        M_MONO_ROUTING = 6208,
        M_MUTE = 6240,
        M_MAIN_PAN = 6272,
        M_SURROUND_Y = 6304,
        M_LCR_MODE = 6336,
        M_DIVERGENCE = 6368,
        M_LFE_LEVEL = 6400,
        M_NON_LFE_LEVEL = 6432,
        M_PAFL_SELECT = 6464,
        M_GROUP_ROUTING = 6784,
        M_SEND_ON = 8832,
        M_SEND_PRE = 10880,
        M_SEND_LEVEL = 12928,
        M_SEND_PAN = 14976,
        M_DCA_ASSIGN = 17024,
        M_MUTED_BY_DCA = 18048,
        M_WEDGE_MARK = 18080,
        M_IEM_MARK = 18112,
        M_ALL_GROUP_ROUTING = 18144,
        M_ALL_SEND_ON = 18208,
        M_ALL_SEND_PRE = 18272,
        M_MATRIX_ON = 18336,
        M_MATRIX_PRE = 20384,
        M_MATRIX_LEVEL = 22432,
        M_MATRIX_PAN = 24480,
        M_END = 26528,
    };

    cFXMixer(cFXMixerDriver* driver, cNonVolatileStorageManager* storage,
             const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
             cStageBoxSceneSafesOrRecallFilter* sceneSafes, cStageBoxSceneSafesOrRecallFilter* updateFilter,
             cFollowPanSettings* followPan);
    ~cFXMixer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The rack MIDI manager attaches itself once it exists; until then nothing is reported.
    void SetMIDIManager(cStageBoxMIDIManager* manager) { mMIDIManager = manager; }

    // For the MIDI manager: no fade, applied to the left source of a linked pair, sent with
    // that source's method and not reported back to MIDI.
    void ExternalSetFader(UBYTE source, UWORD level);
    void ExternalSetSendLevel(UBYTE source, UBYTE mix, UWORD level);
    void ExternalSetMute(UBYTE source, bool on);
    void ExternalSetMainAssign(UBYTE source, bool on);
    // Applied to the source as given.
    void ExternalSetDCAAssign(UBYTE dca, UBYTE source, bool on);

    void FollowPanSettingsChanged(UWORD fadeTicks) override;
    void UpdateStereoLinks() override;
    void SendMute(UBYTE source) override;
    void SendMutedByDCA(UBYTE source, bool muted) override;
    void SendCell(UBYTE source, UBYTE mix) override;
    UWORD GetPAFLSelectBase() const override { return M_PAFL_SELECT; }
    UWORD GetGroupRoutingBase() const override { return M_GROUP_ROUTING; }
    UWORD GetSendOnBase() const override { return M_SEND_ON; }
    UWORD GetSendPreBase() const override { return M_SEND_PRE; }
    UWORD GetSendLevelBase() const override { return M_SEND_LEVEL; }
    UWORD GetSendPanBase() const override { return M_SEND_PAN; }
    UWORD GetMainRoutingBase() const override { return M_MAIN_ROUTING; }
    UWORD GetMonoRoutingBase() const override { return M_MONO_ROUTING; }
    UWORD GetMuteBase() const override { return M_MUTE; }
    UWORD GetFaderBase() const override { return M_FADER; }
    UWORD GetMainPanBase() const override { return M_MAIN_PAN; }
    UWORD GetSurroundYBase() const override { return M_SURROUND_Y; }
    UWORD GetLCRModeBase() const override { return M_LCR_MODE; }
    UWORD GetDivergenceBase() const override { return M_DIVERGENCE; }
    UWORD GetLFELevelBase() const override { return M_LFE_LEVEL; }
    UWORD GetNonLFELevelBase() const override { return M_NON_LFE_LEVEL; }
    UWORD GetWedgeMarkBase() const override { return M_WEDGE_MARK; }
    UWORD GetIEMMarkBase() const override { return M_IEM_MARK; }
    UWORD GetDCAAssignBase() const override { return M_DCA_ASSIGN; }
    UWORD GetMatrixOnBase() const override { return M_MATRIX_ON; }
    UWORD GetMatrixPreBase() const override { return M_MATRIX_PRE; }
    UWORD GetMatrixLevelBase() const override { return M_MATRIX_LEVEL; }
    UWORD GetMatrixPanBase() const override { return M_MATRIX_PAN; }
    void SendAllParameters() override;
    const sSendingChannelSafes* GetFlagRecordInBlock(const cStageBoxSceneSafesOrRecallFilter* block,
                                                     UBYTE source) const override;

private:
    // True when the method was a parameter of this mixer (handled or refused).
    bool ParameterMessage(cJXNetMessage& message);
    bool PerSourceMessage(cJXNetMessage& message, UWORD method);
    bool PerSendMessage(cJXNetMessage& message, UWORD method);
    bool AllSourcesMessage(cJXNetMessage& message, UWORD method);
    // A refused send or matrix pan: the standing one back to the subscribers; false then.
    bool SendPanMessage(const cJXNetMessage& message, bool matrix, UBYTE source, UBYTE mix);
    UBYTE LeftOf(UBYTE source) const;
    UWORD Position(UWORD value) const { return static_cast<UWORD>(value >> 8); }

    cStageBoxMIDIManager* mMIDIManager = nullptr;
};
