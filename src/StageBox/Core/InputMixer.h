#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Mixing/Mixer.h"

struct sChannelGang;
class cChannelGangingBase;
class cInputMixerDriver;
class cInputToMatrixProxy;
class cStageBoxMIDIManager;

// The send mixer of the 128 input channels into the 64 mix channels, the rack's "Input Mixer".
// Changes spread over input gangs and are reported to the rack's MIDI manager; the matrix sends
// are reached through the proxy it owns, its method space being full.
class cInputMixer : public cMixer
{
public:
    static constexpr UBYTE NUMBER_OF_INPUTS = 128;
    static constexpr UBYTE NUMBER_OF_STEREO_LINKS = 64;
    static constexpr UWORD NUMBER_OF_PARAMETERS = 56640;

    enum : UWORD
    {
        M_CELL = 4096,
        M_FADER = 12288,
        M_MAIN_ROUTING = 12416,
        M_MONO_ROUTING = 12544,
        M_MUTE = 12672,
        M_MAIN_PAN = 12800,
        M_SURROUND_Y = 12928,
        M_LCR_MODE = 13056,
        M_DIVERGENCE = 13184,
        M_LFE_LEVEL = 13312,
        M_NON_LFE_LEVEL = 13440,
        M_PAFL_SELECT = 13568,
        M_GROUP_ROUTING = 14848,
        M_SEND_ON = 23040,
        M_SEND_PRE = 31232,
        M_SEND_LEVEL = 39424,
        M_SEND_PAN = 47616,
        M_DCA_ASSIGN = 55808,
        M_MUTED_BY_DCA = 59904,
        M_WEDGE_MARK = 60032,
        M_IEM_MARK = 60160,
        M_ALL_GROUP_ROUTING = 60288,
        M_ALL_SEND_ON = 60352,
        M_ALL_SEND_PRE = 60416,
        M_SOURCE_LEVEL = 60480,
        M_AUTO_MIC_MIXER_FLAG = 60608,
        M_END = 60736,
    };

    cInputMixer(cInputMixerDriver* driver, cNonVolatileStorageManager* storage,
                const sMixerConfigurationSettings& configuration, const UBYTE* stereoLinks, cDCALevelsAndMutes* dca,
                cChannelGangingBase* ganging, cStageBoxSceneSafesOrRecallFilter* sceneSafes,
                cStageBoxSceneSafesOrRecallFilter* updateFilter, cFollowPanSettings* followPan);
    ~cInputMixer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetMIDIManager(cStageBoxMIDIManager* manager) { mMIDIManager = manager; }
    cStageBoxMIDIManager* GetMIDIManager() const { return mMIDIManager; }
    cChannelGangingBase* GetGangingBase() const { return mGanging; }
    cInputToMatrixProxy* GetProxy() const { return mProxy; }
    cInputMixerDriver* GetInputMixerDriver() const { return mInputDriver; }

    // The rack's MIDI map sets these: no fade, no ganging, no report back; a linked input is
    // set through the left of its pair.
    void ExternalSetFader(UBYTE input, UWORD level);
    void ExternalSetSendLevel(UBYTE input, UBYTE mix, UWORD level);
    void ExternalSetDCAAssign(UBYTE dca, UBYTE input, bool on);
    void ExternalSetMute(UBYTE input, bool on);
    void ExternalSetMainAssign(UBYTE input, bool on);

    // The ganging master copies a gang leader's values to a member with these; each
    // copied value goes out with the member's own method, without a fade.
    void CopyFader(UBYTE fromInput, UBYTE toInput);
    void CopyMute(UBYTE fromInput, UBYTE toInput);
    void CopyPan(UBYTE fromInput, UBYTE toInput);
    void CopySurroundY(UBYTE fromInput, UBYTE toInput);
    void CopyDivergence(UBYTE fromInput, UBYTE toInput);
    void CopySendPans(UBYTE fromInput, UBYTE toInput);
    void CopyMatrixPans(UBYTE fromInput, UBYTE toInput);
    void CopyRouting(UBYTE fromInput, UBYTE toInput);

    // Every cell set off and computed again, each handed to the driver.
    void FillDriver();
    void SetStereoLinks(const UBYTE* stereoLinks);
    void InputConfigurationChanged(const UBYTE* stereoLinks);
    bool IsStereoLinked(UBYTE input) const { return input < NUMBER_OF_INPUTS && mStereoLinks[input / 2] != 0; }

    // A send-level change of an input, to the rack's MIDI manager when one is attached.
    void ReportSendLevel(UBYTE input, UBYTE mix, UWORD level);

    // --- cMixer ------------------------------------------------------------------------------
    void FollowPanSettingsChanged(UWORD fadeTicks) override;
    void UpdateStereoLinks() override;
    void SendMute(UBYTE source) override;
    void SendMutedByDCA(UBYTE source, bool muted) override;
    void SendMatrixPan(UBYTE source, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks) override;
    void SendMatrixOn(UBYTE source, UBYTE mix, bool on) override;
    void SendMatrixPre(UBYTE source, UBYTE mix, bool pre) override;
    void SendMatrixLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks) override;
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
    UWORD GetMatrixOnBase() const override { return 0; }
    UWORD GetMatrixPreBase() const override { return 0; }
    UWORD GetMatrixLevelBase() const override { return 0; }
    UWORD GetMatrixPanBase() const override { return 0; }
    void SendAllParameters() override;
    void SendSourceLevel(UBYTE source) override;
    const sSendingChannelSafes* GetFlagRecordInBlock(const cStageBoxSceneSafesOrRecallFilter* block,
                                                     UBYTE source) const override;

    // The gang of an input when it spreads changes under the given link; null otherwise.
    const sChannelGang* GetSpreadingGang(UBYTE input, bool sChannelGang::*link) const;

private:
    // Parameter messages; false when the method is none of this object's parameters.
    bool ParameterMessage(cJXNetMessage& message);
    // False, with an error line, when the message is shorter than the handler reads.
    bool CheckLength(const cJXNetMessage& message, UWORD length) const;
    bool CheckLevelLength(const cJXNetMessage& message) const;
    bool CheckPanLength(const cJXNetMessage& message) const;
    template <typename tApply> void ForGangMembers(UBYTE input, bool sChannelGang::*link, tApply apply);

    void FaderMessage(UBYTE input, const cJXNetMessage& message);
    void MainPanMessage(UBYTE input, const cJXNetMessage& message, bool surround);
    void SendPanMessage(UBYTE input, UBYTE mix, const cJXNetMessage& message);
    void SendLevelMessage(UBYTE input, UBYTE mix, const cJXNetMessage& message);
    // Every input whose switch to the mix differs is set and sent on its own method.
    void SwitchAll(UBYTE mix, bool on, UWORD base, UBYTE (sInputAttributes::*values)[MIXES]);
    void SendFullRecord(UBYTE input);
    UWORD PanPosition(const sPanXFade& pan) const { return static_cast<UWORD>(pan.mCurrent >> 8); }
    void ApplyMainPan(UBYTE input, UWORD value, UWORD fadeTicks, bool surround);

    cInputMixerDriver* mInputDriver;
    cChannelGangingBase* mGanging;
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    cInputToMatrixProxy* mProxy = nullptr;
    UBYTE mStereoLinks[NUMBER_OF_STEREO_LINKS] = {};
};
