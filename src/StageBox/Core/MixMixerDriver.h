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
struct sMixerConfigurationSettings;

// Turns the mix-to-mix mixer's gains into FPGA coefficients: matrix cells through the FPGA
// mixer, output gains through the mix processor. Owns the mixer.
class cMixMixerDriver
{
public:
    static constexpr UBYTE MIXES = 64;
    static constexpr ULONG SOURCE_KIND_GROUP = 3;
    static constexpr ULONG SOURCE_KIND_OTHER = 2;
    // About -103.92 dB: below it a gain reaches the hardware as 0.
    static constexpr GAIN LOWEST_GAIN = -26603;

    // The configuration is the rack's live one; it must outlive the driver.
    cMixMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cChannelGangingMaster* gangingMaster,
                    cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters,
                    cFPGAMixer* fpgaMixer, cFPGAMixProc* mixProc, cFollowPanSettings* followPan,
                    const sMixerConfigurationSettings& mixerConfiguration);
    virtual ~cMixMixerDriver();
    cMixMixerDriver(const cMixMixerDriver&) = delete;
    cMixMixerDriver& operator=(const cMixMixerDriver&) = delete;

    cMixMixer* GetMixMixer() const { return mMixMixer; }
    void MixerConfigurationChanged();

    void SetSendGain(UBYTE source, UBYTE destination, GAIN gain);
    void SetMixOutputGain(UBYTE mix, GAIN gain);
    void SetSourceKinds(const sMixerConfigurationSettings& configuration);
    void SetSourceKind(UBYTE mix, bool group);
    ULONG GetSourceKind(UBYTE mix) const { return mix < MIXES ? mSourceKinds[mix] : 0; }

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
    ULONG mSourceKinds[MIXES];
    cMixMixer* mMixMixer = nullptr;
};
