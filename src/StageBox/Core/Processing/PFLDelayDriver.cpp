#include "StageBox/Core/Processing/PFLDelayDriver.h"

#include "StageBox/Core/Processing/Delay.h"

cPFLDelayDriver::cPFLDelayDriver(const char* name, int unused, UBYTE side, cDSPM5637x* dsp, cNonVolatileStorageManager* storage)
    : mName(name != nullptr ? name : "")
    , mUnused(unused)
    , mSide(side)
    , mDsp(dsp)
    , mStorage(storage)
    , mDelay(new cDelay(mName.c_str()))
{
}

cPFLDelayDriver::~cPFLDelayDriver()
{
    delete mDelay;
}
