#include "StageBox/Core/FXManagerDriver.h"

cFXManagerDriver::cFXManagerDriver(cDSPM5637x* dsp, UBYTE unit, cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager* storage, cNetObject* monitorManager)
    : mDsp(dsp)
    , mUnit(unit)
    , mTapTempo(tapTempo)
    , mStorage(storage)
    , mMonitorManager(monitorManager)
{
}

cFXManagerDriver::~cFXManagerDriver()
{
}
