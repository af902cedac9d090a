#include "StageBox/Core/StageBoxVarlinDeviceManager.h"

#include "KQXCommon/StageBox/VarlinDriver.h"

cStageBoxVarlinDeviceManager::cStageBoxVarlinDeviceManager(cVarlinDriver* varlinDriver, cAudioCoreVN* audioCore, const sMixerConfigurationSettings& mixerConfiguration)
    : cVarlinDeviceManager(varlinDriver, 0, 0, nullptr, false)
    , mVarlinDriver(varlinDriver)
    , mAudioCore(audioCore)
    , mMixerConfiguration(&mixerConfiguration)
{
}

cStageBoxVarlinDeviceManager::~cStageBoxVarlinDeviceManager()
{
}
