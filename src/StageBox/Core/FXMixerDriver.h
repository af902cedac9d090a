#pragma once

#include "JXNet/Core/JXTypes.h"

class cDCALevelsAndMutes;
class cFPGAMixer;
class cFXMixer;
class cFollowPanSettings;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;

// Drives the FX return mixer.
class cFXMixerDriver
{
public:
    cFXMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFollowPanSettings* followPan);
    virtual ~cFXMixerDriver();
    cFXMixerDriver(const cFXMixerDriver&) = delete;
    cFXMixerDriver& operator=(const cFXMixerDriver&) = delete;

    cFXMixer* GetFXMixer() const { return mFXMixer; }
    void MixerConfigurationChanged() {}

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }
    cStageBoxSceneSafesOrRecallFilter* GetEffectiveSafes() const { return mEffectiveSafes; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }
    cFPGAMixer* GetFpgaMixer() const { return mFpgaMixer; }
    cFollowPanSettings* GetFollowPan() const { return mFollowPan; }

private:
    cNonVolatileStorageManager* mStorage;
    cDCALevelsAndMutes* mDca;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cFPGAMixer* mFpgaMixer;
    cFollowPanSettings* mFollowPan;
    cFXMixer* mFXMixer = nullptr;
};
