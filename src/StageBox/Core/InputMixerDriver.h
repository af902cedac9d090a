#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Mixing/MixerDriver.h"

class cChannelGangingMaster;
class cDCALevelsAndMutes;
class cFPGAMixer;
class cFollowPanSettings;
class cInputMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;

// Creates and owns the input mixer and turns each of its cells into an FPGA mixer coefficient
// and the tap code of the mix's send source.
class cInputMixerDriver : public cMixerDriver
{
public:
    static constexpr UBYTE MIXES = 64;
    static constexpr UBYTE INPUTS = 128;
    static constexpr UBYTE DEFAULT_TAP_CODE = 3;
    // Below this (about -103.9 dB) a cell is silent.
    static constexpr GAIN LOWEST_AUDIBLE_GAIN = -26603;

    cInputMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cChannelGangingMaster* gangingMaster, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFollowPanSettings* followPan);
    ~cInputMixerDriver() override;

    void SetSendGain(UBYTE source, UBYTE mix, GAIN gain, UBYTE invert) override;
    // The coefficient the FPGA mixer is given for a cell: linear, 2^23 as unity.
    static ULONG GainToCoefficient(GAIN gain, UBYTE invert);

    cInputMixer* GetInputMixer() const { return mInputMixer; }
    void InputConfigurationChanged();

    // The send sources chosen for a mix (table A) and for the auto mic mixer's listen (table B).
    void SetMixSendSource(UBYTE mix, UBYTE code);
    void SetMixSendSourceAlternate(UBYTE mix, UBYTE code);
    void SetAutoMicMixerFlag(UBYTE input, bool on);
    void ResendMix(UBYTE mix);
    UBYTE GetMixSendSource(UBYTE mix) const { return mix < MIXES ? mSendSourceA[mix] : 0; }
    UBYTE GetMixSendSourceAlternate(UBYTE mix) const { return mix < MIXES ? mSendSourceB[mix] : 0; }
    bool GetAutoMicMixerFlag(UBYTE input) const { return input < INPUTS && mAutoMicMixerFlags[input]; }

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
    UBYTE mSendSourceA[MIXES];
    UBYTE mSendSourceB[MIXES];
    bool mAutoMicMixerFlags[INPUTS] = {};
};
