#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/FollowPanSettingsBase.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

#include <vector>

class cFollowPanSettingsListener;
class cNonVolatileStorageManager;
struct sMixerConfigurationSettings;

// Which stereo auxes, stereo FX sends and stereo matrices have their send pans follow the
// main pan of each source, and mirrored or not. One entry per such mix of the configuration,
// kept in the parameter memory and exchanged with the surface and the screens as one message.
class cFollowPanSettings : public cFollowPanSettingsBase
{
public:
    static constexpr UWORD kFollowPanMarkerA = 0xABFA;
    static constexpr UWORD kFollowPanMarkerB = 0x37CE;
    static constexpr int NV_ENTRIES = 32;

    // One table entry in the parameter memory (12 bytes).
    struct sNVEntry
    {
        SLONG mChannelStripType; // 0: empty
        UBYTE mNumber;
        UBYTE mReserved1[3];
        UBYTE mFollow;
        UBYTE mInvert;
        UBYTE mReserved2[2];
    };

    cFollowPanSettings(cNonVolatileStorageManager* storage, const sMixerConfigurationSettings& mixerConfiguration);
    ~cFollowPanSettings() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void RegisterListener(cFollowPanSettingsListener* listener);
    // After a mixer-configuration change: the entries are rebuilt for the rack's configuration.
    void MixerConfigurationChanged();

    void SyncToNV();
    void LoadFromNV();
    void RebuildForMixerConfiguration(const sMixerConfigurationSettings& configuration);
    void ApplySettingsMessage(const cJXNetMessage& message);
    void InformOtherObjectsOfSettingsChange(bool alsoParameter4097, const cJXNetMessage& message);

    // Set while the rack's objects are linked to a connected unit: that unit follows pans then.
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    bool IsSuspended() const { return mSuspended; }

    const tFollowPanSettingsList& GetSettings() const { return mSettings; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }

private:
    const sMixerConfigurationSettings* mMixerConfiguration;
    tFollowPanSettingsList mSettings;
    std::vector<cFollowPanSettingsListener*> mListeners;
    cNonVolatileBlock mBlock;
    sNVEntry* mTable = nullptr;
    bool mSuspended = false;
    cJXNetMessage mSettingsMessage;
};
static_assert(sizeof(cFollowPanSettings::sNVEntry) == 12, "follow pan table entry size");
