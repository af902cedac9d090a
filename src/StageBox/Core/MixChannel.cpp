#include "StageBox/Core/MixChannel.h"

#include "StageBox/Core/DigitalAttenuatorDriver.h"

#include <cstdio>

cMixChannel::cMixChannel(UBYTE mixNumber, cNameColourManager* nameColourManager, cNonVolatileStorageManager* storage, UBYTE numberInType, const char* typeName, cFPGAMixProc* mixProc, cFPGADelayUnit* delayUnit, cChannelMapper* channelMapper, UBYTE firstResetMixNumber, const char* suffix)
    : mMixNumber(mixNumber)
    , mNameColourManager(nameColourManager)
    , mStorage(storage)
    , mNumberInType(numberInType)
    , mTypeName(typeName != nullptr ? typeName : "")
    , mMixProc(mixProc)
    , mDelayUnit(delayUnit)
    , mChannelMapper(channelMapper)
    , mFirstResetMixNumber(firstResetMixNumber)
    , mSuffix(suffix != nullptr ? suffix : "")
{
    char name[64];
    std::snprintf(name, sizeof name, "Digital Attenuator, %s Channel %02d %s", mTypeName.c_str(), numberInType + 1,
                  mSuffix.c_str());
    mDigitalAttenuator = new cDigitalAttenuatorDriver(name, nullptr, 0, storage);
}

cMixChannel::~cMixChannel()
{
    delete mDigitalAttenuator;
}
