#include "StageBox/Core/AudioCoreVN.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MeteringRepeaterBase.h"
#include "KQXCommon/NameColourManager.h"
#include "KQXCommon/StageBox/PortBPlusManager.h"
#include "KQXCommon/StageBox/PortBPlusVarlinDriver.h"
#include "KQXCommon/StageBox/VarlinDeviceManager.h"
#include "KQXCommon/StageBox/VarlinDriver.h"
#include "KQXCommon/USBManager.h"
#include "KQXCommon/ZerodBInput.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "StageBox/Core/ChannelSelectorManager.h"
#include "StageBox/Core/Processing/CompressorIntermediate.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/Processing/DelayIntermediate.h"
#include "StageBox/Core/Processing/DelaySettings.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"
#include "StageBox/Core/DirectOutputGlobal.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/ExternalDeviceController.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "StageBox/Core/FPGADelayUnit.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Processing/GateIntermediate.h"
#include "StageBox/Core/GlobalGainTrackingManager.h"
#include "StageBox/Core/Processing/GraphicEqIntermediate.h"
#include "StageBox/Core/Processing/HighPassFilterIntermediate.h"
#include "StageBox/Core/IPCtlrStageBoxManagerHolder.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/MainPAFLGains.h"
#include "StageBox/Core/MeterTable.h"
#include "StageBox/Core/MeteringDriver.h"
#include "StageBox/Core/MeteringSourcesGlobal.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/MixFPGAHSLinkStatusDriver.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/MonitorMixer.h"
#include "StageBox/Core/MonitorMixerDriver.h"
#include "StageBox/Core/Processing/PEQAttributesNetObject.h"
#include "StageBox/Core/Processing/PFLDelayDriver.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"
#include "StageBox/Core/Processing/ParametricEqIntermediate.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "StageBox/Core/Processing/PreampModelIntermediate.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/Processing/SideChainSelectIntermediate.h"
#include "StageBox/Core/SignalGeneratorDriver.h"
#include "StageBox/Core/SourceSelectorController.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/StageBoxMicPreDriver.h"
#include "StageBox/Core/StageBoxVarlinAnalogueInputDriver.h"
#include "StageBox/Core/StageBoxVarlinDeviceManager.h"
#include "StageBox/Core/StageBoxVarlinDigitalInputDriver.h"
#include "StageBox/Core/StageBoxVarlinDigitalOutputDriver.h"
#include "StageBox/Core/Processing/StereoImageIntermediate.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"

#include <cstdio>

namespace
{
struct sNameColourManagerDefinition
{
    const char* mName;
    UBYTE mChannels;
    UBYTE mColour;
};

const sNameColourManagerDefinition kNameColourManagers[cAudioCoreVN::NAME_COLOUR_MANAGERS] = {
    {"Input Channel Name Colour Manager", 128, 2},
    {"Mono Group Channel Name Colour Manager", 64, 4},
    {"Stereo Group Channel Name Colour Manager", 32, 4},
    {"Mono Aux Channel Name Colour Manager", 64, 6},
    {"Stereo Aux Channel Name Colour Manager", 32, 6},
    {"Mono FX Send Channel Name Colour Manager", 16, 6},
    {"Stereo FX Send Channel Name Colour Manager", 16, 6},
    {"Main Channel Name Colour Manager", 6, 3},
    {"Mono Matrix Channel Name Colour Manager", 64, 5},
    {"Stereo Matrix Channel Name Colour Manager", 32, 5},
    {"FX Return Channel Name Colour Manager", 16, 2},
    {"DCA Channel Name Colour Manager", 24, 1},
    {"Monitor Channel Name Colour Manager", 2, 1},
};

constexpr double kInputSampleRate = 96000.0;
constexpr double kInputSamplePeriod = 1.0 / 96000.0;
constexpr double kDSPSampleRate = 48000.0;
constexpr double kDSPSamplePeriod = 1.0 / 48000.0;
constexpr ULONG kDSPFullScale = 0x7FFFFF;
constexpr UWORD kDSPBlock = 2816;
// The DSP filters' coefficients are divided down to fit their fixed point.
constexpr double kTalkbackFilterScale = 2.0;
constexpr double kFXReturnPEQScale = 8.0;

// The port-B slots' device numbers and expander-link device numbers, passed on as they are.
constexpr UBYTE kPortBDevices[10] = {0, 40, 77, 83, 41, 81, 10, 82, 42, 56};
constexpr UBYTE kPortBVarlinDevices[3] = {41, 10, 42};

template <typename T> void DeleteAll(T** array, int count)
{
    for (int i = 0; i < count; ++i)
    {
        delete array[i];
        array[i] = nullptr;
    }
}

const sMixerConfigurationSettings& EmptyMixerConfiguration()
{
    static const sMixerConfigurationSettings empty;
    return empty;
}

const sInputConfigurationSettings& EmptyInputConfiguration()
{
    static const sInputConfigurationSettings empty;
    return empty;
}
} // namespace

const sMixerConfigurationSettings& cAudioCoreVN::MixerConfiguration() const
{
    return gQuentaIdentification != nullptr ? gQuentaIdentification->GetMixerConfiguration()
                                            : EmptyMixerConfiguration();
}

const sInputConfigurationSettings& cAudioCoreVN::InputConfiguration() const
{
    return gQuentaIdentification != nullptr ? gQuentaIdentification->GetInputConfiguration()
                                            : EmptyInputConfiguration();
}

cAudioCoreVN::cAudioCoreVN(cUSBManager* usbManager, cDSPManager* dspManager, cNonVolatileStorageManager* storage,
                           cStageBoxSceneSafesOrRecallFilter* updateFilters,
                           cStageBoxMacAddressManager* macAddressManager, cVarlinStatusManager* locationZeroStatus,
                           cVarlinStatusManager* const* portBStatus, bool boardRevision17,
                           cEthernetSwitchSetup* ethernetSwitchSetup)
    : mUSBManager(usbManager)
    , mDSPManager(dspManager)
    , mNonVolatileStorage(storage)
    , mUpdateFilters(updateFilters)
    , mLocationZeroStatus(locationZeroStatus)
{
    if (portBStatus != nullptr)
        for (int i = 0; i < PORT_B_SLOTS; ++i)
            mPortBStatus[i] = portBStatus[i];
    cDSPM5637x* monitorDSP0 = mDSPManager != nullptr ? mDSPManager->GetMonitorDSP(0) : nullptr;
    cDSPM5637x* monitorDSP1 = mDSPManager != nullptr ? mDSPManager->GetMonitorDSP(1) : nullptr;
    const sMixerConfigurationSettings& mixer = MixerConfiguration();

    // 1-2
    mEffectiveSafes.Clear();
    mMeterTable = new cMeterTable();
    mZerodBInput = new cZerodBInput("Zero dB Mic-Pre");
    // 3-4
    mHSLinkStatusDriver = new cMixFPGAHSLinkStatusDriver(mUSBManager);
    mPortBPlusManager = new cPortBPlusManager(mUSBManager, PORT_B_SLOTS, kPortBDevices[0], kPortBDevices[1],
                                              kPortBDevices[2], kPortBDevices[3], kPortBDevices[4], kPortBDevices[5],
                                              kPortBDevices[6], kPortBDevices[7], kPortBDevices[8], kPortBDevices[9],
                                              "Stagebox Option Card Discovery", ethernetSwitchSetup);
    mHSLinkStatusDriver->SetLinkLEDs(*mPortBPlusManager->GetStatusByte());
    // 5
    BuildNameColourManagers();
    // 6-14
    mFDSPDriver = new cUSBDriverFDSP(mUSBManager);
    mFPGAMixer = new cFPGAMixer(mFDSPDriver);
    mMainPAFLGains = new cMainPAFLGains(storage);
    mDCALevelsAndMutes = new cDCALevelsAndMutes(storage, &mEffectiveSafes, mUpdateFilters, mixer);
    mGangingMaster = new cChannelGangingMaster(this, storage, mixer, &InputConfiguration());
    mFollowPanSettings = new cFollowPanSettings(storage, mixer);
    mInputMixerDriver = new cInputMixerDriver(storage, mDCALevelsAndMutes, mGangingMaster, &mEffectiveSafes,
                                              mUpdateFilters, mFPGAMixer, mFollowPanSettings);
    mFXMixerDriver = new cFXMixerDriver(storage, mDCALevelsAndMutes, &mEffectiveSafes, mUpdateFilters, mFPGAMixer,
                                        mFollowPanSettings, mixer);
    mFXSendMixerDriver = new cFXSendMixerDriver(storage, mDCALevelsAndMutes, &mEffectiveSafes, mUpdateFilters,
                                                mDSPManager);
    mFPGAMixProc = new cFPGAMixProc(mFDSPDriver);
    mFPGAMixer->SetFPGAMixProc(mFPGAMixProc);
    mMixMixerDriver = new cMixMixerDriver(storage, mDCALevelsAndMutes, mGangingMaster, &mEffectiveSafes,
                                          mUpdateFilters, mFPGAMixer, mFPGAMixProc, mFollowPanSettings, mixer);
    mGangingMaster->SetInputMixer(mInputMixerDriver->GetInputMixer());
    mDCALevelsAndMutes->PushStateToMixers();
    for (UBYTE section = 0; section < 4; ++section)
        mFPGAMixer->SetListenSourceDefault(section);
    // 15-20
    mMonitorMixerDriver = new cMonitorMixerDriver(monitorDSP0, monitorDSP1, storage, mDCALevelsAndMutes);
    mExternalTalkToPAFLAttenuators[0] =
        new cDigitalAttenuatorDriver("External Talk To PAFL Digital Attenuator 01", monitorDSP0, 2220, storage);
    mExternalTalkToPAFLAttenuators[1] =
        new cDigitalAttenuatorDriver("External Talk To PAFL Digital Attenuator 02", monitorDSP1, 2220, storage);
    mSignalGeneratorDriver = new cSignalGeneratorDriver(monitorDSP1, storage);
    mFXGlobalTapTempo = new cFXGlobalTapTempo(monitorDSP1, "FX Global Tap Tempo", storage);
    mFPGAInputProc = new cFPGAInputProc(mFDSPDriver);
    mFPGADynProc = new cFPGADynProc(mFDSPDriver);
    mFPGADelayUnit = new cFPGADelayUnit(mFDSPDriver);
    mMonitorManagerDriver = new cMonitorManagerDriver(
        mInputMixerDriver->GetInputMixer(), mFXMixerDriver, mMixMixerDriver->GetMixMixer(), mFXSendMixerDriver,
        mFPGAInputProc, mFPGAMixProc, mFPGADynProc, mFPGAMixer, mDSPManager);
    {
        cFXSendMixer* fxSends = mFXSendMixerDriver->GetFXSendMixer();
        mMonitorManagerDriver->GetMonitorManager()->SetFXSendCut(
            [fxSends](bool cut, UBYTE bus) { fxSends->SetPAFLCut(cut, bus); });
    }
    // 21
    mTalkbackHPFDriver = new cParametricEQDriver("Talkback Highpass Filter", 1, storage, kTalkbackFilterScale,
                                                 kInputSamplePeriod, kInputSampleRate, kDSPFullScale, 2234,
                                                 monitorDSP1, kDSPBlock);
    mTalkbackHPFIntermediate = new cParametricEqIntermediate(
        "Talkback Highpass Filter - Intermediate", 1, "Talkback Highpass Filter", nullptr, kTalkbackFilterScale, 0, 1,
        nullptr, kInputSampleRate, kInputSamplePeriod, kDSPFullScale, 0);
    // 22
    BuildFXManagers();
    // 23-25
    mChannelMapperDriver = new cChannelMapperUSBDriver(mUSBManager, storage, this, mLocationZeroStatus, mPortBStatus,
                                                       mUpdateFilters);
    mChannelMapper = mChannelMapperDriver->GetChannelMapper();
    // Talkback reaches the monitor mixer from the patch bay, now that its object exists.
    mMonitorMixerDriver->GetMonitorMixer()->QueueTalkbackLink();
    mDynamicsManager = new cDynamicsManager(mFPGADynProc, mChannelMapper, storage);
    mMicPreDriver = new cStageBoxMicPreDriver(mUSBManager, storage, mChannelMapper);
    // 26-29
    BuildVarlin(usbManager, macAddressManager, boardRevision17);
    // 30-33
    mMeteringDriver = new cMeteringDriver("Metering Sources", mUSBManager);
    mDelaySettings = new cDelaySettings(storage);
    for (int n = 0; n < 2; ++n)
    {
        char left[32];
        char right[32];
        std::snprintf(left, sizeof left, "PFL %02d Delay Left", n + 1);
        std::snprintf(right, sizeof right, "PFL %02d Delay Right", n + 1);
        cDSPM5637x* dsp = n == 0 ? monitorDSP0 : monitorDSP1;
        // Left drivers at 0 and 1, right drivers at 2 and 3.
        mPFLDelayDrivers[n] = new cPFLDelayDriver(left, 0, 0, dsp, storage);
        mPFLDelayDrivers[n + 2] = new cPFLDelayDriver(right, 0, 1, dsp, storage);
        QueueLink(left, PARAMETER_BASE, right, PARAMETER_BASE, false);
        QueueLink(left, PARAMETER_BASE + 1, right, PARAMETER_BASE + 1, false);
    }
    mInputPEQAttributes = new cPEQAttributesNetObject("Input Type PEQ Attributes", storage, 0);
    mMixPEQAttributes = new cPEQAttributesNetObject("Mix Type PEQ Attributes", storage, 0);
    // 34-35
    const sInputConfigurationSettings& input = InputConfiguration();
    for (int c = 0; c < INPUT_CHANNELS; ++c)
    {
        mInputChannels[c] = new cInputChannel(static_cast<UBYTE>(c), storage, mFPGAInputProc, mFPGADelayUnit,
                                              mChannelMapper);
        if (c % 2 == 1 && input.mStereo[c / 2] != 0)
            mInputChannels[c]->SetInformEnabled(false);
    }
    BuildInputProcessing();
    // 36-40
    BuildFXReturnPEQs();
    mMixChannelsStorageStart = storage != nullptr ? storage->GetAllocationPosition() : 0;
    BuildMixChannels(MIX_CHANNELS);
    BuildMixProcessing();
    mGangingMaster->LinkAllGangs();
    // 41-43
    mDirectOutputGlobal = new cDirectOutputGlobal(storage);
    mMeteringSourcesGlobal = new cMeteringSourcesGlobal(storage);
    mPreAmpOptionManager = new cPreAmpOptionManager(storage);
    mGlobalGainTrackingManager = new cGlobalGainTrackingManager();
    mSceneSafeManager = new cSceneSafeManager("Scene safe manager", storage);
    mTalkbackAttenuator = new cDigitalAttenuatorDriver("Talkback Digital Attenuator", monitorDSP1, 2239, storage);
    // 44-46
    mChannelMapper->ApplyStoredPatching(mInputChannels, mMixChannels);
    mChannelMapper->UpdateInsertAssignments();
    mMeteringRepeater = new cMeteringRepeaterBase("StageBox Metering Repeater", true, METERING_REPEATER_PARAMETERS);
    mMeteringRepeater->LinkSource("Metering Sources", false, false);
    mIPCtlrManagerHolder = new cIPCtlrStageBoxManagerHolder("StageBox IP Ctlr Manager Holder", storage,
                                                            &mEffectiveSafes, mUpdateFilters);
    // 47-50
    for (int i = 0; i < SOURCE_SELECTOR_CONTROLLERS; ++i)
    {
        char name[40];
        std::snprintf(name, sizeof name, "Source Select Controller %02d", i + 1);
        mSourceSelectorControllers[i] = new cSourceSelectorController(name, storage);
    }
    mAutoMicMixer = new cAutoMicMixer(storage, input, mFPGAInputProc, mUSBManager);
    mRoleManager = new cRoleManager(storage);
    mExternalDeviceManager = new cExternalDeviceManager(storage);
    mExternalDeviceController = new cExternalDeviceController(mExternalDeviceManager);
    mChannelSelectorManager = new cChannelSelectorManager(mChannelMapper, mPreAmpOptionManager, mLocationZeroStatus,
                                                          mPortBStatus, mPortBPlusManager);
    // 51
    if (mUSBManager != nullptr)
        mUSBManager->USBSetPortPin(73, true);
}

void cAudioCoreVN::BuildNameColourManagers()
{
    for (int i = 0; i < NAME_COLOUR_MANAGERS; ++i)
        mNameColourManagers[i] = new cNameColourManager(kNameColourManagers[i].mName, kNameColourManagers[i].mChannels,
                                                        kNameColourManagers[i].mColour, "", mNonVolatileStorage, 1);
    mNameColourManagers[NCM_MONITOR]->SetName(0, "Wedge");
    mNameColourManagers[NCM_MONITOR]->SetName(1, "IEM");
}

void cAudioCoreVN::BuildFXManagers()
{
    cNetObject* monitorManager =
        mMonitorManagerDriver != nullptr ? mMonitorManagerDriver->GetMonitorManager() : nullptr;
    for (int i = 0; i < FX_UNITS; ++i)
    {
        cDSPM5637x* dsp = mDSPManager != nullptr ? mDSPManager->GetFxDSP(static_cast<UBYTE>(i / 2)) : nullptr;
        mFXManagerDrivers[i] =
            new cFXManagerDriver(dsp, static_cast<UBYTE>(i), mFXGlobalTapTempo, mNonVolatileStorage, monitorManager);
        // The patch bay evaluated its FX unit flags before the units existed.
        mFXManagerDrivers[i]->SetWetDryBypass(mFXUnitInsert[i] ? 0 : 1);
        if (dsp == nullptr)
            continue;
        dsp->WriteULONGXMem(2, 0);
        dsp->WriteULONGXMem(3, 0);
        for (ULONG address = 1536; address <= 1539; ++address)
            dsp->WriteULONGXMem(address, 0x80000000);
    }
}

void cAudioCoreVN::BuildVarlin(cUSBManager* usbManager, cStageBoxMacAddressManager* macAddressManager,
                               bool boardRevision17)
{
    cNonVolatileStorageManager* storage = mNonVolatileStorage;
    const quint64 macBase = macAddressManager != nullptr ? macAddressManager->GetExpanderMacBaseAddress() : 0;
    mVarlinDriver = new cVarlinDriver(usbManager, "Stagebox Varlin NetObject", storage,
                                      static_cast<ULONG>(macBase & 0xFFFFFFFFu), static_cast<ULONG>(macBase >> 32), 33,
                                      0, boardRevision17);
    mVarlinDeviceManager = new cStageBoxVarlinDeviceManager(mVarlinDriver, this, MixerConfiguration());
    mVarlinDriver->SetDeviceManager(mVarlinDeviceManager);

    mVarlinAnalogueInputDrivers[0] = new cStageBoxVarlinAnalogueInputDriver(
        mVarlinDriver, storage, mChannelMapper, "StageBox Varlin Analogue Input, Number %02d", 64, false, 0);
    mVarlinDigitalInputDrivers[0] =
        new cStageBoxVarlinDigitalInputDriver(mVarlinDriver, storage, "StageBox Varlin Digital Input, Number %02d", 64, false);
    mVarlinDigitalOutputDrivers[0] = new cStageBoxVarlinDigitalOutputDriver(
        mVarlinDriver, storage, "StageBox Varlin Digital Output, Number %02d", 64, false);
    mVarlinDriver->AddToUSBManager();

    UWORD firstValue = 0;
    UWORD secondValue = 0;
    for (int slot = 0; slot < PORT_B_SLOTS; ++slot)
    {
        const UBYTE card = mPortBPlusManager->GetCardID(static_cast<UBYTE>(slot));
        bool cardFlag = false;
        if (card == 17 || card == 25)
        {
            firstValue = 2304;
            secondValue = 2560;
            cardFlag = true;
        }
        else if (card == 27)
        {
            firstValue = 1792;
            secondValue = 2048;
        }
        char name[64];
        std::snprintf(name, sizeof name, "Stagebox Port B Plus Varlin Option Card, %d", slot + 1);
        mPortBVarlinDrivers[slot] = new cPortBPlusVarlinDriver(usbManager, name, storage, kPortBVarlinDevices[slot],
                                                              static_cast<UBYTE>(slot), firstValue, secondValue, cardFlag);
        mPortBVarlinDeviceManagers[slot] = new cVarlinDeviceManager(mPortBVarlinDrivers[slot], 1,
                                                                    static_cast<UBYTE>(slot), mPortBPlusManager, cardFlag);
        mPortBVarlinDrivers[slot]->SetDeviceManager(mPortBVarlinDeviceManagers[slot]);
        mPortBVarlinDrivers[slot]->SetPortBManager(mPortBPlusManager);
    }

    // The names are the ones the surface and the screens look for, irregular as they are.
    static const char* const kNames[PORT_B_SLOTS][3] = {
        {"StageBox Port B Varlin Analogue Input, Slot 1, Number %02d",
         "StageBox Port B Varlin Digital Input, Slot 1, Number %02d",
         "StageBox port B Varlin Digital Output, Slot 1, Number %02d"},
        {"StageBox Port B Varlin Analogue Input, Slot 2 Number %02d",
         "StageBox Port B Varlin Digital Input, Slot 2, Number %02d",
         "StageBox port B Varlin Digital Output, Slot 2, Number %02d"},
        {"StageBox Port B Varlin Analogue Input, Slot 3, Number %02d",
         "StageBox Port B Varlin Digital Input, Slot 3, Number %02d",
         "StageBox port B Varlin Digital Output, Slot 3, Number %02d"},
    };
    for (int slot = 0; slot < PORT_B_SLOTS; ++slot)
    {
        cPortBPlusVarlinDriver* driver = mPortBVarlinDrivers[slot];
        mVarlinAnalogueInputDrivers[slot + 1] = new cStageBoxVarlinAnalogueInputDriver(
            driver, storage, mChannelMapper, kNames[slot][0], 128, true, static_cast<UBYTE>(slot + 1));
        mVarlinDigitalInputDrivers[slot + 1] =
            new cStageBoxVarlinDigitalInputDriver(driver, storage, kNames[slot][1], 128, true);
        mVarlinDigitalOutputDrivers[slot + 1] =
            new cStageBoxVarlinDigitalOutputDriver(driver, storage, kNames[slot][2], 128, true);
    }
    for (cPortBPlusVarlinDriver* driver : mPortBVarlinDrivers)
        driver->AddToUSBManager();
}

void cAudioCoreVN::BuildFXReturnPEQs()
{
    for (int n = 0; n < FX_RETURNS; ++n)
    {
        cDSPM5637x* dsp = mDSPManager != nullptr ? mDSPManager->GetFxDSP(static_cast<UBYTE>(n / 2)) : nullptr;
        const bool even = n % 2 == 0;
        char left[48];
        char right[48];
        char intermediate[64];
        std::snprintf(left, sizeof left, "Parametric EQ, FX Return Left %02d", n + 1);
        std::snprintf(right, sizeof right, "Parametric EQ, FX Return Right %02d", n + 1);
        std::snprintf(intermediate, sizeof intermediate, "Parametric EQ, FX Return %02d - Intermediate", n + 1);
        mFXReturnPEQDrivers[2 * n] =
            new cParametricEQDriver(left, 4, mNonVolatileStorage, kFXReturnPEQScale, kDSPSamplePeriod, kDSPSampleRate,
                                    kDSPFullScale, even ? 2624 : 2664, dsp, kDSPBlock);
        mFXReturnPEQDrivers[2 * n + 1] =
            new cParametricEQDriver(right, 4, mNonVolatileStorage, kFXReturnPEQScale, kDSPSamplePeriod,
                                    kDSPSampleRate, kDSPFullScale, even ? 2644 : 2684, dsp, kDSPBlock);
        mFXReturnPEQIntermediates[n] =
            new cParametricEqIntermediate(intermediate, 4, left, right, kFXReturnPEQScale, 0, 1,
                                          "Input Type PEQ Attributes", kDSPSampleRate, kDSPSamplePeriod,
                                          kDSPFullScale, 0);
    }
}

cAudioCoreVN::~cAudioCoreVN()
{
    delete mChannelSelectorManager;
    delete mExternalDeviceController;
    delete mExternalDeviceManager;
    delete mRoleManager;
    delete mAutoMicMixer;
    DeleteAll(mSourceSelectorControllers, SOURCE_SELECTOR_CONTROLLERS);
    delete mIPCtlrManagerHolder;
    delete mMeteringRepeater;
    delete mTalkbackAttenuator;
    delete mSceneSafeManager;
    delete mGlobalGainTrackingManager;
    delete mPreAmpOptionManager;
    delete mMeteringSourcesGlobal;
    delete mDirectOutputGlobal;
    DeleteMixIntermediates();
    DeleteMixChannels();
    DeleteAll(mFXReturnPEQIntermediates, FX_RETURNS);
    DeleteAll(mFXReturnPEQDrivers, 2 * FX_RETURNS);
    DeleteInputIntermediates();
    DeleteAll(mInputChannels, INPUT_CHANNELS);
    delete mMixPEQAttributes;
    delete mInputPEQAttributes;
    DeleteAll(mPFLDelayDrivers, 4);
    delete mDelaySettings;
    delete mMeteringDriver;
    DeleteAll(mVarlinDigitalOutputDrivers, VARLIN_LOCATIONS);
    DeleteAll(mVarlinDigitalInputDrivers, VARLIN_LOCATIONS);
    DeleteAll(mVarlinAnalogueInputDrivers, VARLIN_LOCATIONS);
    DeleteAll(mPortBVarlinDeviceManagers, PORT_B_SLOTS);
    DeleteAll(mPortBVarlinDrivers, PORT_B_SLOTS);
    delete mVarlinDeviceManager;
    delete mVarlinDriver;
    delete mMicPreDriver;
    delete mDynamicsManager;
    delete mChannelMapperDriver;
    mChannelMapper = nullptr;
    DeleteAll(mFXManagerDrivers, FX_UNITS);
    delete mTalkbackHPFIntermediate;
    delete mTalkbackHPFDriver;
    delete mMonitorManagerDriver;
    delete mFPGADelayUnit;
    delete mFPGAInputProc;
    delete mFXGlobalTapTempo;
    delete mSignalGeneratorDriver;
    DeleteAll(mExternalTalkToPAFLAttenuators, 2);
    delete mMonitorMixerDriver;
    delete mMixMixerDriver;
    delete mFPGAMixProc;
    delete mFXSendMixerDriver;
    delete mFXMixerDriver;
    delete mInputMixerDriver;
    delete mFollowPanSettings;
    delete mGangingMaster;
    delete mDCALevelsAndMutes;
    delete mMainPAFLGains;
    delete mFPGAMixer;
    delete mFDSPDriver;
    DeleteAll(mNameColourManagers, NAME_COLOUR_MANAGERS);
    delete mPortBPlusManager;
    delete mHSLinkStatusDriver;
    delete mZerodBInput;
    // Releasing the table also withdraws the process-wide pointer to it.
    delete mMeterTable;
    delete mFPGADynProc;
}

void cAudioCoreVN::QueueLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                             UWORD destinationParameter, bool remove)
{
    const sParameterLinkingCommand command(sourcePath, sourceParameter, destinationPath, destinationParameter, false,
                                           remove, true);
    mQueuedLinks.push_back(command);
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder != nullptr)
        builder->AddLinkCommandToList(command, false);
}

void cAudioCoreVN::MixerConfigurationChanged(sMixerConfigurationSettings old)
{
    const sMixerConfigurationSettings& now = MixerConfiguration();
    if (mFPGAMixer != nullptr)
        mFPGAMixer->BuildFPGAMixConfig(now);
    if (mInputMixerDriver != nullptr)
        mInputMixerDriver->MixerConfigurationChanged();
    if (mAutoMicMixer != nullptr)
        mAutoMicMixer->MixerConfigurationChanged();
    if (mMixMixerDriver != nullptr)
        mMixMixerDriver->MixerConfigurationChanged();
    if (mFPGAMixer != nullptr)
        for (UBYTE section = 0; section < 4; ++section)
            mFPGAMixer->SetListenSourceDefault(section);
    if (mFXMixerDriver != nullptr)
        mFXMixerDriver->MixerConfigurationChanged();
    if (mFXSendMixerDriver != nullptr)
        mFXSendMixerDriver->MixerConfigurationChanged();
    if (mDCALevelsAndMutes != nullptr)
        mDCALevelsAndMutes->MixerConfigurationChanged();
    if (mChannelMapperDriver != nullptr)
        mChannelMapperDriver->MixerConfigurationChanged();
    DeleteMixIntermediates();
    DeleteMixChannels();

    // The rebuilt channels take exactly the slots of the old ones; nothing else moves.
    const qint64 position = mNonVolatileStorage != nullptr ? mNonVolatileStorage->GetAllocationPosition() : 0;
    if (mNonVolatileStorage != nullptr)
        mNonVolatileStorage->SetAllocationPosition(mMixChannelsStorageStart);
    const UBYTE firstReset = GetFirstResetMixNumber(old, now);
    BuildMixChannels(firstReset);
    if (mNonVolatileStorage != nullptr)
        mNonVolatileStorage->SetAllocationPosition(position);
    // The rebuilt mix channels learn their inserts' state again.
    if (mChannelMapper != nullptr)
        mChannelMapper->UpdateInsertAssignments();
    if (firstReset < MIX_CHANNELS)
    {
        const eChannelStripType type = now.GetChannelStripTypeFromMixNumber(firstReset);
        if (type >= 2 && type <= 8)
        {
            const UBYTE bus = now.GetBusNumberForMix(type, now.GetChannelNumberFromMixNumber(firstReset));
            for (int send = bus; send < SEND_SOURCE_SELECTS; ++send)
                if (mSendSourceSelectDrivers[send] != nullptr)
                    mSendSourceSelectDrivers[send]->ResetToDefaults();
        }
    }
    BuildMixProcessing();

    for (cInputChannel* channel : mInputChannels)
        if (channel != nullptr)
            channel->RouteSideChains();
    if (mSceneSafeManager != nullptr)
        mSceneSafeManager->MixerConfigurationChanged();
    if (mRoleManager != nullptr)
        mRoleManager->MixerConfigurationChanged();
    if (mChannelSelectorManager != nullptr)
        mChannelSelectorManager->MixerConfigurationChanged();
    if (mGangingMaster != nullptr)
        mGangingMaster->MixerConfigurationChanged();
    if (mFollowPanSettings != nullptr)
        mFollowPanSettings->MixerConfigurationChanged();
    if (mAutoMicMixer != nullptr)
        mAutoMicMixer->MixerConfigurationChanged();
    if (mChannelSelectorManager != nullptr)
        mChannelSelectorManager->MixerConfigurationChanged();
    if (mDynamicsManager != nullptr)
        mDynamicsManager->ValidateStereoStatus();
    if (mIPCtlrManagerHolder != nullptr)
        mIPCtlrManagerHolder->MixerConfigurationChanged();
    for (cSourceSelectorController* controller : mSourceSelectorControllers)
        if (controller != nullptr)
            controller->MixerConfigurationChanged();
}

void cAudioCoreVN::InputConfigurationChanged(sInputConfigurationSettings old)
{
    const sInputConfigurationSettings& now = InputConfiguration();
    DeleteInputIntermediates();
    for (int pair = 0; pair < sInputConfigurationSettings::NUMBER_OF_PAIRS; ++pair)
        if (old.mStereo[pair] != 0)
            QueueInputPairLinks(2 * pair, true);
    if (mGangingMaster != nullptr)
        mGangingMaster->InputConfigurationChanged();
    BuildInputProcessing();
    if (mInputMixerDriver != nullptr)
        mInputMixerDriver->InputConfigurationChanged();
    if (mChannelSelectorManager != nullptr)
        mChannelSelectorManager->InputConfigurationChanged();
    if (mChannelMapperDriver != nullptr)
        mChannelMapperDriver->InputConfigurationChanged();
    for (cInputChannel* channel : mInputChannels)
        if (channel != nullptr)
            channel->StereoConfigurationChanged();
    if (mAutoMicMixer != nullptr)
        mAutoMicMixer->InputConfigurationChanged();
    for (cMixChannel* channel : mMixChannels)
        if (channel != nullptr)
            channel->RouteSideChain();
    for (int pair = 0; pair < sInputConfigurationSettings::NUMBER_OF_PAIRS; ++pair)
    {
        const bool changed = old.mStereo[pair] != now.mStereo[pair];
        const bool split = changed && now.mStereo[pair] == 0;
        if (changed && mInputChannels[2 * pair + 1] != nullptr)
            mInputChannels[2 * pair + 1]->SetInformEnabled(split);
        for (int side = 2 * pair; side <= 2 * pair + 1; ++side)
        {
            if (mInputChannels[side] == nullptr)
                continue;
            // A split pair leaves neither side with the pair's settings; the right side
            // informs again first, so its followers hear its defaults.
            if (split)
                mInputChannels[side]->ResetAllBlocks();
            mInputChannels[side]->ResetSideChains(changed);
        }
    }
    // A new pair starts from the first channel's processing and without preamp options.
    for (int pair = 0; pair < sInputConfigurationSettings::NUMBER_OF_PAIRS; ++pair)
    {
        if (old.mStereo[pair] != 0 || now.mStereo[pair] == 0)
            continue;
        for (int side = 2 * pair; side <= 2 * pair + 1; ++side)
            if (mInputChannels[side] != nullptr)
                mInputChannels[side]->ResendProcessing();
        if (mPreAmpOptionManager != nullptr)
            mPreAmpOptionManager->ClearPairOptions(static_cast<UBYTE>(pair));
    }
    if (mDynamicsManager != nullptr)
        mDynamicsManager->ValidateStereoStatus();
    if (mIPCtlrManagerHolder != nullptr)
        mIPCtlrManagerHolder->InputConfigurationChanged();
    for (cSourceSelectorController* controller : mSourceSelectorControllers)
        if (controller != nullptr)
            controller->InputConfigurationChanged();
}

UBYTE cAudioCoreVN::GetFirstResetMixNumber(const sMixerConfigurationSettings& old,
                                           const sMixerConfigurationSettings& now)
{
    struct sKind
    {
        int mOld;
        int mNew;
        int mWidth;
    };
    const sKind kinds[7] = {
        {old.mMonoGroups, now.mMonoGroups, 1},
        {old.mStereoGroups, now.mStereoGroups, 2},
        {old.mMonoAuxes, now.mMonoAuxes, 1},
        {old.mStereoAuxes, now.mStereoAuxes, 2},
        {old.GetNumberOfMainMixChannels(), now.GetNumberOfMainMixChannels(), 1},
        {old.mMonoMatrices, now.mMonoMatrices, 1},
        {old.mStereoMatrices, now.mStereoMatrices, 2},
    };
    int sum = 0;
    for (const sKind& kind : kinds)
    {
        if (kind.mOld != kind.mNew)
        {
            const int first = sum + kind.mWidth * (kind.mOld < kind.mNew ? kind.mOld : kind.mNew);
            return static_cast<UBYTE>(first < MIX_CHANNELS ? first : MIX_CHANNELS);
        }
        sum += kind.mWidth * kind.mNew;
    }
    return 0;
}
