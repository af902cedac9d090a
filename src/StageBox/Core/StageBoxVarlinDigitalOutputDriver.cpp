#include "StageBox/Core/StageBoxVarlinDigitalOutputDriver.h"

cStageBoxVarlinDigitalOutputDriver::cStageBoxVarlinDigitalOutputDriver(cUSBDriverBase* linkDriver, cNonVolatileStorageManager* storage, const char* nameFormat, UBYTE count, bool remote)
    : mLinkDriver(linkDriver)
    , mStorage(storage)
    , mNameFormat(nameFormat != nullptr ? nameFormat : "")
    , mCount(count)
    , mRemote(remote)
{
}

cStageBoxVarlinDigitalOutputDriver::~cStageBoxVarlinDigitalOutputDriver()
{
}
