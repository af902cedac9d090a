#include "StageBox/Core/ChannelMapperUSBDriver.h"

#include "StageBox/Core/ChannelMapper.h"

cChannelMapperUSBDriver::cChannelMapperUSBDriver(cUSBManager* usbManager, cNonVolatileStorageManager* storage, cAudioCoreVN* audioCore, cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus, cStageBoxSceneSafesOrRecallFilter* updateFilters)
    : mUsbManager(usbManager)
    , mStorage(storage)
    , mAudioCore(audioCore)
    , mLocationZeroStatus(locationZeroStatus)
    , mPortBStatus(portBStatus)
    , mUpdateFilters(updateFilters)
{
    mChannelMapper = new cChannelMapper();
}

cChannelMapperUSBDriver::~cChannelMapperUSBDriver()
{
    delete mChannelMapper;
}
