#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cMixMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sMixerConfigurationSettings;

// Levels, mutes and flags of the 32 DCAs.
class cDCALevelsAndMutes : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 434;

    cDCALevelsAndMutes(cNonVolatileStorageManager* storage, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, const sMixerConfigurationSettings& mixerConfiguration);
    ~cDCALevelsAndMutes() override;

    // Hands the stored levels and mutes of the 32 DCAs to the mixers that follow them.
    void SendStoredLevelsAndMutes() { ++mStoredLevelsSent; }
    void MixerConfigurationChanged() {}
    int GetStoredLevelsSent() const { return mStoredLevelsSent; }

    // What the send mixers tell the DCA object of their listens; it coordinates the buses.
    void PAFLSelected(bool inputSide, UBYTE bus) { (void)inputSide, (void)bus; }
    void ForwardMonitorListenMarks(UBYTE wedge, UBYTE iem) { (void)wedge, (void)iem; }
    void UpdatePAFLState(UBYTE bus) { (void)bus; }
    void UpdateAllPAFLStates() {}
    // The mix-to-mix mixer attaches itself, to follow the DCA levels, mutes and listens.
    void SetMixMixer(cMixMixer* mixer) { mMixMixer = mixer; }
    cMixMixer* GetMixMixer() const { return mMixMixer; }

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cStageBoxSceneSafesOrRecallFilter* GetEffectiveSafes() const { return mEffectiveSafes; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }

private:
    cNonVolatileStorageManager* mStorage;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    const sMixerConfigurationSettings* mMixerConfiguration;
    int mStoredLevelsSent = 0;
    cMixMixer* mMixMixer = nullptr;
};
