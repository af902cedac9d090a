#pragma once

#include "JXNet/Core/JXTypes.h"
#include <string>

class cDelay;
class cDSPM5637x;
class cNonVolatileStorageManager;

// Delay of one side of a PFL bus; owns the bus delay's net object.
class cPFLDelayDriver
{
public:
    cPFLDelayDriver(const char* name, int unused, UBYTE side, cDSPM5637x* dsp, cNonVolatileStorageManager* storage);
    virtual ~cPFLDelayDriver();
    cPFLDelayDriver(const cPFLDelayDriver&) = delete;
    cPFLDelayDriver& operator=(const cPFLDelayDriver&) = delete;

    const char* GetName() const { return mName.c_str(); }
    UBYTE GetSide() const { return mSide; }
    cDSPM5637x* GetDsp() const { return mDsp; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cDelay* GetDelay() const { return mDelay; }

private:
    std::string mName;
    int mUnused;
    UBYTE mSide;
    cDSPM5637x* mDsp;
    cNonVolatileStorageManager* mStorage;
    cDelay* mDelay;
};
