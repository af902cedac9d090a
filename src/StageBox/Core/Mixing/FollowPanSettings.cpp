#include "StageBox/Core/Mixing/FollowPanSettings.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/Mixing/FollowPanSettingsListener.h"

#include <cstring>

namespace
{
const char* const kObjectName = "Follow Pan Settings";
constexpr UWORD kSettingsParameter = PARAMETER_BASE;
constexpr UWORD kMessageSettingsParameter = PARAMETER_BASE + 1;
} // namespace

cFollowPanSettings::cFollowPanSettings(cNonVolatileStorageManager* storage,
                                       const sMixerConfigurationSettings& mixerConfiguration)
    : cFollowPanSettingsBase(kObjectName, 2)
    , mMixerConfiguration(&mixerConfiguration)
    , mBlock(storage, kObjectName)
{
    mTable = mBlock.Take<sNVEntry>(NV_ENTRIES);
    mBlock.Close();
    if (mBlock.Validate(kFollowPanMarkerA, kFollowPanMarkerB))
        LoadFromNV();
    else
    {
        std::memset(mTable, 0, sizeof(sNVEntry) * NV_ENTRIES);
        mBlock.WriteGuards(kFollowPanMarkerA, kFollowPanMarkerB);
    }
    RebuildForMixerConfiguration(mixerConfiguration);
}

cFollowPanSettings::~cFollowPanSettings()
{
    UnregisterNetworkObject();
}

void cFollowPanSettings::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod == kSettingsParameter || message.mMethod == kMessageSettingsParameter)
    {
        ApplySettingsMessage(message);
        return;
    }
    cFollowPanSettingsBase::EntrypointMessage(message);
}

void cFollowPanSettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    if (sourceMethod != kSettingsParameter && sourceMethod != kMessageSettingsParameter)
    {
        cFollowPanSettingsBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    PackJXNetMessage(mReplyMessage, mSettings);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = destinationMethod;
    Send(mReplyMessage);
}

void cFollowPanSettings::RegisterListener(cFollowPanSettingsListener* listener)
{
    if (listener == nullptr)
    {
        LogError(JX_HERE, "Listener should not be null");
        return;
    }
    mListeners.push_back(listener);
}

void cFollowPanSettings::MixerConfigurationChanged()
{
    RebuildForMixerConfiguration(*mMixerConfiguration);
    InformOtherObjectsOfSettingsChange(false, cJXNetMessage());
}

void cFollowPanSettings::SyncToNV()
{
    if (mSettings.size() > static_cast<size_t>(NV_ENTRIES))
    {
        LogError(JX_HERE, "Too many settings, not syncing to nv");
        return;
    }
    std::memset(mTable, 0, sizeof(sNVEntry) * NV_ENTRIES);
    for (size_t i = 0; i < mSettings.size(); ++i)
    {
        mTable[i].mChannelStripType = mSettings[i].mChannelStripType;
        mTable[i].mNumber = mSettings[i].mNumber;
        mTable[i].mFollow = mSettings[i].mFollow ? 1 : 0;
        mTable[i].mInvert = mSettings[i].mInvert ? 1 : 0;
    }
}

void cFollowPanSettings::LoadFromNV()
{
    mSettings.clear();
    for (int i = 0; i < NV_ENTRIES; ++i)
    {
        const sNVEntry& entry = mTable[i];
        if (entry.mChannelStripType == CHANNEL_STRIP_NONE)
            continue;
        sFollowPanSetting setting;
        setting.mChannelStripType = static_cast<eChannelStripType>(entry.mChannelStripType);
        setting.mNumber = entry.mNumber;
        setting.mFollow = entry.mFollow != 0;
        setting.mInvert = entry.mInvert != 0;
        mSettings.push_back(setting);
    }
}

void cFollowPanSettings::RebuildForMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    const tFollowPanSettingsList old = mSettings;
    mSettings.clear();
    const struct
    {
        eChannelStripType mType;
        UBYTE mCount;
    } kinds[] = {
        {CHANNEL_STRIP_STEREO_AUX, configuration.mStereoAuxes},
        {CHANNEL_STRIP_STEREO_FX_SEND, configuration.mStereoFXSends},
        {CHANNEL_STRIP_STEREO_MATRIX, configuration.mStereoMatrices},
    };
    size_t next = 0;
    for (const auto& kind : kinds)
    {
        for (UBYTE i = 0; i < kind.mCount; ++i)
        {
            if (next < old.size() && old[next].mChannelStripType == kind.mType)
                mSettings.push_back(old[next++]);
            else
            {
                sFollowPanSetting setting;
                setting.mChannelStripType = kind.mType;
                setting.mNumber = i;
                mSettings.push_back(setting);
            }
        }
        while (next < old.size() && old[next].mChannelStripType == kind.mType)
            ++next;
    }
    SyncToNV();
}

void cFollowPanSettings::ApplySettingsMessage(const cJXNetMessage& message)
{
    // More entries than the memory table holds could not survive a restart: such a message
    // is refused like a malformed one and everyone hears the list that stands.
    const int entries = message.mLength / BYTES_PER_SETTING;
    if (entries > NV_ENTRIES && message.mLength % BYTES_PER_SETTING == 0)
        LogError(JX_HERE, "Too many follow pan settings: %d", entries);
    else if (UnpackJXNetMessage(mSettings, message))
    {
        SyncToNV();
        for (cFollowPanSettingsListener* listener : mListeners)
            listener->FollowPanSettingsChanged(0);
    }
    InformOtherObjectsOfSettingsChange(true, message);
}

void cFollowPanSettings::InformOtherObjectsOfSettingsChange(bool alsoParameter4097, const cJXNetMessage& message)
{
    // An empty message addressed to everyone is the object's own (a configuration change).
    const bool hasSender = message.mConnectionId != 0xFFFF || message.mSource != 0;
    if (hasSender && message.mMethod != kSettingsParameter && message.mMethod != kMessageSettingsParameter)
    {
        LogError(JX_HERE, "Unexpected message type");
        return;
    }
    mSettingsMessage = message;
    PackJXNetMessage(mSettingsMessage, mSettings);
    mSettingsMessage.mMethod = kSettingsParameter;
    SendToInformList(mSettingsMessage);
    if (alsoParameter4097)
    {
        mSettingsMessage.mMethod = kMessageSettingsParameter;
        SendToInformList(mSettingsMessage);
    }
}
