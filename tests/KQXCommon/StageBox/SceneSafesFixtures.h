#pragma once

#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include <random>

// Mix numbers of Typical(): mono groups 0, 1; stereo group 2-3; mono FX sends 4..7; mono
// auxes 8, 9; stereo FX sends 10..17; stereo aux 18-19; stereo main 20-21; mono matrix 22;
// stereo matrix 23-24.
inline sMixerConfigurationSettings Typical()
{
    sMixerConfigurationSettings s;
    s.mMonoGroups = 2;
    s.mStereoGroups = 1;
    s.mMonoFXSends = 4;
    s.mStereoFXSends = 4;
    s.mMonoAuxes = 2;
    s.mStereoAuxes = 1;
    s.mMainMixMode = MAIN_MIX_MODE_LR;
    s.mMainLRStereo = 1;
    s.mMonoMatrices = 1;
    s.mStereoMatrices = 1;
    return s;
}

// Every flag of the block 0 or 1 at random, the configuration as given.
inline void FillAtRandom(cStageBoxSceneSafesOrRecallFilter& block, const sMixerConfigurationSettings& configuration,
                         unsigned seed)
{
    std::mt19937 random(seed);
    UBYTE* bytes = block.GetData();
    for (size_t i = 0; i < cStageBoxSceneSafesOrRecallFilter::SIZE; ++i)
        bytes[i] = static_cast<UBYTE>(random() & 1u);
    block.mMixerConfiguration = configuration;
}

// Every flag set, the configuration as given.
inline void SetEveryFlag(cStageBoxSceneSafesOrRecallFilter& block, const sMixerConfigurationSettings& configuration)
{
    UBYTE* bytes = block.GetData();
    for (size_t i = 0; i < cStageBoxSceneSafesOrRecallFilter::SIZE; ++i)
        bytes[i] = 1;
    block.mMixerConfiguration = configuration;
}
