#include "StageBox/Core/MonitorMixerDriver.h"

#include "StageBox/Core/MonitorMixer.h"

cMonitorMixerDriver::cMonitorMixerDriver(cDSPM5637x* firstDSP, cDSPM5637x* secondDSP, cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca)
    : mFirstDSP(firstDSP)
    , mSecondDSP(secondDSP)
    , mStorage(storage)
    , mDca(dca)
{
    mMonitorMixer = new cMonitorMixer();
}

cMonitorMixerDriver::~cMonitorMixerDriver()
{
    delete mMonitorMixer;
}
