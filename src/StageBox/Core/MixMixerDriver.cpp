#include "StageBox/Core/MixMixerDriver.h"

#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/MixMixer.h"

cMixMixerDriver::cMixMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca,
                                 cChannelGangingMaster* gangingMaster,
                                 cStageBoxSceneSafesOrRecallFilter* effectiveSafes,
                                 cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer,
                                 cFPGAMixProc* mixProc, cFollowPanSettings* followPan,
                                 const sMixerConfigurationSettings& mixerConfiguration)
    : mStorage(storage)
    , mDca(dca)
    , mGangingMaster(gangingMaster)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mFpgaMixer(fpgaMixer)
    , mMixProc(mixProc)
    , mFollowPan(followPan)
{
    for (ULONG& kind : mSourceKinds)
        kind = SOURCE_KIND_OTHER;
    mMixMixer = new cMixMixer(storage, this, &mixerConfiguration, dca, gangingMaster, effectiveSafes, updateFilters,
                              followPan);
}

cMixMixerDriver::~cMixMixerDriver()
{
    delete mMixMixer;
}

void cMixMixerDriver::MixerConfigurationChanged()
{
    mMixMixer->MixerConfigurationChanged();
}

void cMixMixerDriver::SetSendGain(UBYTE source, UBYTE destination, GAIN gain)
{
    if (source >= MIXES)
        return;
    ULONG coefficient = 0;
    if (gain >= LOWEST_GAIN)
        coefficient = static_cast<ULONG>(cCoeffLookup::GetCoeffQ27(gain, 0, 0)) >> 4;
    if (mFpgaMixer != nullptr)
        mFpgaMixer->SetMixToMixCoefficient(source, destination, coefficient, mSourceKinds[source]);
}

void cMixMixerDriver::SetMixOutputGain(UBYTE mix, GAIN gain)
{
    ULONG coefficient = 0;
    if (gain >= LOWEST_GAIN)
        coefficient = static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(gain, 0, 0)) >> 2;
    if (mMixProc != nullptr)
        mMixProc->WriteMixerCoeff(mix, coefficient);
}

void cMixMixerDriver::SetSourceKinds(const sMixerConfigurationSettings& configuration)
{
    const int groups = configuration.mMonoGroups + 2 * configuration.mStereoGroups;
    for (int m = 0; m < MIXES; ++m)
        mSourceKinds[m] = m < groups ? SOURCE_KIND_GROUP : SOURCE_KIND_OTHER;
}

void cMixMixerDriver::SetSourceKind(UBYTE mix, bool group)
{
    if (mix < MIXES)
        mSourceKinds[mix] = group ? SOURCE_KIND_GROUP : SOURCE_KIND_OTHER;
}
