#include "StageBox/Core/SignalGeneratorDriver.h"

#include "StageBox/Core/SignalGeneratorManager.h"

cSignalGeneratorDriver::cSignalGeneratorDriver(cDSPM5637x* dsp, cNonVolatileStorageManager* storage)
    : mDsp(dsp)
    , mStorage(storage)
{
    mManager = new cSignalGeneratorManager();
}

cSignalGeneratorDriver::~cSignalGeneratorDriver()
{
    delete mManager;
}
