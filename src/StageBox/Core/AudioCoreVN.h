#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/ChannelMapperRack.h"
#include "StageBox/Core/StageBoxMIDIEngineInterface.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include <QtGlobal>
#include <vector>

class cAutoMicMixer;
class cChannelGangingMaster;
class cChannelMapper;
class cChannelMapperUSBDriver;
class cChannelSelectorManager;
class cCompressorIntermediate;
class cDCALevelsAndMutes;
class cDSPManager;
class cDSPM5637x;
class cDelayIntermediate;
class cDelaySettings;
class cDigitalAttenuatorDriver;
class cDirectOutputGlobal;
class cDynamicsManager;
class cEthernetSwitchSetup;
class cExternalDeviceController;
class cExternalDeviceManager;
class cFollowPanSettings;
class cFPGADelayUnit;
class cFPGADynProc;
class cFPGAInputProc;
class cFPGAMixProc;
class cFPGAMixer;
class cFXGlobalTapTempo;
class cFXManagerDriver;
class cFXMixer;
class cFXMixerDriver;
class cFXSendMixerDriver;
class cGateIntermediate;
class cGlobalGainTrackingManager;
class cGraphicEqIntermediate;
class cHighPassFilterIntermediate;
class cIPCtlrStageBoxManagerHolder;
class cInputChannel;
class cInputMixerDriver;
class cInsertIntermediate;
class cMainPAFLGains;
class cMeterTable;
class cMeteringDriver;
class cMeteringRepeaterBase;
class cMeteringSourcesGlobal;
class cMixChannel;
class cMixFPGAHSLinkStatusDriver;
class cMixMixer;
class cMixMixerDriver;
class cMonitorManagerDriver;
class cMonitorMixerDriver;
class cNameColourManager;
class cNonVolatileStorageManager;
class cPEQAttributesNetObject;
class cPFLDelayDriver;
class cParametricEQDriver;
class cParametricEqIntermediate;
class cPortBPlusManager;
class cPortBPlusVarlinDriver;
class cPreAmpOptionManager;
class cPreampModelIntermediate;
class cRoleManager;
class cSceneSafeManager;
class cSendSourceSelectDriver;
class cSideChainSelectIntermediate;
class cSignalGeneratorDriver;
class cSourceSelectorController;
class cStageBoxMacAddressManager;
class cStageBoxMicPreDriver;
class cStageBoxVarlinAnalogueInputDriver;
class cStageBoxVarlinDeviceManager;
class cStageBoxVarlinDigitalInputDriver;
class cStageBoxVarlinDigitalOutputDriver;
class cStereoImageIntermediate;
class cUSBDriverFDSP;
class cUSBManager;
class cVarlinDeviceManager;
class cVarlinDriver;
class cVarlinStatusManager;
class cVirtualSoundCheckIntermediate;
class cZerodBInput;

// The device manager of the rack's audio core. Its constructor builds every object of the
// mixing engine in a fixed order; since each object takes its parameter memory while it is
// built, that order is also the layout of the engine's part of the memory file.
class cAudioCoreVN : public cStageBoxMIDIEngineInterface, public iChannelMapperRack
{
public:
    static constexpr int INPUT_CHANNELS = 128;
    static constexpr int MIX_CHANNELS = 64;
    static constexpr int SEND_SOURCE_SELECTS = 64;
    static constexpr int FX_UNITS = 16;
    static constexpr int FX_RETURNS = 16;
    static constexpr int PORT_B_SLOTS = 3;
    static constexpr int VARLIN_LOCATIONS = 4;
    static constexpr int SOURCE_SELECTOR_CONTROLLERS = 20;
    static constexpr int NAME_COLOUR_MANAGERS = 13;
    static constexpr int METERING_REPEATER_PARAMETERS = 3523;

    enum eNameColourManager
    {
        NCM_INPUT = 0,
        NCM_MONO_GROUP,
        NCM_STEREO_GROUP,
        NCM_MONO_AUX,
        NCM_STEREO_AUX,
        NCM_MONO_FX_SEND,
        NCM_STEREO_FX_SEND,
        NCM_MAIN,
        NCM_MONO_MATRIX,
        NCM_STEREO_MATRIX,
        NCM_FX_RETURN,
        NCM_DCA,
        NCM_MONITOR,
    };

    cAudioCoreVN(cUSBManager* usbManager, cDSPManager* dspManager, cNonVolatileStorageManager* storage,
                 cStageBoxSceneSafesOrRecallFilter* updateFilters, cStageBoxMacAddressManager* macAddressManager,
                 cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus,
                 bool boardRevision17, cEthernetSwitchSetup* ethernetSwitchSetup);
    ~cAudioCoreVN() override;
    cAudioCoreVN(const cAudioCoreVN&) = delete;
    cAudioCoreVN& operator=(const cAudioCoreVN&) = delete;

    // Rebuild what depends on a configuration; the identification already holds the new one.
    void MixerConfigurationChanged(sMixerConfigurationSettings old);
    void InputConfigurationChanged(sInputConfigurationSettings old);

    // The scene safes in force: the global safes, the scene's recall filter and the role's
    // safes merged, then handed to every object that keeps a safe flag.
    void SetSceneSafes(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE role);
    void SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filters);
    void SetDriversSuspended(bool suspended);
    void SetLocalLinksSuppressed(bool suppressed);
    // The channel mapper's report on an insert return: patched, and from one of the rack's
    // own processors. Nothing happens for a channel that does not exist.
    void SetInputInsert1State(UBYTE input, UBYTE assigned, UBYTE internalReturn);
    void SetInputInsert2State(UBYTE input, UBYTE assigned, UBYTE internalReturn);
    void SetMixInsertState(UBYTE mix, UBYTE assigned, UBYTE internalReturn);
    // The channel mapper's own gain into a mix's trim word, and the stored trim back; true
    // when the mix channel exists and took the gain.
    bool SetMixTrimOffset(UBYTE mix, SWORD gain);
    void RefreshMixTrim(UBYTE mix);
    cDirectOutputGlobal* GetDirectOutputGlobal() const { return mDirectOutputGlobal; }
    // From the channel mapper's FX source state: whether FX unit n's returns reach the mix.
    void SetFXMixerFlag(UBYTE fxUnit, UBYTE flag);
    void SetFXSendFlag(UBYTE fxUnit, UBYTE flag);
    // The channel mapper's per-unit insert flag, as SetFXUnitInsert.
    void SetFXUnitFlag(UBYTE fxUnit, UBYTE flag);
    // Expander-link status of the rack's locations 0 (own link) to 3 (port-B slots).
    void VarlinDevicePresenceChanged(UBYTE location, UBYTE device);
    void VarlinDeviceStatusChanged(int location, int device, int unitType);

    // Names and colours by channel-strip type; unknown types and numbers give 0 or null.
    const char* GetChannelName(eChannelStripType type, UBYTE number) const;
    void SetChannelName(eChannelStripType type, UBYTE number, const char* name);
    UBYTE GetChannelColour(eChannelStripType type, UBYTE number) const;
    void SetChannelColour(eChannelStripType type, UBYTE number, UBYTE colour);

    // What the rack's MIDI manager drives.
    void SetMIDIManager(cStageBoxMIDIManager* manager) override;
    cStageBoxMIDIManager* GetMIDIManager() const { return mMIDIManager; }
    cFXMixerDriver* GetFXMixerDriver() const { return mFXMixerDriver; }
    cFXSendMixerDriver* GetFXSendMixerDriver() const { return mFXSendMixerDriver; }
    cFXGlobalTapTempo* GetFXGlobalTapTempo() const { return mFXGlobalTapTempo; }
    cFXManagerDriver* GetFXManagerDriver(int i) const { return i >= 0 && i < FX_UNITS ? mFXManagerDrivers[i] : nullptr; }
    cMonitorManagerDriver* GetMonitorManagerDriver() const { return mMonitorManagerDriver; }
    cMixMixerDriver* GetMixMixerDriver() const { return mMixMixerDriver; }
    cDCALevelsAndMutes* GetDCALevelsAndMutes() const { return mDCALevelsAndMutes; }
    cChannelGangingMaster* GetGangingMaster() const { return mGangingMaster; }
    sMixerConfigurationSettings GetMixerConfiguration() const override { return MixerConfiguration(); }
    sInputConfigurationSettings GetInputConfiguration() const { return InputConfiguration(); }

    // What the patch bay reports of its patch.
    void SetInputInsertAAssignment(UBYTE channel, bool assigned, bool internal) override;
    void SetInputInsertBAssignment(UBYTE channel, bool assigned, bool internal) override;
    void SetMixInsertAssignment(UBYTE mix, bool assigned, bool internal) override;
    // The FX unit flags the patch bay evaluates: its returns reach the mixer, it is fed by its
    // own FX send, it works as an insert (then it applies its own wet and dry gains).
    void SetFXReturnActive(UBYTE unit, bool active) override;
    void SetFXSendActive(UBYTE unit, bool active) override;
    void SetFXUnitInsert(UBYTE unit, bool insert) override;
    // A mix channel's attenuator writes the given gain (1/256 dB) without storing it, and its own
    // value again on release.
    void SetMixAttenuationOverride(UBYTE mix, SWORD gain) override;
    void ReleaseMixAttenuationOverride(UBYTE mix) override;
    bool GetFXReturnActive(UBYTE unit) const { return unit < FX_UNIT_FLAGS && mFXReturnActive[unit]; }
    bool GetFXSendActive(UBYTE unit) const { return unit < FX_UNIT_FLAGS && mFXSendActive[unit]; }
    bool GetFXUnitInsert(UBYTE unit) const { return unit < FX_UNIT_FLAGS && mFXUnitInsert[unit]; }
    void SetInputMute(UBYTE input, bool mute) override;
    void SetInputFaderLevel(UBYTE input, UWORD position) override;
    void SetInputMainAssignment(UBYTE input, bool assigned) override;
    void SetInputDCAAssignment(UBYTE group, UBYTE input, bool assigned) override;
    void SetInputSendLevel(UBYTE input, UBYTE mix, UWORD position) override;
    void SetMixMute(UBYTE mix, bool mute) override;
    void SetMixFaderLevel(UBYTE mix, UWORD position) override;
    void SetMixMainAssignment(UBYTE mix, bool assigned) override;
    void SetMixDCAAssignment(UBYTE mix, UBYTE group, bool assigned) override;
    void SetMixSendLevel(UBYTE mix, UBYTE destination, UWORD position) override;
    void SetMixMatrixSendLevel(UBYTE mix, UBYTE destination, UWORD position) override;
    void SetDCALevel(UBYTE dca, UWORD position) override;
    void SetDCAMute(UBYTE dca, bool mute) override;
    void SetFXReturnMute(UBYTE channel, bool mute) override;
    void SetFXReturnFaderLevel(UBYTE channel, UWORD position) override;
    void SetFXReturnMainAssignment(UBYTE channel, bool assigned) override;
    void SetFXReturnDCAAssignment(UBYTE channel, UBYTE group, bool assigned) override;
    void SetFXReturnSendLevel(UBYTE channel, UBYTE mix, UWORD position) override;
    void SetFXSendFaderLevel(UBYTE fx, UWORD position) override;
    void SetFXSendMute(UBYTE fx, bool mute) override;
    void SetFXSendDCAAssignment(UBYTE fx, UBYTE group, bool assigned) override;
    bool GetChannelName(const sChannelStripKey& strip, char name[8]) override;
    void SetChannelName(const sChannelStripKey& strip, const char name[8]) override;
    UBYTE GetChannelColour(const sChannelStripKey& strip) override;
    void SetChannelColour(const sChannelStripKey& strip, UBYTE colour) override;
    void SetPreampGain(UBYTE bank, UBYTE number, SWORD gain) override;
    bool GetPreampPad(UBYTE bank, UBYTE number) override;
    void SetPreampPad(UBYTE bank, UBYTE number, bool on) override;
    bool GetPreampPhantomPower(UBYTE bank, UBYTE number) override;
    void SetPreampPhantomPower(UBYTE bank, UBYTE number, bool on) override;
    void SetMIDIClockTempo(UWORD beatsPerMinute) override;

    cPreAmpOptionManager* GetPreAmpOptionManager() const { return mPreAmpOptionManager; }
    cSceneSafeManager* GetSceneSafeManager() const { return mSceneSafeManager; }
    cRoleManager* GetRoleManager() const { return mRoleManager; }
    bool GetDriversSuspended() const { return mDriversSuspended; }
    bool GetLocalLinksSuppressed() const { return mLocalLinksSuppressed; }
    cFollowPanSettings* GetFollowPanSettings() const { return mFollowPanSettings; }

    // The channel builders: they read the identification's configuration records.
    void BuildInputProcessing();
    void BuildMixChannels(UBYTE firstResetMixNumber);
    void BuildMixProcessing();
    // The first mix number whose channel changes kind between the two configurations.
    static UBYTE GetFirstResetMixNumber(const sMixerConfigurationSettings& old, const sMixerConfigurationSettings& now);

    // The name-colour manager of a channel-strip type, null for a type without one.
    cNameColourManager* GetNameColourManagerForType(eChannelStripType type) const;
    cNameColourManager* GetNameColourManager(int which) const
    {
        return which >= 0 && which < NAME_COLOUR_MANAGERS ? mNameColourManagers[which] : nullptr;
    }
    cInputChannel* GetInputChannel(int index) const { return index >= 0 && index < INPUT_CHANNELS ? mInputChannels[index] : nullptr; }
    cMixChannel* GetMixChannel(int mix) const { return mix >= 0 && mix < MIX_CHANNELS ? mMixChannels[mix] : nullptr; }
    cSendSourceSelectDriver* GetSendSourceSelectDriver(int send) const
    {
        return send >= 0 && send < SEND_SOURCE_SELECTS ? mSendSourceSelectDrivers[send] : nullptr;
    }
    cStageBoxVarlinDeviceManager* GetVarlinDeviceManager() const { return mVarlinDeviceManager; }
    cPortBPlusManager* GetPortBPlusManager() const { return mPortBPlusManager; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    cDynamicsManager* GetDynamicsManager() const { return mDynamicsManager; }
    cIPCtlrStageBoxManagerHolder* GetIPCtlrManagerHolder() const { return mIPCtlrManagerHolder; }
    cFPGAMixer* GetFPGAMixer() const { return mFPGAMixer; }
    cStageBoxSceneSafesOrRecallFilter& GetEffectiveSafes() { return mEffectiveSafes; }
    qint64 GetMixChannelsStorageStart() const { return mMixChannelsStorageStart; }

    // The input intermediates of channel c (the first channel of a stereo pair holds the pair's).
    cVirtualSoundCheckIntermediate* GetVirtualSoundCheckIntermediate(int c) const { return InputSlot(mVirtualSoundCheckIntermediates, c); }
    cStereoImageIntermediate* GetStereoImageIntermediate(int c) const { return InputSlot(mStereoImageIntermediates, c); }
    cPreampModelIntermediate* GetPreampModelIntermediate(int c) const { return InputSlot(mPreampModelIntermediates, c); }
    cCompressorIntermediate* GetInputCompressorIntermediate(int c) const { return InputSlot(mInputCompressorIntermediates, c); }
    cDelayIntermediate* GetInputDelayIntermediate(int c) const { return InputSlot(mInputDelayIntermediates, c); }
    // The mix intermediates of mix number m (the first mix of a stereo pair holds the pair's).
    cParametricEqIntermediate* GetMixPEQIntermediate(int m) const { return MixSlot(mMixPEQIntermediates, m); }
    cGraphicEqIntermediate* GetMixGEQIntermediate(int m) const { return MixSlot(mMixGEQIntermediates, m); }
    cCompressorIntermediate* GetMixCompressorIntermediate(int m) const { return MixSlot(mMixCompressorIntermediates, m); }
    cDelayIntermediate* GetMixDelayIntermediate(int m) const { return MixSlot(mMixDelayIntermediates, m); }

    // The engine-built processing blocks outside the channel strips.
    cParametricEQDriver* GetFXReturnPEQDriver(int i) const
    {
        return i >= 0 && i < 2 * FX_RETURNS ? mFXReturnPEQDrivers[i] : nullptr;
    }
    cParametricEqIntermediate* GetFXReturnPEQIntermediate(int n) const
    {
        return n >= 0 && n < FX_RETURNS ? mFXReturnPEQIntermediates[n] : nullptr;
    }
    cParametricEQDriver* GetTalkbackHPFDriver() const { return mTalkbackHPFDriver; }
    cDigitalAttenuatorDriver* GetTalkbackAttenuator() const { return mTalkbackAttenuator; }
    cParametricEqIntermediate* GetInputPEQIntermediate(int c) const { return InputSlot(mInputPEQIntermediates, c); }
    cParametricEqIntermediate* GetLowPassIntermediate(int c) const { return InputSlot(mLowPassIntermediates, c); }
    cHighPassFilterIntermediate* GetHighPassIntermediate(int c) const { return InputSlot(mHighPassIntermediates, c); }

    // Every link the engine has queued on the system builder, in order.
    const std::vector<sParameterLinkingCommand>& GetQueuedLinks() const { return mQueuedLinks; }

private:
    template <typename T> static T* InputSlot(T* const (&array)[INPUT_CHANNELS], int c)
    {
        return c >= 0 && c < INPUT_CHANNELS ? array[c] : nullptr;
    }
    template <typename T> static T* MixSlot(T* const (&array)[MIX_CHANNELS], int m)
    {
        return m >= 0 && m < MIX_CHANNELS ? array[m] : nullptr;
    }

    void BuildNameColourManagers();
    void BuildFXManagers();
    void BuildVarlin(cUSBManager* usbManager, cStageBoxMacAddressManager* macAddressManager, bool boardRevision17);
    void BuildFXReturnPEQs();
    void BuildInputIntermediates(int channel, bool stereo);
    void BuildMixIntermediates(int mix, const char* typeName, int number, bool stereo);
    void DeleteInputIntermediates();
    void DeleteMixIntermediates();
    void DeleteMixChannels();
    void QueueLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                   UWORD destinationParameter, bool remove);
    void QueueInputPairLinks(int channel, bool remove);
    const sMixerConfigurationSettings& MixerConfiguration() const;
    const sInputConfigurationSettings& InputConfiguration() const;
    cFXMixer* FXMixer() const;
    cMixMixer* MixMixer() const;

    cUSBManager* mUSBManager;
    cDSPManager* mDSPManager;
    cNonVolatileStorageManager* mNonVolatileStorage;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cVarlinStatusManager* mLocationZeroStatus;
    cVarlinStatusManager* mPortBStatus[PORT_B_SLOTS] = {};
    cStageBoxSceneSafesOrRecallFilter mEffectiveSafes;
    cMeterTable* mMeterTable = nullptr;

    cZerodBInput* mZerodBInput = nullptr;
    cMixFPGAHSLinkStatusDriver* mHSLinkStatusDriver = nullptr;
    cPortBPlusManager* mPortBPlusManager = nullptr;
    cNameColourManager* mNameColourManagers[NAME_COLOUR_MANAGERS] = {};
    cUSBDriverFDSP* mFDSPDriver = nullptr;
    cFPGAMixer* mFPGAMixer = nullptr;
    cMainPAFLGains* mMainPAFLGains = nullptr;
    cDCALevelsAndMutes* mDCALevelsAndMutes = nullptr;
    cChannelGangingMaster* mGangingMaster = nullptr;
    cFollowPanSettings* mFollowPanSettings = nullptr;
    cInputMixerDriver* mInputMixerDriver = nullptr;
    cFXMixerDriver* mFXMixerDriver = nullptr;
    cFXSendMixerDriver* mFXSendMixerDriver = nullptr;
    cFPGAMixProc* mFPGAMixProc = nullptr;
    cMixMixerDriver* mMixMixerDriver = nullptr;
    cMonitorMixerDriver* mMonitorMixerDriver = nullptr;
    cDigitalAttenuatorDriver* mExternalTalkToPAFLAttenuators[2] = {};
    cSignalGeneratorDriver* mSignalGeneratorDriver = nullptr;
    cFXGlobalTapTempo* mFXGlobalTapTempo = nullptr;
    cFPGAInputProc* mFPGAInputProc = nullptr;
    cFPGADynProc* mFPGADynProc = nullptr;
    cFPGADelayUnit* mFPGADelayUnit = nullptr;
    cMonitorManagerDriver* mMonitorManagerDriver = nullptr;
    cParametricEQDriver* mTalkbackHPFDriver = nullptr;
    cParametricEqIntermediate* mTalkbackHPFIntermediate = nullptr;
    cFXManagerDriver* mFXManagerDrivers[FX_UNITS] = {};
    cChannelMapperUSBDriver* mChannelMapperDriver = nullptr;
    cChannelMapper* mChannelMapper = nullptr;
    static constexpr UBYTE FX_UNIT_FLAGS = 16;
    bool mFXReturnActive[FX_UNIT_FLAGS] = {};
    bool mFXSendActive[FX_UNIT_FLAGS] = {};
    bool mFXUnitInsert[FX_UNIT_FLAGS] = {};
    cDynamicsManager* mDynamicsManager = nullptr;
    cStageBoxMicPreDriver* mMicPreDriver = nullptr;
    cVarlinDriver* mVarlinDriver = nullptr;
    cStageBoxVarlinDeviceManager* mVarlinDeviceManager = nullptr;
    cPortBPlusVarlinDriver* mPortBVarlinDrivers[PORT_B_SLOTS] = {};
    cVarlinDeviceManager* mPortBVarlinDeviceManagers[PORT_B_SLOTS] = {};
    cStageBoxVarlinAnalogueInputDriver* mVarlinAnalogueInputDrivers[VARLIN_LOCATIONS] = {};
    cStageBoxVarlinDigitalInputDriver* mVarlinDigitalInputDrivers[VARLIN_LOCATIONS] = {};
    cStageBoxVarlinDigitalOutputDriver* mVarlinDigitalOutputDrivers[VARLIN_LOCATIONS] = {};
    cMeteringDriver* mMeteringDriver = nullptr;
    cDelaySettings* mDelaySettings = nullptr;
    cPFLDelayDriver* mPFLDelayDrivers[4] = {};
    cPEQAttributesNetObject* mInputPEQAttributes = nullptr;
    cPEQAttributesNetObject* mMixPEQAttributes = nullptr;
    cInputChannel* mInputChannels[INPUT_CHANNELS] = {};

    cVirtualSoundCheckIntermediate* mVirtualSoundCheckIntermediates[INPUT_CHANNELS] = {};
    cStereoImageIntermediate* mStereoImageIntermediates[INPUT_CHANNELS] = {};
    cPreampModelIntermediate* mPreampModelIntermediates[INPUT_CHANNELS] = {};
    cHighPassFilterIntermediate* mHighPassIntermediates[INPUT_CHANNELS] = {};
    cParametricEqIntermediate* mLowPassIntermediates[INPUT_CHANNELS] = {};
    cParametricEqIntermediate* mSCFGateIntermediates[INPUT_CHANNELS] = {};
    cGateIntermediate* mGateIntermediates[INPUT_CHANNELS] = {};
    cSideChainSelectIntermediate* mGateSideChainIntermediates[INPUT_CHANNELS] = {};
    cParametricEqIntermediate* mInputPEQIntermediates[INPUT_CHANNELS] = {};
    cCompressorIntermediate* mInputCompressorIntermediates[INPUT_CHANNELS] = {};
    cSideChainSelectIntermediate* mInputCompressorSideChainIntermediates[INPUT_CHANNELS] = {};
    cInsertIntermediate* mInsert1Intermediates[INPUT_CHANNELS] = {};
    cInsertIntermediate* mInsert2Intermediates[INPUT_CHANNELS] = {};
    cDelayIntermediate* mInputDelayIntermediates[INPUT_CHANNELS] = {};

    cParametricEQDriver* mFXReturnPEQDrivers[2 * FX_RETURNS] = {};
    cParametricEqIntermediate* mFXReturnPEQIntermediates[FX_RETURNS] = {};
    qint64 mMixChannelsStorageStart = 0;
    cMixChannel* mMixChannels[MIX_CHANNELS] = {};
    cSendSourceSelectDriver* mSendSourceSelectDrivers[SEND_SOURCE_SELECTS] = {};

    cParametricEqIntermediate* mMixPEQIntermediates[MIX_CHANNELS] = {};
    cGraphicEqIntermediate* mMixGEQIntermediates[MIX_CHANNELS] = {};
    cCompressorIntermediate* mMixCompressorIntermediates[MIX_CHANNELS] = {};
    cSideChainSelectIntermediate* mMixCompressorSideChainIntermediates[MIX_CHANNELS] = {};
    cInsertIntermediate* mMixInsertIntermediates[MIX_CHANNELS] = {};
    cDelayIntermediate* mMixDelayIntermediates[MIX_CHANNELS] = {};

    cDirectOutputGlobal* mDirectOutputGlobal = nullptr;
    cMeteringSourcesGlobal* mMeteringSourcesGlobal = nullptr;
    cPreAmpOptionManager* mPreAmpOptionManager = nullptr;
    cGlobalGainTrackingManager* mGlobalGainTrackingManager = nullptr;
    cSceneSafeManager* mSceneSafeManager = nullptr;
    cDigitalAttenuatorDriver* mTalkbackAttenuator = nullptr;
    cMeteringRepeaterBase* mMeteringRepeater = nullptr;
    cIPCtlrStageBoxManagerHolder* mIPCtlrManagerHolder = nullptr;
    cSourceSelectorController* mSourceSelectorControllers[SOURCE_SELECTOR_CONTROLLERS] = {};
    cAutoMicMixer* mAutoMicMixer = nullptr;
    cRoleManager* mRoleManager = nullptr;
    cExternalDeviceManager* mExternalDeviceManager = nullptr;
    cExternalDeviceController* mExternalDeviceController = nullptr;
    cChannelSelectorManager* mChannelSelectorManager = nullptr;

    std::vector<sParameterLinkingCommand> mQueuedLinks;
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    bool mDriversSuspended = false;
    bool mLocalLinksSuppressed = false;
};
