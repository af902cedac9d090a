#include "StageBox/Core/FXSendMixerDriver.h"

#include "StageBox/Core/FXSendMixer.h"

cFXSendMixerDriver::cFXSendMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cDSPManager* dspManager)
    : mStorage(storage)
    , mDca(dca)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mDspManager(dspManager)
{
    mFXSendMixer = new cFXSendMixer();
}

cFXSendMixerDriver::~cFXSendMixerDriver()
{
    delete mFXSendMixer;
}
