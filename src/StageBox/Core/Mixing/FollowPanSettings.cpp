#include "StageBox/Core/Mixing/FollowPanSettings.h"

cFollowPanSettings::cFollowPanSettings(cNonVolatileStorageManager* storage, const sMixerConfigurationSettings& mixerConfiguration)
    : cFollowPanSettingsBase("Follow Pan Settings", 1)
    , mStorage(storage)
    , mMixerConfiguration(&mixerConfiguration)
{
}

cFollowPanSettings::~cFollowPanSettings()
{
    UnregisterNetworkObject();
}
