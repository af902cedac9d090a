#pragma once

#include "JXNet/Core/JXTypes.h"

class cDCALevelsAndMutes;
class cDSPM5637x;
class cMonitorMixer;
class cNonVolatileStorageManager;

// Drives the monitor mixer on the two monitor DSPs.
class cMonitorMixerDriver
{
public:
    cMonitorMixerDriver(cDSPM5637x* firstDSP, cDSPM5637x* secondDSP, cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca);
    virtual ~cMonitorMixerDriver();
    cMonitorMixerDriver(const cMonitorMixerDriver&) = delete;
    cMonitorMixerDriver& operator=(const cMonitorMixerDriver&) = delete;

    cMonitorMixer* GetMonitorMixer() const { return mMonitorMixer; }

    cDSPM5637x* GetFirstDSP() const { return mFirstDSP; }
    cDSPM5637x* GetSecondDSP() const { return mSecondDSP; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDCALevelsAndMutes* GetDca() const { return mDca; }

private:
    cDSPM5637x* mFirstDSP;
    cDSPM5637x* mSecondDSP;
    cNonVolatileStorageManager* mStorage;
    cDCALevelsAndMutes* mDca;
    cMonitorMixer* mMonitorMixer = nullptr;
};
