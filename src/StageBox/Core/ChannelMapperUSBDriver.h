#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/USBDriverBase.h"

class cAudioCoreVN;
class cChannelMapper;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
class cUSBManager;
class cVarlinStatusManager;

// Owns the patch bay and sends its changed routes and coefficients to the router. Without a
// router the poll only clears the changed marks.
class cChannelMapperUSBDriver : public cUSBDriverBase
{
public:
    cChannelMapperUSBDriver(cUSBManager* usbManager, cNonVolatileStorageManager* storage, cAudioCoreVN* audioCore, cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus, cStageBoxSceneSafesOrRecallFilter* updateFilters);
    ~cChannelMapperUSBDriver() override;

    static constexpr UBYTE PRIORITY = 32;
    static constexpr UBYTE PERIOD = 0;

    bool USBSetup() override;
    // The rack's mixer configuration changed: the patch bay takes the new one.
    void MixerConfigurationChanged();
    // The rack's input configuration changed: linked pairs are checked.
    void InputConfigurationChanged();
    bool IsFirstPoll() const { return mFirstPoll; }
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
    bool mFirstPoll = false;
};
