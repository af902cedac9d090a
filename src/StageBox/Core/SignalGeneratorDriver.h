#pragma once

#include "JXNet/Core/JXTypes.h"

class cDSPM5637x;
class cNonVolatileStorageManager;
class cSignalGeneratorManager;

// Drives the signal generator on monitor DSP 1: the sine oscillator, the noise filter block
// and the two output level words.
class cSignalGeneratorDriver
{
public:
    static constexpr UWORD OSCILLATOR_CONTROL = 68;
    static constexpr UWORD OSCILLATOR_STATE = 69;
    static constexpr UWORD OSCILLATOR_SINE = 70;
    static constexpr UWORD OSCILLATOR_COSINE = 71;
    static constexpr UWORD NOISE_FILTER = 2222;
    static constexpr UWORD NOISE_FILTER_WORDS = 10;
    static constexpr UWORD SINE_LEVEL = 2232;
    static constexpr UWORD NOISE_LEVEL = 2233;
    static constexpr ULONG OSCILLATOR_RUN = 0x555555;

    cSignalGeneratorDriver(cDSPM5637x* dsp, cNonVolatileStorageManager* storage);
    virtual ~cSignalGeneratorDriver();
    cSignalGeneratorDriver(const cSignalGeneratorDriver&) = delete;
    cSignalGeneratorDriver& operator=(const cSignalGeneratorDriver&) = delete;

    void WriteOutputLevels(SLONG sineLevel, SLONG noiseLevel);
    void WriteSineCoefficients(SLONG cosine, SLONG sine);
    void WriteNoiseFilter(const SLONG* words);

    cSignalGeneratorManager* GetManager() const { return mManager; }
    cDSPM5637x* GetDsp() const { return mDsp; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    void Write(UWORD address, SLONG value);

    cDSPM5637x* mDsp;
    cNonVolatileStorageManager* mStorage;
    cSignalGeneratorManager* mManager = nullptr;
};
