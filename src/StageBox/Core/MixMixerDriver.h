#pragma once

#include "JXNet/Core/JXTypes.h"

class cChannelGangingMaster;
class cDCALevelsAndMutes;
class cFPGAMixProc;
class cFPGAMixer;
class cFollowPanSettings;
class cMixMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;

// Drives the mix-to-mix mixer.
class cMixMixerDriver
{
public:
    cMixMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cChannelGangingMaster* gangingMaster, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFPGAMixProc* mixProc, cFollowPanSettings* followPan);
    virtual ~cMixMixerDriver();
    cMixMixerDriver(const cMixMixerDriver&) = delete;
    cMixMixerDriver& operator=(const cMixMixerDriver&) = delete;

    cMixMixer* GetMixMixer() const { return mMixMixer; }
    void MixerConfigurationChanged() {}

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }
    cChannelGangingMaster* GetGangingMaster() const { return mGangingMaster; }
    cStageBoxSceneSafesOrRecallFilter* GetEffectiveSafes() const { return mEffectiveSafes; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }
    cFPGAMixer* GetFpgaMixer() const { return mFpgaMixer; }
    cFPGAMixProc* GetMixProc() const { return mMixProc; }
    cFollowPanSettings* GetFollowPan() const { return mFollowPan; }

private:
    cNonVolatileStorageManager* mStorage;
    cDCALevelsAndMutes* mDca;
    cChannelGangingMaster* mGangingMaster;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cFPGAMixer* mFpgaMixer;
    cFPGAMixProc* mMixProc;
    cFollowPanSettings* mFollowPan;
    cMixMixer* mMixMixer = nullptr;
};
