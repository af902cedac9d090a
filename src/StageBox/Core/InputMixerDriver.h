#pragma once

#include "JXNet/Core/JXTypes.h"

class cChannelGangingMaster;
class cDCALevelsAndMutes;
class cFPGAMixer;
class cFollowPanSettings;
class cInputMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;

// Drives the input mixer.
class cInputMixerDriver
{
public:
    cInputMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cChannelGangingMaster* gangingMaster, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFollowPanSettings* followPan);
    virtual ~cInputMixerDriver();
    cInputMixerDriver(const cInputMixerDriver&) = delete;
    cInputMixerDriver& operator=(const cInputMixerDriver&) = delete;

    cInputMixer* GetInputMixer() const { return mInputMixer; }
    void MixerConfigurationChanged() {}
    void InputConfigurationChanged() {}
    // The tap code (0..3) each mix takes its input sends from; the alternate one is for the
    // auto-mic-mixer inputs on the PAFL mixes.
    void SetMixSendSource(UBYTE mix, UBYTE code);
    void SetMixSendSourceAlternate(UBYTE mix, UBYTE code);
    UBYTE GetMixSendSource(UBYTE mix) const { return mix < 64 ? mSendSourceA[mix] : 0; }
    UBYTE GetMixSendSourceAlternate(UBYTE mix) const { return mix < 64 ? mSendSourceB[mix] : 0; }

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }
    cChannelGangingMaster* GetGangingMaster() const { return mGangingMaster; }
    cStageBoxSceneSafesOrRecallFilter* GetEffectiveSafes() const { return mEffectiveSafes; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }
    cFPGAMixer* GetFpgaMixer() const { return mFpgaMixer; }
    cFollowPanSettings* GetFollowPan() const { return mFollowPan; }

private:
    cNonVolatileStorageManager* mStorage;
    cDCALevelsAndMutes* mDca;
    cChannelGangingMaster* mGangingMaster;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cFPGAMixer* mFpgaMixer;
    cFollowPanSettings* mFollowPan;
    cInputMixer* mInputMixer = nullptr;
    UBYTE mSendSourceA[64] = {};
    UBYTE mSendSourceB[64] = {};
};
