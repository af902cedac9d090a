#include "StageBox/Core/ChannelSelectorManager.h"

cChannelSelectorManager::cChannelSelectorManager(cChannelMapper* channelMapper, cPreAmpOptionManager* preAmpOptionManager, cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus, cPortBPlusManager* portBManager)
    : mChannelMapper(channelMapper)
    , mPreAmpOptionManager(preAmpOptionManager)
    , mLocationZeroStatus(locationZeroStatus)
    , mPortBStatus(portBStatus)
    , mPortBManager(portBManager)
{
}

cChannelSelectorManager::~cChannelSelectorManager()
{
}
