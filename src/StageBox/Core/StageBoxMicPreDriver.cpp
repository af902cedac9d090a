#include "StageBox/Core/StageBoxMicPreDriver.h"

cStageBoxMicPreDriver::cStageBoxMicPreDriver(cUSBManager* usbManager, cNonVolatileStorageManager* storage, cChannelMapper* channelMapper)
    : mUsbManager(usbManager)
    , mStorage(storage)
    , mChannelMapper(channelMapper)
{
}

cStageBoxMicPreDriver::~cStageBoxMicPreDriver()
{
}
