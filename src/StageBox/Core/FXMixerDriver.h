#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Mixing/MixerDriver.h"

class cDCALevelsAndMutes;
class cFPGAMixer;
class cFXMixer;
class cFollowPanSettings;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sMixerConfigurationSettings;

// Owns the FX return mixer and hands its cells to the FPGA mixer; the returns of an FX unit
// used as an insert get zero coefficients instead.
class cFXMixerDriver : public cMixerDriver
{
public:
    static constexpr UBYTE FX_UNITS = 16;

    cFXMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca,
                   cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters,
                   cFPGAMixer* fpgaMixer, cFollowPanSettings* followPan,
                   const sMixerConfigurationSettings& mixerConfiguration);
    ~cFXMixerDriver() override;

    cFXMixer* GetFXMixer() const;
    void SetSendGain(UBYTE source, UBYTE mix, GAIN gain, UBYTE invert) override;
    void SetReturnEnabled(UBYTE fxUnit, bool enabled);
    bool IsReturnEnabled(UBYTE fxUnit) const { return fxUnit < FX_UNITS && mReturnEnabled[fxUnit]; }

private:
    cFPGAMixer* mFpgaMixer;
    bool mReturnEnabled[FX_UNITS];
};
