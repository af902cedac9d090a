#include "StageBox/Core/Processing/DelayDriver.h"

cDelayDriver::cDelayDriver(const char* name, UBYTE channel, UBYTE second, cNonVolatileStorageManager* storage,
                           bool forceDefaults)
    : mChannel(channel), mSecond(second)
{
    mAudioObject = new cDelay(name, this, storage, forceDefaults);
}
