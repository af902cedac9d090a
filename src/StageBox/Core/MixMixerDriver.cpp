#include "StageBox/Core/MixMixerDriver.h"

#include "StageBox/Core/MixMixer.h"

cMixMixerDriver::cMixMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cChannelGangingMaster* gangingMaster, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFPGAMixProc* mixProc, cFollowPanSettings* followPan)
    : mStorage(storage)
    , mDca(dca)
    , mGangingMaster(gangingMaster)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mFpgaMixer(fpgaMixer)
    , mMixProc(mixProc)
    , mFollowPan(followPan)
{
    mMixMixer = new cMixMixer();
}

cMixMixerDriver::~cMixMixerDriver()
{
    delete mMixMixer;
}
