#pragma once

#include "JXNet/Core/JXTypes.h"

class cDSPM5637x;
class cNonVolatileStorageManager;
class cSignalGeneratorManager;

// Drives the signal generator on monitor DSP 1.
class cSignalGeneratorDriver
{
public:
    cSignalGeneratorDriver(cDSPM5637x* dsp, cNonVolatileStorageManager* storage);
    virtual ~cSignalGeneratorDriver();
    cSignalGeneratorDriver(const cSignalGeneratorDriver&) = delete;
    cSignalGeneratorDriver& operator=(const cSignalGeneratorDriver&) = delete;

    cDSPM5637x* GetDsp() const { return mDsp; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cDSPM5637x* mDsp;
    cNonVolatileStorageManager* mStorage;
    cSignalGeneratorManager* mManager = nullptr;
};
