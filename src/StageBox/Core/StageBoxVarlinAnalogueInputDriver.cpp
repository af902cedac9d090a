#include "StageBox/Core/StageBoxVarlinAnalogueInputDriver.h"

cStageBoxVarlinAnalogueInputDriver::cStageBoxVarlinAnalogueInputDriver(cUSBDriverBase* linkDriver, cNonVolatileStorageManager* storage, cChannelMapper* channelMapper, const char* nameFormat, UBYTE count, bool remote, UBYTE slot)
    : mLinkDriver(linkDriver)
    , mStorage(storage)
    , mChannelMapper(channelMapper)
    , mNameFormat(nameFormat != nullptr ? nameFormat : "")
    , mCount(count)
    , mRemote(remote)
    , mSlot(slot)
{
}

cStageBoxVarlinAnalogueInputDriver::~cStageBoxVarlinAnalogueInputDriver()
{
}
