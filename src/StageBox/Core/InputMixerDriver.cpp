#include "StageBox/Core/InputMixerDriver.h"

#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/QuentaIdentification.h"

namespace
{
const sMixerConfigurationSettings& RackMixerConfiguration()
{
    static const sMixerConfigurationSettings kEmpty;
    return gQuentaIdentification != nullptr ? gQuentaIdentification->GetMixerConfiguration() : kEmpty;
}

const UBYTE* RackStereoLinks()
{
    return gQuentaIdentification != nullptr ? gQuentaIdentification->GetInputConfiguration().mStereo : nullptr;
}
} // namespace

cInputMixerDriver::cInputMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cChannelGangingMaster* gangingMaster, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFollowPanSettings* followPan)
    : mStorage(storage)
    , mDca(dca)
    , mGangingMaster(gangingMaster)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mFpgaMixer(fpgaMixer)
    , mFollowPan(followPan)
{
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        mSendSourceA[m] = DEFAULT_TAP_CODE;
        mSendSourceB[m] = DEFAULT_TAP_CODE;
    }
    mInputMixer = new cInputMixer(this, storage, RackMixerConfiguration(), RackStereoLinks(), dca, gangingMaster,
                                  effectiveSafes, updateFilters, followPan);
    mAudioObject = mInputMixer;
    mInputMixer->FillDriver();
}

cInputMixerDriver::~cInputMixerDriver()
{
    DestroyAudioObject();
    mInputMixer = nullptr;
}

ULONG cInputMixerDriver::GainToCoefficient(GAIN gain, UBYTE invert)
{
    if (gain < LOWEST_AUDIBLE_GAIN)
        return 0;
    return static_cast<ULONG>(cCoeffLookup::GetCoeffQ27(gain, invert, 0) >> 4);
}

void cInputMixerDriver::SetSendGain(UBYTE source, UBYTE mix, GAIN gain, UBYTE invert)
{
    if (mFpgaMixer == nullptr || source >= INPUTS || mix >= MIXES)
        return;
    const eMixType type = mInputMixer != nullptr ? mInputMixer->GetMixType(mix) : MIX_TYPE_NONE;
    const bool listen = type == MIX_TYPE_PAFL_LEFT || type == MIX_TYPE_PAFL_RIGHT;
    const UBYTE tap = listen && mAutoMicMixerFlags[source] ? mSendSourceB[mix] : mSendSourceA[mix];
    mFpgaMixer->SetInputToMixCoefficient(source, mix, GainToCoefficient(gain, invert), tap);
}

void cInputMixerDriver::ResendMix(UBYTE mix)
{
    if (mInputMixer == nullptr || mix >= MIXES)
        return;
    for (UBYTE s = 0; s < INPUTS; ++s)
        SetSendGain(s, mix, mInputMixer->GetCell(s, mix), 0);
}

void cInputMixerDriver::SetMixSendSource(UBYTE mix, UBYTE code)
{
    if (mix >= MIXES)
        return;
    mSendSourceA[mix] = code;
    ResendMix(mix);
}

void cInputMixerDriver::SetMixSendSourceAlternate(UBYTE mix, UBYTE code)
{
    if (mix >= MIXES)
        return;
    mSendSourceB[mix] = code;
    ResendMix(mix);
}

void cInputMixerDriver::SetAutoMicMixerFlag(UBYTE input, bool on)
{
    if (input >= INPUTS)
        return;
    mAutoMicMixerFlags[input] = on;
    if (mInputMixer == nullptr)
        return;
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        const eMixType type = mInputMixer->GetMixType(m);
        if (type == MIX_TYPE_PAFL_LEFT || type == MIX_TYPE_PAFL_RIGHT)
            SetSendGain(input, m, mInputMixer->GetCell(input, m), 0);
    }
}

void cInputMixerDriver::InputConfigurationChanged()
{
    if (mInputMixer != nullptr)
        mInputMixer->InputConfigurationChanged(RackStereoLinks());
}
