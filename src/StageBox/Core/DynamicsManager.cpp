#include "StageBox/Core/DynamicsManager.h"

cDynamicsManager::cDynamicsManager(cFPGADynProc* dynProc, cChannelMapper* channelMapper, cNonVolatileStorageManager* storage)
    : mDynProc(dynProc)
    , mChannelMapper(channelMapper)
    , mStorage(storage)
{
}

cDynamicsManager::~cDynamicsManager()
{
}
