#pragma once

#include "JXNet/Core/JXTypes.h"
#include <string>

class cDSPM5637x;
class cNonVolatileStorageManager;

// A parametric EQ on a DSP.
class cParametricEQDriver
{
public:
    cParametricEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager* storage, double value, double samplePeriod, double sampleRate, ULONG fullScale, UWORD dspAddress, cDSPM5637x* dsp, UWORD block);
    virtual ~cParametricEQDriver();
    cParametricEQDriver(const cParametricEQDriver&) = delete;
    cParametricEQDriver& operator=(const cParametricEQDriver&) = delete;

    const char* GetName() const { return mName.c_str(); }
    UBYTE GetBands() const { return mBands; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    double GetValue() const { return mValue; }
    double GetSamplePeriod() const { return mSamplePeriod; }
    double GetSampleRate() const { return mSampleRate; }
    ULONG GetFullScale() const { return mFullScale; }
    UWORD GetDspAddress() const { return mDspAddress; }
    cDSPM5637x* GetDsp() const { return mDsp; }
    UWORD GetBlock() const { return mBlock; }

private:
    std::string mName;
    UBYTE mBands;
    cNonVolatileStorageManager* mStorage;
    double mValue;
    double mSamplePeriod;
    double mSampleRate;
    ULONG mFullScale;
    UWORD mDspAddress;
    cDSPM5637x* mDsp;
    UWORD mBlock;
};
