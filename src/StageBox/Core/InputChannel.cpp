#include "StageBox/Core/InputChannel.h"

cInputChannel::cInputChannel(UBYTE index, cNonVolatileStorageManager* storage, cFPGAInputProc* inputProc, cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper)
    : mIndex(index)
    , mStorage(storage)
    , mInputProc(inputProc)
    , mDelayUnit(delayUnit)
    , mChannelMapper(channelMapper)
{
}

cInputChannel::~cInputChannel()
{
}
