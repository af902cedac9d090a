#pragma once

#include "JXNet/Core/JXTypes.h"

class cAudioCoreVN;
class cChannelMapper;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
class cUSBManager;
class cVarlinStatusManager;

// Drives the channel mapper.
class cChannelMapperUSBDriver
{
public:
    cChannelMapperUSBDriver(cUSBManager* usbManager, cNonVolatileStorageManager* storage, cAudioCoreVN* audioCore, cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus, cStageBoxSceneSafesOrRecallFilter* updateFilters);
    virtual ~cChannelMapperUSBDriver();
    cChannelMapperUSBDriver(const cChannelMapperUSBDriver&) = delete;
    cChannelMapperUSBDriver& operator=(const cChannelMapperUSBDriver&) = delete;

    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }

    cUSBManager* GetUsbManager() const { return mUsbManager; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cAudioCoreVN* GetAudioCore() const { return mAudioCore; }
    cVarlinStatusManager* GetLocationZeroStatus() const { return mLocationZeroStatus; }
    cVarlinStatusManager* const* GetPortBStatus() const { return mPortBStatus; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }

private:
    cUSBManager* mUsbManager;
    cNonVolatileStorageManager* mStorage;
    cAudioCoreVN* mAudioCore;
    cVarlinStatusManager* mLocationZeroStatus;
    cVarlinStatusManager* const* mPortBStatus;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cChannelMapper* mChannelMapper = nullptr;
};
