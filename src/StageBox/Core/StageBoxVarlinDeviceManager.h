#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/StageBox/VarlinDeviceManager.h"

class cAudioCoreVN;
class cVarlinDriver;
struct sMixerConfigurationSettings;

// The expanders on the rack's own expander link.
class cStageBoxVarlinDeviceManager : public cVarlinDeviceManager
{
public:
    cStageBoxVarlinDeviceManager(cVarlinDriver* varlinDriver, cAudioCoreVN* audioCore, const sMixerConfigurationSettings& mixerConfiguration);
    ~cStageBoxVarlinDeviceManager() override;

    cVarlinDriver* GetVarlinDriver() const { return mVarlinDriver; }
    cAudioCoreVN* GetAudioCore() const { return mAudioCore; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }

private:
    cVarlinDriver* mVarlinDriver;
    cAudioCoreVN* mAudioCore;
    const sMixerConfigurationSettings* mMixerConfiguration;
};
