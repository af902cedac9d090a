#pragma once

#include "JXNet/Core/JXTypes.h"

class cDSPM5637x;
class cFXGlobalTapTempo;
class cNetObject;
class cNonVolatileStorageManager;

// Drives one of the 16 FX units.
class cFXManagerDriver
{
public:
    cFXManagerDriver(cDSPM5637x* dsp, UBYTE unit, cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager* storage, cNetObject* monitorManager);
    virtual ~cFXManagerDriver();
    cFXManagerDriver(const cFXManagerDriver&) = delete;
    cFXManagerDriver& operator=(const cFXManagerDriver&) = delete;

    cDSPM5637x* GetDsp() const { return mDsp; }
    UBYTE GetUnit() const { return mUnit; }
    cFXGlobalTapTempo* GetTapTempo() const { return mTapTempo; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cNetObject* GetMonitorManager() const { return mMonitorManager; }

private:
    cDSPM5637x* mDsp;
    UBYTE mUnit;
    cFXGlobalTapTempo* mTapTempo;
    cNonVolatileStorageManager* mStorage;
    cNetObject* mMonitorManager;
};
