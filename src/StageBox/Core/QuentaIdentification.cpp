#include "StageBox/Core/QuentaIdentification.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/NonVolatileWord.h"
#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "StageBox/Core/QuentaBox.h"
#include "StageBox/Core/StageBoxVarlinDeviceManager.h"

#include <cstdio>
#include <cstring>

static_assert(sizeof(sMixerConfigurationSettings) == 11, "the mixer configuration lies byte-wise in parameter memory");
static_assert(sizeof(sInputConfigurationSettings) == 64, "the input configuration lies byte-wise in parameter memory");

cQuentaIdentification* gQuentaIdentification = nullptr;

namespace
{
constexpr int kDefaultUnitType = 3;

void CopyText(char* target, const char* text)
{
    std::memset(target, 0, cQuentaIdentification::NETWORK_TEXT_LENGTH);
    std::strncpy(target, text, cQuentaIdentification::NETWORK_TEXT_LENGTH);
}

sMixerConfigurationSettings DefaultMixerConfiguration()
{
    sMixerConfigurationSettings settings;
    settings.mMonoGroups = 10;
    settings.mMonoAuxes = 10;
    settings.mMainMixMode = MAIN_MIX_MODE_LR;
    settings.mMainLRStereo = 1;
    settings.mPAFLs = 1;
    return settings;
}
} // namespace

cQuentaIdentification::cQuentaIdentification(cQuentaBox* box, cNonVolatileStorageManager* storage)
    : cQuentaBoxIdentificationBase(OBJECT_NAME, NUMBER_OF_PARAMETERS)
    , mUnitType(cProgramSettings().value(SETTINGS_KEY_COREBOX_ID, kDefaultUnitType).toInt())
    , mBox(box)
{
    std::memset(mUSBDeviceText, 0, sizeof mUSBDeviceText);

    UBYTE* start = mFallback;
    UBYTE* mixer = mFallback + 2;
    UBYTE* input = mixer + 11;
    UBYTE* end = input + 64;
    // Without a mapped file the blocks would not lie together, and the defaults are written
    // from the start marker to the end marker in one go.
    if (storage != nullptr && storage->HasMemory())
    {
        start = static_cast<UBYTE*>(storage->AllocateBBSRAM(2, "Identification Start Marker"));
        mixer = static_cast<UBYTE*>(storage->AllocateBBSRAM(11, "Identification Mixer Configuration"));
        input = static_cast<UBYTE*>(storage->AllocateBBSRAM(64, "Identification Input Configuration"));
        end = static_cast<UBYTE*>(storage->AllocateBBSRAM(2, "Identification End Marker"));
    }
    mStartMarker = reinterpret_cast<UWORD*>(start);
    mMixerConfiguration = reinterpret_cast<sMixerConfigurationSettings*>(mixer);
    mInputConfiguration = reinterpret_cast<sInputConfigurationSettings*>(input);
    mEndMarker = reinterpret_cast<UWORD*>(end);

    const bool markersValid =
        ReadNonVolatileUWORD(mStartMarker) == START_MAGIC && ReadNonVolatileUWORD(mEndMarker) == END_MAGIC;
    // Counts that add up to more than the engine has would break every builder that reads
    // them, so such a record is treated like a damaged one.
    if (!markersValid || !mMixerConfiguration->IsValid())
        WriteDefaults();

    CopyText(mIPAddress, "192.168.1.70");
    CopyText(mNetmask, "255.255.255.0");
    CopyText(mGateway, "192.168.1.254");
}

cQuentaIdentification::~cQuentaIdentification()
{
    UnregisterNetworkObject();
    if (gQuentaIdentification == this)
        gQuentaIdentification = nullptr;
}

void cQuentaIdentification::WriteDefaults()
{
    // Cleared from the start marker up to the end marker: padding included.
    std::memset(mStartMarker, 0,
                static_cast<size_t>(reinterpret_cast<UBYTE*>(mEndMarker) - reinterpret_cast<UBYTE*>(mStartMarker)));
    *mMixerConfiguration = DefaultMixerConfiguration();
    std::memset(mInputConfiguration->mStereo, 0, sizeof mInputConfiguration->mStereo);
    WriteNonVolatileUWORD(mStartMarker, START_MAGIC);
    WriteNonVolatileUWORD(mEndMarker, END_MAGIC);
}

const char* cQuentaIdentification::GetUnitTypeString(int unitType)
{
    switch (unitType)
    {
    case 1: return "KQXVN32Stagebox";
    case 2: return "KQXVN48Stagebox";
    case 3: return "KQXVN64Stagebox";
    case 4: return "KQXVNK32Stagebox";
    case 5: return "KQXVNK48Stagebox";
    case 6: return "KQXVNK64Stagebox";
    case 7: return "KQXVN0Stagebox";
    default: return nullptr;
    }
}

void cQuentaIdentification::GetBoxType(const cJXNetMessage& request)
{
    const char* type = GetUnitTypeString(mUnitType);
    if (type == nullptr)
    {
        LogError(JX_HERE, "Unknown UnitType: %d", mUnitType);
        type = "KQXUnknownStagebox";
    }
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%s %s", type, SOFTWARE_VERSION);
    Reply(request, text, static_cast<UWORD>(length + 1));
}

UBYTE cQuentaIdentification::GetBoxStatus()
{
    return mBox != nullptr ? static_cast<UBYTE>(mBox->GetConstructionError()) : 0;
}

void cQuentaIdentification::ExtraRequest(const cJXNetMessage&)
{
}

void cQuentaIdentification::SendNetworkSettings(const cJXNetMessage& request)
{
    UBYTE answer[NETWORK_SETTINGS_LENGTH];
    answer[0] = mDHCP != 0 ? 1 : 0;
    const char* fields[3] = {mIPAddress, mNetmask, mGateway};
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < NETWORK_TEXT_LENGTH; ++i)
            answer[1 + NETWORK_TEXT_LENGTH * f + i] = fields[f][i] == 0 ? UBYTE(' ') : UBYTE(fields[f][i]);
    Reply(request, answer, NETWORK_SETTINGS_LENGTH);
}

void cQuentaIdentification::SetUSBDeviceText(const char* text)
{
    std::memset(mUSBDeviceText, 0, sizeof mUSBDeviceText);
    if (text != nullptr)
        std::strncpy(mUSBDeviceText, text, USB_DEVICE_TEXT_LENGTH);
}

void cQuentaIdentification::AttachAudioCore(cAudioCoreVN* audioCore)
{
    mAudioCore = audioCore;
    const UBYTE attached = 1;
    InformParameter(P_AUDIO_CORE_ATTACHED, &attached, 1);
}

void cQuentaIdentification::LogMixerConfiguration(const char* title, const sMixerConfigurationSettings& s)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s Mixer Configuration: MG = %d, SG = %d, MFx = %d, SFx = %d, MA = %d, SA = %d, MC = %d, "
                  "MSt = %s, P = %d, MM = %d, SM = %d",
                  title, s.mMonoGroups, s.mStereoGroups, s.mMonoFXSends, s.mStereoFXSends, s.mMonoAuxes,
                  s.mStereoAuxes, s.mMainMixMode, s.mMainLRStereo != 0 ? "true" : "false", s.mPAFLs,
                  s.mMonoMatrices, s.mStereoMatrices);
    LogNotification(JX_HERE, "%s", text);
}

bool cQuentaIdentification::SetMixerConfiguration(const sMixerConfigurationSettings& settings)
{
    if (settings == *mMixerConfiguration)
        return false;
    if (!settings.IsValid())
    {
        LogError(JX_HERE, "Not a valid mixer configuration");
        return false;
    }
    LogMixerConfiguration("Old", *mMixerConfiguration);
    *mMixerConfiguration = settings;
    LogMixerConfiguration("New", *mMixerConfiguration);
    return true;
}

void cQuentaIdentification::MixerConfigurationMessage(cJXNetMessage& message)
{
    const UWORD recordLength = sMixerConfigurationSettings::GetPackedLength();
    const sMixerConfigurationSettings old = *mMixerConfiguration;
    UBYTE keepScenes = 0;
    bool changed = false;
    bool refused = false;
    if (message.mLength < recordLength + 1)
    {
        LogError(JX_HERE, "Mixer configuration message too short: %d bytes", message.mLength);
        refused = true;
    }
    else
    {
        sMixerConfigurationSettings requested;
        requested.UnpackJXNetMessage(message, 0);
        keepScenes = message.GetUBYTE(recordLength);
        changed = SetMixerConfiguration(requested);
        refused = !changed && requested != old;
    }
    if (refused)
    {
        // The subscribers, the sender among them, see the record that stays in force, never
        // the refused one.
        message.SetLength(recordLength + 1);
        mMixerConfiguration->PackJXNetMessage(message, 0);
        message.SetUBYTE(keepScenes, recordLength);
        message.mSource = mHandle;
    }
    if (message.mMethod == M_SET_MIXER_CONFIGURATION || refused)
    {
        message.mMethod = P_MIXER_CONFIGURATION;
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
    }
    SendToInformList(message);
    if (!changed)
        return;
    if (mAudioCore != nullptr)
        mAudioCore->MixerConfigurationChanged(old);
    cKQXStageBoxSceneManager* sceneManager = mBox != nullptr ? mBox->GetSceneManager() : nullptr;
    if (sceneManager != nullptr)
        sceneManager->MixerConfigurationChanged(keepScenes != 0);
}

void cQuentaIdentification::InputConfigurationMessage(cJXNetMessage& message)
{
    const UWORD recordLength = sInputConfigurationSettings::GetPackedLength();
    if (message.mLength < recordLength + 1)
    {
        // A short record would leave the engine half reconfigured: the stored one stays and
        // is sent out again so that everybody agrees on it.
        LogError(JX_HERE, "Input configuration message too short: %d bytes", message.mLength);
        message.SetLength(recordLength + 1);
        mInputConfiguration->PackJXNetMessage(message, 0);
        message.SetUBYTE(0, recordLength);
        message.mSource = mHandle;
        message.mMethod = P_INPUT_CONFIGURATION;
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
        SendToInformList(message);
        return;
    }
    const sInputConfigurationSettings old = *mInputConfiguration;
    mInputConfiguration->UnpackJXNetMessage(message, 0);
    const UBYTE keepScenes = message.GetUBYTE(recordLength);
    if (message.mMethod == M_SET_INPUT_CONFIGURATION)
    {
        message.mMethod = P_INPUT_CONFIGURATION;
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
    }
    SendToInformList(message);
    if (mAudioCore != nullptr)
        mAudioCore->InputConfigurationChanged(old);
    cKQXStageBoxSceneManager* sceneManager = mBox != nullptr ? mBox->GetSceneManager() : nullptr;
    if (keepScenes == 0 && sceneManager != nullptr)
        sceneManager->InputConfigurationChanged();
}

void cQuentaIdentification::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_GET_USB_DEVICE_TEXT:
        Reply(message, mUSBDeviceText, USB_DEVICE_TEXT_LENGTH + 1);
        return;
    case M_SET_MIXER_CONFIGURATION:
    case P_MIXER_CONFIGURATION:
        MixerConfigurationMessage(message);
        return;
    case M_SET_INPUT_CONFIGURATION:
    case P_INPUT_CONFIGURATION:
        InputConfigurationMessage(message);
        return;
    case M_SYNC_FILE_SYSTEM:
        // Written files reach the medium on their own on this platform.
        return;
    case M_REQUEST_DEVICE_UPDATE:
    {
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Device update request without a device number");
            return;
        }
        cStageBoxVarlinDeviceManager* devices = mAudioCore != nullptr ? mAudioCore->GetVarlinDeviceManager() : nullptr;
        if (devices != nullptr)
            devices->RequestDeviceUpdate(message.GetUBYTE(0));
        return;
    }
    case M_GET_STARTUP_FLAGS:
    {
        UBYTE flags[4] = {0, 0, 0, 0};
        if (mBox != nullptr)
            for (int i = 0; i < 4; ++i)
                flags[i] = mBox->GetStartupFlags().mFlags[i] != 0 ? 1 : 0;
        Reply(message, flags, 4);
        return;
    }
    default:
        cQuentaBoxIdentificationBase::EntrypointMessage(message);
        return;
    }
}

void cQuentaIdentification::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    cJXNetMessage message;
    switch (sourceMethod)
    {
    case P_MIXER_CONFIGURATION:
        message.SetLength(sMixerConfigurationSettings::GetPackedLength() + 1);
        mMixerConfiguration->PackJXNetMessage(message, 0);
        message.SetUBYTE(0xFF, sMixerConfigurationSettings::GetPackedLength());
        break;
    case P_INPUT_CONFIGURATION:
        message.SetLength(sInputConfigurationSettings::GetPackedLength() + 1);
        mInputConfiguration->PackJXNetMessage(message, 0);
        message.SetUBYTE(0xFF, sInputConfigurationSettings::GetPackedLength());
        break;
    case P_AUDIO_CORE_ATTACHED:
        message.SetLength(1);
        message.SetUBYTE(mAudioCore != nullptr ? 1 : 0, 0);
        break;
    default:
        cQuentaBoxIdentificationBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = mHandle;
    message.mMethod = destinationMethod;
    Send(message);
}
