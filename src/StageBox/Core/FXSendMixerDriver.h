#pragma once

#include "JXNet/Core/JXTypes.h"

class cDCALevelsAndMutes;
class cDSPManager;
class cFXSendMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;

// Drives the FX send mixer.
class cFXSendMixerDriver
{
public:
    cFXSendMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cDSPManager* dspManager);
    virtual ~cFXSendMixerDriver();
    cFXSendMixerDriver(const cFXSendMixerDriver&) = delete;
    cFXSendMixerDriver& operator=(const cFXSendMixerDriver&) = delete;

    cFXSendMixer* GetFXSendMixer() const { return mFXSendMixer; }
    void MixerConfigurationChanged() {}

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }
    cStageBoxSceneSafesOrRecallFilter* GetEffectiveSafes() const { return mEffectiveSafes; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }
    cDSPManager* GetDspManager() const { return mDspManager; }

private:
    cNonVolatileStorageManager* mStorage;
    cDCALevelsAndMutes* mDca;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cDSPManager* mDspManager;
    cFXSendMixer* mFXSendMixer = nullptr;
};
