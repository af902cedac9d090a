#pragma once

// What the graphic EQ's bell design needs of each band, worked out once from the band centre
// frequencies at 96 kHz: the band's angular frequency, the bilinear constant warped to it and
// the damping of the three bell shapes.
struct sGraphicEQBiquadCalculationConsts
{
    static constexpr int BANDS = 28;

    // Built for 28 bands; another count is reported and leaves every band zeroed.
    explicit sGraphicEQBiquadCalculationConsts(int bands);

    // The program's one instance, built on first use (safely from any thread).
    static const sGraphicEQBiquadCalculationConsts& Instance();

    static const double CENTRE_FREQUENCIES[BANDS];

    double mOmega[BANDS] = {};
    double mK[BANDS] = {};
    double mConstantQDamping[BANDS] = {};
    double mProportionalDamping[BANDS] = {};
    double mWideDamping[BANDS] = {};
};
