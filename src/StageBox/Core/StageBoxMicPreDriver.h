#pragma once

#include "JXNet/Core/JXTypes.h"

class cChannelMapper;
class cNonVolatileStorageManager;
class cUSBManager;

// The rack's 64 local analogue inputs.
class cStageBoxMicPreDriver
{
public:
    cStageBoxMicPreDriver(cUSBManager* usbManager, cNonVolatileStorageManager* storage, cChannelMapper* channelMapper);
    virtual ~cStageBoxMicPreDriver();
    cStageBoxMicPreDriver(const cStageBoxMicPreDriver&) = delete;
    cStageBoxMicPreDriver& operator=(const cStageBoxMicPreDriver&) = delete;

    cUSBManager* GetUsbManager() const { return mUsbManager; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }

private:
    cUSBManager* mUsbManager;
    cNonVolatileStorageManager* mStorage;
    cChannelMapper* mChannelMapper;
};
