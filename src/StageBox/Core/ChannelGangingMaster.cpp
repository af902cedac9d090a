#include "StageBox/Core/ChannelGangingMaster.h"

cChannelGangingMaster::cChannelGangingMaster(cAudioCoreVN* audioCore, cNonVolatileStorageManager* storage, const sMixerConfigurationSettings& mixerConfiguration)
    : cChannelGangingBase(mixerConfiguration)
    , mAudioCore(audioCore)
    , mStorage(storage)
    , mMixerConfiguration(&mixerConfiguration)
{
}

cChannelGangingMaster::~cChannelGangingMaster()
{
}
