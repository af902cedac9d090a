// The device manager as the hub of rack-wide events after the engine is built: the scene
// safes in force, the scene update filters, suspension, local-link suppression, expander
// status, and name and colour lookups by channel-strip type.
#include "StageBox/Core/AudioCoreVN.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/NameColourManager.h"
#include "KQXCommon/StageBox/VarlinStatusManager.h"
#include "KQXCommon/USBDriverBase.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/DirectOutputGlobal.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/FXMixer.h"
#include "StageBox/Core/FXMixerDriver.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/IPCtlrStageBoxManagerHolder.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SendSourceSelectDriver.h"

#include <cstring>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

const UBYTE* InputRecord(const cFilter& block, int c)
{
    return block.GetData() + cFilter::INPUTS_OFFSET + c * cFilter::INPUT_RECORD_SIZE;
}
const UBYTE* MixRecord(const cFilter& block, int m)
{
    return block.GetData() + cFilter::MIXES_OFFSET + m * cFilter::MIX_RECORD_SIZE;
}
const UBYTE* FXUnitRecord(const cFilter& block, int i)
{
    return block.GetData() + cFilter::FX_UNITS_OFFSET + i * cFilter::FX_UNIT_RECORD_SIZE;
}
const UBYTE* FXSendRecord(const cFilter& block, int i)
{
    return block.GetData() + cFilter::FX_SENDS_OFFSET + i * cFilter::FX_SEND_RECORD_SIZE;
}
const UBYTE* FXReturnRecord(const cFilter& block, int i)
{
    return block.GetData() + cFilter::FX_RETURNS_OFFSET + i * cFilter::FX_RETURN_RECORD_SIZE;
}
const UBYTE* DCARecord(const cFilter& block, int i)
{
    return block.GetData() + cFilter::DCAS_OFFSET + i * cFilter::DCA_RECORD_SIZE;
}

constexpr size_t kInputNameSafe = 485;
constexpr size_t kFXSendNameSafe = 35;
constexpr size_t kFXSendSourceSafe = 36;
constexpr size_t kMixNameFilter = 427;
constexpr size_t kMixSourceSafe = 428;
constexpr size_t kDCANameSafe = 2;
constexpr size_t kRemoteControllerSafes = 547;
constexpr size_t kDynamicsUnitSafes = 595;
constexpr size_t kFXUnitSafe = 0;
constexpr size_t kFXReturnPEQSafe = 1;
constexpr size_t kOutputPolaritySafe = 7;
constexpr size_t kTalkbackFilterSafe = 8;
constexpr size_t kGangSafe = 9;
constexpr size_t kDirectOutputGlobalSafe = 11;
constexpr size_t kFXTapTempoSafe = 12;
constexpr size_t kAutoMicMixerSafe = 14;

bool IsStereoPair(const sInputConfigurationSettings& input, int c)
{
    return c % 2 == 0 && c + 1 < cAudioCoreVN::INPUT_CHANNELS && input.mStereo[c / 2] != 0;
}

void SetSafe(cNameColourManager* manager, int channel, UBYTE flag)
{
    if (manager != nullptr && channel >= 0 && channel < manager->GetNumberOfChannels())
        manager->SetSafe(static_cast<UBYTE>(channel), flag != 0);
}

void SetFilter(cNameColourManager* manager, int channel, UBYTE flag)
{
    if (manager != nullptr && channel >= 0 && channel < manager->GetNumberOfChannels())
        manager->SetSceneUpdateFilter(static_cast<UBYTE>(channel), flag != 0);
}
} // namespace

cNameColourManager* cAudioCoreVN::GetNameColourManagerForType(eChannelStripType type) const
{
    switch (type)
    {
    case CHANNEL_STRIP_INPUT: return mNameColourManagers[NCM_INPUT];
    case CHANNEL_STRIP_MONO_GROUP: return mNameColourManagers[NCM_MONO_GROUP];
    case CHANNEL_STRIP_STEREO_GROUP: return mNameColourManagers[NCM_STEREO_GROUP];
    case CHANNEL_STRIP_MONO_AUX: return mNameColourManagers[NCM_MONO_AUX];
    case CHANNEL_STRIP_STEREO_AUX: return mNameColourManagers[NCM_STEREO_AUX];
    case CHANNEL_STRIP_MONO_FX_SEND: return mNameColourManagers[NCM_MONO_FX_SEND];
    case CHANNEL_STRIP_STEREO_FX_SEND: return mNameColourManagers[NCM_STEREO_FX_SEND];
    case CHANNEL_STRIP_MAIN: return mNameColourManagers[NCM_MAIN];
    case CHANNEL_STRIP_MONO_MATRIX: return mNameColourManagers[NCM_MONO_MATRIX];
    case CHANNEL_STRIP_STEREO_MATRIX: return mNameColourManagers[NCM_STEREO_MATRIX];
    case CHANNEL_STRIP_FX_RETURN: return mNameColourManagers[NCM_FX_RETURN];
    case CHANNEL_STRIP_DCA: return mNameColourManagers[NCM_DCA];
    default: return nullptr;
    }
}

void cAudioCoreVN::SetSceneSafes(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE role)
{
    // 1-3: global safes, the scene's filter, and the safes of roles 1 to 4.
    if (mSceneSafeManager != nullptr)
        mEffectiveSafes = mSceneSafeManager->GetSceneSafes();
    else
        mEffectiveSafes.Clear();
    mEffectiveSafes |= filter;
    if (role >= 1 && role <= 4 && mRoleManager != nullptr)
    {
        const cSceneSafeManager* roleSafes = mRoleManager->GetSceneSafeManager(role);
        if (roleSafes != nullptr)
            mEffectiveSafes |= roleSafes->GetSceneSafes();
    }
    const cFilter& safes = mEffectiveSafes;
    const sMixerConfigurationSettings& mixer = MixerConfiguration();
    const sInputConfigurationSettings& input = InputConfiguration();

    // 4: inputs; both sides of a pair take the first side's record.
    for (int c = 0; c < INPUT_CHANNELS;)
    {
        const bool stereo = IsStereoPair(input, c);
        const UBYTE* record = InputRecord(safes, c);
        for (int side = c; side < c + (stereo ? 2 : 1); ++side)
        {
            if (mInputChannels[side] != nullptr)
                mInputChannels[side]->SetSceneSafes(record);
            SetSafe(mNameColourManagers[NCM_INPUT], side, record[kInputNameSafe]);
        }
        c += stereo ? 2 : 1;
    }

    // 5: FX units; byte 1 keeps both sides of the unit's FX return EQ.
    for (int i = 0; i < FX_UNITS; ++i)
    {
        const UBYTE* record = FXUnitRecord(safes, i);
        if (mFXManagerDrivers[i] != nullptr)
            mFXManagerDrivers[i]->SetUnitSceneSafe(record[kFXUnitSafe]);
        cParametricEQDriver* left = mFXReturnPEQDrivers[2 * i];
        cParametricEQDriver* right = mFXReturnPEQDrivers[2 * i + 1];
        if (left != nullptr && right != nullptr)
        {
            left->SetSceneSafe(record[kFXReturnPEQSafe]);
            right->SetSceneSafe(record[kFXReturnPEQSafe]);
        }
    }

    // 6: FX sends, mono ones first.
    auto sourceSafe = [this](int bus, UBYTE flag) {
        if (bus >= 0 && bus < SEND_SOURCE_SELECTS && mSendSourceSelectDrivers[bus] != nullptr)
            mSendSourceSelectDrivers[bus]->SetSceneSafe(flag != 0);
    };
    for (int i = 0; i < 16; ++i)
    {
        const UBYTE* record = FXSendRecord(safes, i);
        if (i < mixer.mMonoFXSends)
        {
            sourceSafe(mixer.GetBusNumberForMix(CHANNEL_STRIP_MONO_FX_SEND, static_cast<UBYTE>(i)),
                       record[kFXSendSourceSafe]);
            SetSafe(mNameColourManagers[NCM_MONO_FX_SEND], i, record[kFXSendNameSafe]);
        }
        else if (i < mixer.mMonoFXSends + mixer.mStereoFXSends)
        {
            const int k = i - mixer.mMonoFXSends;
            const int bus = mixer.GetBusNumberForMix(CHANNEL_STRIP_STEREO_FX_SEND, static_cast<UBYTE>(k));
            sourceSafe(bus, record[kFXSendSourceSafe]);
            sourceSafe(bus + 1, record[kFXSendSourceSafe]);
            SetSafe(mNameColourManagers[NCM_STEREO_FX_SEND], k, record[kFXSendNameSafe]);
        }
        else
        {
            SetSafe(mNameColourManagers[NCM_MONO_FX_SEND], i, record[kFXSendNameSafe]);
        }
    }

    // 7: FX returns by their left record.
    for (int n = 0; n < FX_RETURNS; ++n)
        SetSafe(mNameColourManagers[NCM_FX_RETURN], n, FXReturnRecord(safes, 2 * n)[kInputNameSafe]);

    // 8: mix channels; FX sends and FX returns have records of their own.
    for (int c = 0; c < MIX_CHANNELS;)
    {
        const bool stereo = c + 1 < MIX_CHANNELS && mixer.IsMixNumberStereo(static_cast<UBYTE>(c));
        const eChannelStripType type = mixer.GetChannelStripTypeFromMixNumber(static_cast<UBYTE>(c));
        if (type != CHANNEL_STRIP_MONO_FX_SEND && type != CHANNEL_STRIP_STEREO_FX_SEND
            && type != CHANNEL_STRIP_FX_RETURN)
        {
            const UBYTE* record = MixRecord(safes, c);
            for (int side = c; side < c + (stereo ? 2 : 1); ++side)
                if (mMixChannels[side] != nullptr)
                    mMixChannels[side]->SetSceneSafes(record);
            if (type == CHANNEL_STRIP_MONO_GROUP || type == CHANNEL_STRIP_STEREO_GROUP || type == CHANNEL_STRIP_MONO_AUX
                || type == CHANNEL_STRIP_STEREO_AUX || type == CHANNEL_STRIP_MAIN)
            {
                const int bus = mixer.GetBusNumberForMix(
                    type, mixer.GetChannelNumberFromMixNumber(static_cast<UBYTE>(c)));
                sourceSafe(bus, record[kMixSourceSafe]);
                if (stereo)
                    sourceSafe(bus + 1, record[kMixSourceSafe]);
            }
        }
        c += stereo ? 2 : 1;
    }

    // 9: DCAs; the manager has 24 of the 32 records.
    for (int d = 0; d < 32; ++d)
        SetSafe(mNameColourManagers[NCM_DCA], d, DCARecord(safes, d)[kDCANameSafe]);

    // 10: globals. The mixers, the DCA object, the channel mapper and the GPIO managers read
    // the effective safes block directly.
    if (mChannelMapper != nullptr && mChannelMapper->GetOutputPolarity() != nullptr)
        mChannelMapper->GetOutputPolarity()->SetSceneSafes(mEffectiveSafes.GetGlobalRecord()[kOutputPolaritySafe]);
    if (mTalkbackHPFDriver != nullptr)
        mTalkbackHPFDriver->SetSceneSafe(mEffectiveSafes.GetGlobalRecord()[kTalkbackFilterSafe]);
    if (mGangingMaster != nullptr)
        mGangingMaster->SetGangSafe(mEffectiveSafes.GetGlobalRecord()[kGangSafe] != 0);
    // Bytes 0..3 of the global record: input, insert, output patching and virtual sound check.
    if (mChannelMapper != nullptr)
        mChannelMapper->SetSceneSafes(mEffectiveSafes.GetGlobalRecord());
    if (mDirectOutputGlobal != nullptr)
        mDirectOutputGlobal->SetSceneSafe(mEffectiveSafes.GetGlobalRecord()[kDirectOutputGlobalSafe] != 0 ? 1 : 0);
    if (mFXGlobalTapTempo != nullptr)
        mFXGlobalTapTempo->SetSceneSafe(mEffectiveSafes.GetGlobalRecord()[kFXTapTempoSafe]);
    if (mAutoMicMixer != nullptr)
        mAutoMicMixer->SetSceneSafe(mEffectiveSafes.GetGlobalRecord()[kAutoMicMixerSafe] != 0 ? 1 : 0);
    if (mIPCtlrManagerHolder != nullptr)
        mIPCtlrManagerHolder->SetSceneSafes(mEffectiveSafes.GetGlobalRecord() + kRemoteControllerSafes);
    if (mDynamicsManager != nullptr)
        mDynamicsManager->SetSceneSafes(mEffectiveSafes.GetGlobalRecord() + kDynamicsUnitSafes);
}

void cAudioCoreVN::SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filters)
{
    for (cNameColourManager* manager : mNameColourManagers)
        if (manager != nullptr)
            manager->ClearSceneUpdateFilters();
    const sMixerConfigurationSettings& mixer = MixerConfiguration();
    const sInputConfigurationSettings& input = InputConfiguration();

    // The second input of a pair gets no filter of its own.
    for (int c = 0; c < INPUT_CHANNELS;)
    {
        SetFilter(mNameColourManagers[NCM_INPUT], c, InputRecord(filters, c)[kInputNameSafe]);
        c += IsStereoPair(input, c) ? 2 : 1;
    }
    for (int n = 0; n < FX_RETURNS; ++n)
        SetFilter(mNameColourManagers[NCM_FX_RETURN], n, FXReturnRecord(filters, 2 * n)[kInputNameSafe]);

    const int total = mixer.GetTotalNumberOfMixChannels();
    for (int b = 0; b < total && b < MIX_CHANNELS;)
    {
        const UBYTE mix = static_cast<UBYTE>(b);
        const eChannelStripType type = mixer.GetChannelStripTypeFromMixNumber(mix);
        const UBYTE number = mixer.GetChannelNumberFromMixNumber(mix);
        switch (type)
        {
        case CHANNEL_STRIP_NONE:
        case CHANNEL_STRIP_MONO_MONITOR:
        case CHANNEL_STRIP_STEREO_MONITOR:
        case CHANNEL_STRIP_MIDI:
            break;
        case CHANNEL_STRIP_MONO_GROUP:
        case CHANNEL_STRIP_STEREO_GROUP:
        case CHANNEL_STRIP_MONO_AUX:
        case CHANNEL_STRIP_STEREO_AUX:
        case CHANNEL_STRIP_MAIN:
        case CHANNEL_STRIP_MONO_MATRIX:
        case CHANNEL_STRIP_STEREO_MATRIX:
            SetFilter(GetNameColourManagerForType(type), number, MixRecord(filters, b)[kMixNameFilter]);
            break;
        case CHANNEL_STRIP_MONO_FX_SEND:
            if (number < 16)
                SetFilter(mNameColourManagers[NCM_MONO_FX_SEND], number, FXSendRecord(filters, number)[kFXSendNameSafe]);
            break;
        case CHANNEL_STRIP_STEREO_FX_SEND:
            if (number + mixer.mMonoFXSends < 16)
                SetFilter(mNameColourManagers[NCM_STEREO_FX_SEND], number,
                          FXSendRecord(filters, number + mixer.mMonoFXSends)[kFXSendNameSafe]);
            break;
        default:
            LogError(JX_HERE, "Unhandeled sChannelStripKey %d %d", static_cast<int>(type), number);
            break;
        }
        b += mixer.IsMixNumberStereo(mix) ? 2 : 1;
    }
    for (int d = 0; d < 24; ++d)
        SetFilter(mNameColourManagers[NCM_DCA], d, DCARecord(filters, d)[kDCANameSafe]);
}

void cAudioCoreVN::SetDriversSuspended(bool suspended)
{
    const bool changed = suspended != mDriversSuspended;
    mDriversSuspended = suspended;
    if (mChannelMapper != nullptr)
        mChannelMapper->SetDriversSuspended(suspended);
    // The processing orders and graphic EQs keep their state aside while the drivers are
    // suspended and take it back when they resume; a repeated call must not put back an
    // older copy.
    if (changed)
    {
        for (cInputChannel* input : mInputChannels)
            if (input != nullptr)
                input->HoldProcessingOrder(suspended);
        for (cMixChannel* mix : mMixChannels)
            if (mix != nullptr)
                mix->HoldGraphicEQ(suspended);
    }
    // The rack's USB drivers follow the manager's suspension; the engine objects read it here.
    if (mDCALevelsAndMutes != nullptr)
        mDCALevelsAndMutes->ResetPAFL(suspended);
}

void cAudioCoreVN::SetInputInsert1State(UBYTE input, UBYTE assigned, UBYTE internalReturn)
{
    if (input < INPUT_CHANNELS && mInputChannels[input] != nullptr)
        mInputChannels[input]->SetInsert1(assigned, internalReturn);
}

void cAudioCoreVN::SetInputInsert2State(UBYTE input, UBYTE assigned, UBYTE internalReturn)
{
    if (input < INPUT_CHANNELS && mInputChannels[input] != nullptr)
        mInputChannels[input]->SetInsert2(assigned, internalReturn);
}

void cAudioCoreVN::SetMixInsertState(UBYTE mix, UBYTE assigned, UBYTE internalReturn)
{
    if (mix < MIX_CHANNELS && mMixChannels[mix] != nullptr)
        mMixChannels[mix]->SetInsert(assigned, internalReturn);
}

bool cAudioCoreVN::SetMixTrimOffset(UBYTE mix, SWORD gain)
{
    if (mix >= MIX_CHANNELS || mMixChannels[mix] == nullptr)
        return false;
    mMixChannels[mix]->WriteAttenuatorGain(gain);
    return true;
}

void cAudioCoreVN::RefreshMixTrim(UBYTE mix)
{
    if (mix < MIX_CHANNELS && mMixChannels[mix] != nullptr)
        mMixChannels[mix]->RewriteAttenuator();
}

void cAudioCoreVN::SetLocalLinksSuppressed(bool suppressed)
{
    mLocalLinksSuppressed = suppressed;
    // The connected unit's own engine follows the pans meanwhile.
    if (mFollowPanSettings != nullptr)
        mFollowPanSettings->SetSuspended(suppressed);
    if (mDCALevelsAndMutes != nullptr)
        mDCALevelsAndMutes->SetLinkedToConnectedUnit(suppressed);
    if (mFXSendMixerDriver != nullptr)
        mFXSendMixerDriver->GetFXSendMixer()->SetSuspended(suppressed);
    if (mGangingMaster != nullptr)
        mGangingMaster->SetLinksSuspended(suppressed);
    if (mIPCtlrManagerHolder != nullptr)
        mIPCtlrManagerHolder->SetManagersEnabled(!suppressed);
}

void cAudioCoreVN::VarlinDevicePresenceChanged(UBYTE location, UBYTE device)
{
    (void)location;
    (void)device;
}

void cAudioCoreVN::VarlinDeviceStatusChanged(int location, int device, int unitType)
{
    if (location < 0 || location >= VARLIN_LOCATIONS)
    {
        LogError(JX_HERE, "Unhandled Varlin Status Changed %d", location);
        return;
    }
    if (mChannelMapper != nullptr)
        mChannelMapper->VarlinDeviceStatusChanged(static_cast<eVarlinLocation>(location),
                                                  static_cast<eVarlinDevice>(device),
                                                  static_cast<eVarlinUnitType>(unitType));
}

void cAudioCoreVN::SetMixAttenuationOverride(UBYTE mix, SWORD gain)
{
    if (mix < MIX_CHANNELS && mMixChannels[mix] != nullptr)
        mMixChannels[mix]->WriteAttenuatorGain(gain);
}

void cAudioCoreVN::ReleaseMixAttenuationOverride(UBYTE mix)
{
    if (mix < MIX_CHANNELS && mMixChannels[mix] != nullptr)
        mMixChannels[mix]->RewriteAttenuator();
}

const char* cAudioCoreVN::GetChannelName(eChannelStripType type, UBYTE number) const
{
    const cNameColourManager* manager = GetNameColourManagerForType(type);
    if (manager == nullptr)
        return nullptr;
    // The right side of a stereo main shares the left side's name.
    if (type == CHANNEL_STRIP_MAIN && MixerConfiguration().mMainLRStereo != 0 && (number == 1 || number == 5))
        --number;
    if (number >= manager->GetNumberOfChannels())
        return nullptr;
    return manager->GetName(number);
}

void cAudioCoreVN::SetChannelName(eChannelStripType type, UBYTE number, const char* name)
{
    cNameColourManager* manager = GetNameColourManagerForType(type);
    if (manager == nullptr || name == nullptr || number >= manager->GetNumberOfChannels())
        return;
    // Names hold 8 characters; a caller's text need not be terminated within them.
    char text[cNameColourManager::NAME_SIZE] = {};
    std::strncpy(text, name, cNameColourManager::NAME_LENGTH);
    if (std::strncmp(manager->GetName(number), text, cNameColourManager::NAME_LENGTH) != 0)
        manager->SetName(number, text);
}

UBYTE cAudioCoreVN::GetChannelColour(eChannelStripType type, UBYTE number) const
{
    const cNameColourManager* manager = GetNameColourManagerForType(type);
    if (manager == nullptr || number >= manager->GetNumberOfChannels())
        return 0;
    return manager->GetColour(number);
}

void cAudioCoreVN::SetChannelColour(eChannelStripType type, UBYTE number, UBYTE colour)
{
    cNameColourManager* manager = GetNameColourManagerForType(type);
    if (manager == nullptr || colour > 7 || number >= manager->GetNumberOfChannels())
        return;
    manager->SetColour(number, colour);
}

// The rack's MIDI map over the engine.
bool cAudioCoreVN::GetChannelName(const sChannelStripKey& strip, char name[8])
{
    const char* stored = GetChannelName(strip.mChannelStripType, strip.mChannelStripTypeNumber);
    if (stored == nullptr)
        return false;
    std::memset(name, 0, cNameColourManager::NAME_LENGTH);
    std::strncpy(name, stored, cNameColourManager::NAME_LENGTH);
    return true;
}

void cAudioCoreVN::SetChannelName(const sChannelStripKey& strip, const char name[8])
{
    SetChannelName(strip.mChannelStripType, strip.mChannelStripTypeNumber, name);
}

UBYTE cAudioCoreVN::GetChannelColour(const sChannelStripKey& strip)
{
    return GetChannelColour(strip.mChannelStripType, strip.mChannelStripTypeNumber);
}

void cAudioCoreVN::SetChannelColour(const sChannelStripKey& strip, UBYTE colour)
{
    SetChannelColour(strip.mChannelStripType, strip.mChannelStripTypeNumber, colour);
}

// The mixers report their own changes to the MIDI manager once it has attached itself.
void cAudioCoreVN::SetMIDIManager(cStageBoxMIDIManager* manager)
{
    mMIDIManager = manager;
    if (mDCALevelsAndMutes != nullptr)
        mDCALevelsAndMutes->SetMIDIManager(manager);
    if (mFXSendMixerDriver != nullptr)
        mFXSendMixerDriver->GetFXSendMixer()->SetMIDIManager(manager);
    if (cInputMixer* inputMixer = mInputMixerDriver != nullptr ? mInputMixerDriver->GetInputMixer() : nullptr)
        inputMixer->SetMIDIManager(manager);
    if (cFXMixer* mixer = FXMixer())
        mixer->SetMIDIManager(manager);
    if (cMixMixer* mixer = MixMixer())
        mixer->SetMIDIManager(manager);
}

void cAudioCoreVN::SetInputMute(UBYTE input, bool mute)
{
    if (cInputMixer* inputMixer = mInputMixerDriver != nullptr ? mInputMixerDriver->GetInputMixer() : nullptr)
        inputMixer->ExternalSetMute(input, mute);
}

void cAudioCoreVN::SetInputFaderLevel(UBYTE input, UWORD position)
{
    if (cInputMixer* inputMixer = mInputMixerDriver != nullptr ? mInputMixerDriver->GetInputMixer() : nullptr)
        inputMixer->ExternalSetFader(input, position);
}

void cAudioCoreVN::SetInputMainAssignment(UBYTE input, bool assigned)
{
    if (cInputMixer* inputMixer = mInputMixerDriver != nullptr ? mInputMixerDriver->GetInputMixer() : nullptr)
        inputMixer->ExternalSetMainAssign(input, assigned);
}

void cAudioCoreVN::SetInputDCAAssignment(UBYTE group, UBYTE input, bool assigned)
{
    if (cInputMixer* inputMixer = mInputMixerDriver != nullptr ? mInputMixerDriver->GetInputMixer() : nullptr)
        inputMixer->ExternalSetDCAAssign(group, input, assigned);
}

void cAudioCoreVN::SetInputSendLevel(UBYTE input, UBYTE mix, UWORD position)
{
    if (cInputMixer* inputMixer = mInputMixerDriver != nullptr ? mInputMixerDriver->GetInputMixer() : nullptr)
        inputMixer->ExternalSetSendLevel(input, mix, position);
}

// Levels, mutes, assignments, preamps and the tap tempo of the other objects: those keep no such
// values in this build, so the MIDI map has nothing to move.
void cAudioCoreVN::SetMixMute(UBYTE mix, bool mute)
{
    if (cMixMixer* mixer = MixMixer())
        mixer->SetMuteFromMIDI(mix, mute);
}

void cAudioCoreVN::SetMixFaderLevel(UBYTE mix, UWORD position)
{
    if (cMixMixer* mixer = MixMixer())
        mixer->SetLevelFromMIDI(mix, position);
}

void cAudioCoreVN::SetMixMainAssignment(UBYTE mix, bool assigned)
{
    if (cMixMixer* mixer = MixMixer())
        mixer->SetMainAssignFromMIDI(mix, assigned);
}

void cAudioCoreVN::SetMixDCAAssignment(UBYTE mix, UBYTE group, bool assigned)
{
    if (cMixMixer* mixer = MixMixer())
        mixer->SetDCAAssignFromMIDI(group, mix, assigned);
}

void cAudioCoreVN::SetMixSendLevel(UBYTE mix, UBYTE destination, UWORD position)
{
    if (cMixMixer* mixer = MixMixer())
        mixer->SetAuxSendLevelFromMIDI(mix, destination, position);
}

void cAudioCoreVN::SetMixMatrixSendLevel(UBYTE mix, UBYTE destination, UWORD position)
{
    if (cMixMixer* mixer = MixMixer())
        mixer->SetMatrixSendLevelFromMIDI(mix, destination, position);
}

cMixMixer* cAudioCoreVN::MixMixer() const
{
    return mMixMixerDriver != nullptr ? mMixMixerDriver->GetMixMixer() : nullptr;
}

void cAudioCoreVN::SetDCALevel(UBYTE dca, UWORD position)
{
    if (mDCALevelsAndMutes != nullptr)
        mDCALevelsAndMutes->SetLevelFromMIDI(dca, position);
}

void cAudioCoreVN::SetDCAMute(UBYTE dca, bool mute)
{
    if (mDCALevelsAndMutes != nullptr)
        mDCALevelsAndMutes->SetMuteFromMIDI(dca, mute);
}
cFXMixer* cAudioCoreVN::FXMixer() const
{
    return mFXMixerDriver != nullptr ? mFXMixerDriver->GetFXMixer() : nullptr;
}

void cAudioCoreVN::SetFXReturnMute(UBYTE channel, bool mute)
{
    if (cFXMixer* mixer = FXMixer())
        mixer->ExternalSetMute(channel, mute);
}

void cAudioCoreVN::SetFXReturnFaderLevel(UBYTE channel, UWORD position)
{
    if (cFXMixer* mixer = FXMixer())
        mixer->ExternalSetFader(channel, position);
}

void cAudioCoreVN::SetFXReturnMainAssignment(UBYTE channel, bool assigned)
{
    if (cFXMixer* mixer = FXMixer())
        mixer->ExternalSetMainAssign(channel, assigned);
}

void cAudioCoreVN::SetFXReturnDCAAssignment(UBYTE channel, UBYTE group, bool assigned)
{
    if (cFXMixer* mixer = FXMixer())
        mixer->ExternalSetDCAAssign(group, channel, assigned);
}

void cAudioCoreVN::SetFXReturnSendLevel(UBYTE channel, UBYTE mix, UWORD position)
{
    if (cFXMixer* mixer = FXMixer())
        mixer->ExternalSetSendLevel(channel, mix, position);
}

void cAudioCoreVN::SetFXMixerFlag(UBYTE fxUnit, UBYTE flag)
{
    // The flag is set while the unit works as an effect; as an insert its returns are silent.
    if (mFXMixerDriver != nullptr)
        mFXMixerDriver->SetReturnEnabled(fxUnit, flag != 0);
}
void cAudioCoreVN::SetFXSendFlag(UBYTE fxUnit, UBYTE flag)
{
    // Set while the FX unit is fed from its own FX send.
    if (mFXSendMixerDriver != nullptr)
        mFXSendMixerDriver->SetSendEnabled(fxUnit, flag != 0);
}

void cAudioCoreVN::SetFXUnitFlag(UBYTE fxUnit, UBYTE flag)
{
    SetFXUnitInsert(fxUnit, flag != 0);
}

void cAudioCoreVN::SetFXSendFaderLevel(UBYTE fx, UWORD position)
{
    if (cFXSendMixer* mixer = mFXSendMixerDriver != nullptr ? mFXSendMixerDriver->GetFXSendMixer() : nullptr)
        mixer->SetLevelFromMIDI(fx, position);
}

void cAudioCoreVN::SetFXSendMute(UBYTE fx, bool mute)
{
    if (cFXSendMixer* mixer = mFXSendMixerDriver != nullptr ? mFXSendMixerDriver->GetFXSendMixer() : nullptr)
        mixer->SetMuteFromMIDI(fx, mute);
}

void cAudioCoreVN::SetFXSendDCAAssignment(UBYTE fx, UBYTE group, bool assigned)
{
    if (cFXSendMixer* mixer = mFXSendMixerDriver != nullptr ? mFXSendMixerDriver->GetFXSendMixer() : nullptr)
        mixer->SetDCAAssignFromMIDI(group, fx, assigned);
}
void cAudioCoreVN::SetPreampGain(UBYTE, UBYTE, SWORD) {}
bool cAudioCoreVN::GetPreampPad(UBYTE, UBYTE) { return false; }
void cAudioCoreVN::SetPreampPad(UBYTE, UBYTE, bool) {}
bool cAudioCoreVN::GetPreampPhantomPower(UBYTE, UBYTE) { return false; }
void cAudioCoreVN::SetPreampPhantomPower(UBYTE, UBYTE, bool) {}
void cAudioCoreVN::SetMIDIClockTempo(UWORD beatsPerMinute)
{
    if (mFXGlobalTapTempo != nullptr)
        mFXGlobalTapTempo->SetTempoFromMIDIClock(beatsPerMinute);
}
