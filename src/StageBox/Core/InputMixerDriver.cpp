#include "StageBox/Core/InputMixerDriver.h"

#include "StageBox/Core/InputMixer.h"

cInputMixerDriver::cInputMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cChannelGangingMaster* gangingMaster, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cFPGAMixer* fpgaMixer, cFollowPanSettings* followPan)
    : mStorage(storage)
    , mDca(dca)
    , mGangingMaster(gangingMaster)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mFpgaMixer(fpgaMixer)
    , mFollowPan(followPan)
{
    mInputMixer = new cInputMixer();
}

cInputMixerDriver::~cInputMixerDriver()
{
    delete mInputMixer;
}

void cInputMixerDriver::SetMixSendSource(UBYTE mix, UBYTE code)
{
    if (mix < 64)
        mSendSourceA[mix] = code;
}

void cInputMixerDriver::SetMixSendSourceAlternate(UBYTE mix, UBYTE code)
{
    if (mix < 64)
        mSendSourceB[mix] = code;
}
