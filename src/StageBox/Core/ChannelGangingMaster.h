#pragma once

#include "StageBox/Core/ChannelGangingBase.h"

class cAudioCoreVN;
class cNonVolatileStorageManager;

// The 16 channel gangs.
class cChannelGangingMaster : public cChannelGangingBase
{
public:
    cChannelGangingMaster(cAudioCoreVN* audioCore, cNonVolatileStorageManager* storage, const sMixerConfigurationSettings& mixerConfiguration);
    ~cChannelGangingMaster() override;
    cChannelGangingMaster(const cChannelGangingMaster&) = delete;
    cChannelGangingMaster& operator=(const cChannelGangingMaster&) = delete;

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
