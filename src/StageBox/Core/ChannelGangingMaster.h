#pragma once

#include "JXNet/Core/JXTypes.h"

class cAudioCoreVN;
class cNonVolatileStorageManager;
struct sMixerConfigurationSettings;

// The 16 channel gangs.
class cChannelGangingMaster
{
public:
    cChannelGangingMaster(cAudioCoreVN* audioCore, cNonVolatileStorageManager* storage, const sMixerConfigurationSettings& mixerConfiguration);
    virtual ~cChannelGangingMaster();
    cChannelGangingMaster(const cChannelGangingMaster&) = delete;
    cChannelGangingMaster& operator=(const cChannelGangingMaster&) = delete;

    static constexpr int NUMBER_OF_GANGS = 16;
    void RefreshAllGangs() { ++mRefreshes; }
    void InputConfigurationChanged() {}
    void MixerConfigurationChanged() {}
    int GetRefreshes() const { return mRefreshes; }

    cAudioCoreVN* GetAudioCore() const { return mAudioCore; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }

private:
    cAudioCoreVN* mAudioCore;
    cNonVolatileStorageManager* mStorage;
    const sMixerConfigurationSettings* mMixerConfiguration;
    int mRefreshes = 0;
};
