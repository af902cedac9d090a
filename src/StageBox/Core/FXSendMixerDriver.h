#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"

class cDCALevelsAndMutes;
class cDSPManager;
class cFXSendMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;

// Writes the FX send level and PAFL feed words on the FX DSPs (two FX units per DSP) and owns
// the FX send mixer.
class cFXSendMixerDriver : public cAudioDriver
{
public:
    static constexpr UBYTE SENDS = 16;
    static constexpr UWORD LEVEL_BASE = 1536;
    static constexpr UWORD PAFL0_BASE = 1542;
    static constexpr UWORD PAFL1_BASE = 1558;
    static constexpr GAIN LEVEL_OFFSET = -9246;
    static constexpr GAIN LOWEST_LEVEL = -23521;
    static constexpr GAIN PAFL_OFFSET = -6164;
    static constexpr GAIN LOWEST_PAFL = -26603;

    cFXSendMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cDSPManager* dspManager);
    ~cFXSendMixerDriver() override;

    cFXSendMixer* GetFXSendMixer() const { return mFXSendMixer; }
    // A mixer configuration change starts every FX send afresh.
    void MixerConfigurationChanged() { ResetAll(); }
    void ResetAll();
    // An FX send feeds its FX unit exactly when the unit's input is patched from it.
    void SetSendEnabled(UBYTE send, bool enabled);
    bool IsSendEnabled(UBYTE send) const { return send < SENDS && mSendEnabled[send]; }

    void SetFXSendLevel(UBYTE send, GAIN level, UBYTE polarity);
    void SetFXSendPAFL(UBYTE send, UBYTE bus, GAIN gain, UBYTE polarity);

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }
    cStageBoxSceneSafesOrRecallFilter* GetEffectiveSafes() const { return mEffectiveSafes; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }
    cDSPManager* GetDspManager() const { return mDspManager; }

private:
    void WritePair(UBYTE send, UWORD base, SLONG coefficient);

    cNonVolatileStorageManager* mStorage;
    cDCALevelsAndMutes* mDca;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cDSPManager* mDspManager;
    bool mSendEnabled[SENDS];
    cFXSendMixer* mFXSendMixer = nullptr;
};
