#include "StageBox/Core/MixChannel.h"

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
}

cMixChannel::~cMixChannel()
{
}
