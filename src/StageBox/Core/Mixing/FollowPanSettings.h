#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/FollowPanSettingsBase.h"

class cNonVolatileStorageManager;
struct sMixerConfigurationSettings;

// Which mixes follow the pan of their sources.
class cFollowPanSettings : public cFollowPanSettingsBase
{
public:
    cFollowPanSettings(cNonVolatileStorageManager* storage, const sMixerConfigurationSettings& mixerConfiguration);
    ~cFollowPanSettings() override;

    void MixerConfigurationChanged() {}

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }

private:
    cNonVolatileStorageManager* mStorage;
    const sMixerConfigurationSettings* mMixerConfiguration;
};
