#include "StageBox/Core/FXMixerDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FXMixer.h"

namespace
{
// Gains below this give no audible coefficient.
constexpr GAIN kLowestGain = -26603;
} // namespace

cFXMixerDriver::cFXMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca,
                               cStageBoxSceneSafesOrRecallFilter* effectiveSafes,
                               cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer,
                               cFollowPanSettings* followPan, const sMixerConfigurationSettings& mixerConfiguration)
    : mFpgaMixer(fpgaMixer)
{
    for (bool& enabled : mReturnEnabled)
        enabled = true;
    mAudioObject = new cFXMixer(this, storage, mixerConfiguration, dca, effectiveSafes, updateFilters, followPan);
}

cFXMixerDriver::~cFXMixerDriver()
{
    DestroyAudioObject();
}

cFXMixer* cFXMixerDriver::GetFXMixer() const
{
    return static_cast<cFXMixer*>(mAudioObject);
}

void cFXMixerDriver::SetSendGain(UBYTE source, UBYTE mix, GAIN gain, UBYTE invert)
{
    (void)invert;
    ULONG coefficient = 0;
    if (source < 2 * FX_UNITS && mReturnEnabled[source / 2] && gain >= kLowestGain)
        coefficient = static_cast<ULONG>(cCoeffLookup::GetCoeffQ27(gain, 0, 0)) >> 4;
    if (mFpgaMixer != nullptr)
        mFpgaMixer->SetFXReturnToMixCoefficient(source, mix, coefficient);
}

void cFXMixerDriver::SetReturnEnabled(UBYTE fxUnit, bool enabled)
{
    if (fxUnit >= FX_UNITS)
    {
        LogError(JX_HERE, "FX unit out of range: %d", fxUnit);
        return;
    }
    if (mReturnEnabled[fxUnit] == enabled)
        return;
    mReturnEnabled[fxUnit] = enabled;
    if (enabled)
    {
        // Every cell off and computed again, so each one standing reaches the FPGA anew.
        if (GetFXMixer() != nullptr)
            GetFXMixer()->RefreshAllSendGains();
        return;
    }
    if (mFpgaMixer == nullptr)
        return;
    for (UBYTE side = 0; side < 2; ++side)
        for (UBYTE mix = 0; mix < cMixer::MIXES; ++mix)
            mFpgaMixer->SetFXReturnToMixCoefficient(static_cast<UBYTE>(2 * fxUnit + side), mix, 0);
}
