#include "StageBox/Core/SignalGeneratorDriver.h"

#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/SignalGeneratorManager.h"

cSignalGeneratorDriver::cSignalGeneratorDriver(cDSPM5637x* dsp, cNonVolatileStorageManager* storage)
    : mDsp(dsp)
    , mStorage(storage)
{
    // Made last: the manager writes its state to the DSP through this driver as it starts.
    mManager = new cSignalGeneratorManager(this, storage);
}

cSignalGeneratorDriver::~cSignalGeneratorDriver()
{
    delete mManager;
}

void cSignalGeneratorDriver::Write(UWORD address, SLONG value)
{
    if (mDsp != nullptr)
        mDsp->WriteULONGYMem(address, static_cast<ULONG>(value));
}

void cSignalGeneratorDriver::WriteOutputLevels(SLONG sineLevel, SLONG noiseLevel)
{
    Write(NOISE_LEVEL, noiseLevel);
    Write(SINE_LEVEL, sineLevel);
}

void cSignalGeneratorDriver::WriteSineCoefficients(SLONG cosine, SLONG sine)
{
    Write(OSCILLATOR_STATE, 0);
    Write(OSCILLATOR_SINE, sine);
    Write(OSCILLATOR_COSINE, cosine);
    Write(OSCILLATOR_CONTROL, static_cast<SLONG>(OSCILLATOR_RUN));
}

void cSignalGeneratorDriver::WriteNoiseFilter(const SLONG* words)
{
    for (UWORD i = 0; i < NOISE_FILTER_WORDS; ++i)
        Write(static_cast<UWORD>(NOISE_FILTER + i), words[i]);
}
