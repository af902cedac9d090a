#include "StageBox/Core/InputChannel.h"

#include "StageBox/Core/DigitalAttenuatorDriver.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"

#include <cstdio>

cInputChannel::cInputChannel(UBYTE index, cNonVolatileStorageManager* storage, cFPGAInputProc* inputProc, cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper)
    : mIndex(index)
    , mStorage(storage)
    , mInputProc(inputProc)
    , mDelayUnit(delayUnit)
    , mChannelMapper(channelMapper)
{
    char name[64];
    std::snprintf(name, sizeof name, "Digital Attenuator Input Channel %02d", index + 1);
    mDigitalAttenuator = new cDigitalAttenuatorDriver(name, nullptr, 0, storage);
    std::snprintf(name, sizeof name, "Processing Ordering Select, Input Channel %02d", index + 1);
    mProcessingOrderingSelect = new cProcessingOrderingSelectDriver(name, storage, inputProc, index);
}

cInputChannel::~cInputChannel()
{
    delete mProcessingOrderingSelect;
    delete mDigitalAttenuator;
}
