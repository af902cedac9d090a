#include "StageBox/Core/FXMixerDriver.h"

#include "StageBox/Core/FXMixer.h"

cFXMixerDriver::cFXMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFollowPanSettings* followPan)
    : mStorage(storage)
    , mDca(dca)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mFpgaMixer(fpgaMixer)
    , mFollowPan(followPan)
{
    mFXMixer = new cFXMixer();
}

cFXMixerDriver::~cFXMixerDriver()
{
    delete mFXMixer;
}
