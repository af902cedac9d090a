#pragma once

#include "KQXCommon/MixerConfigurationSettings.h"

// Every mix channel in use: groups of both kinds, auxes, mains, a listen bus and matrices
// (56 mix channels), for the benches that drive the mix side.
inline sMixerConfigurationSettings FullMixBusConfiguration()
{
    sMixerConfigurationSettings c;
    c.mMonoGroups = 8;
    c.mStereoGroups = 4;
    c.mMonoAuxes = 16;
    c.mStereoAuxes = 6;
    c.mMainMixMode = MAIN_MIX_MODE_LR;
    c.mMainLRStereo = 1;
    c.mPAFLs = 1;
    c.mMonoMatrices = 4;
    c.mStereoMatrices = 2;
    return c;
}
