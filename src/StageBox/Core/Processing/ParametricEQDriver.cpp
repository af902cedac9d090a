#include "StageBox/Core/Processing/ParametricEQDriver.h"

cParametricEQDriver::cParametricEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager* storage, double value, double samplePeriod, double sampleRate, ULONG fullScale, UWORD dspAddress, cDSPM5637x* dsp, UWORD block)
    : mName(name != nullptr ? name : "")
    , mBands(bands)
    , mStorage(storage)
    , mValue(value)
    , mSamplePeriod(samplePeriod)
    , mSampleRate(sampleRate)
    , mFullScale(fullScale)
    , mDspAddress(dspAddress)
    , mDsp(dsp)
    , mBlock(block)
{
}

cParametricEQDriver::~cParametricEQDriver()
{
}
