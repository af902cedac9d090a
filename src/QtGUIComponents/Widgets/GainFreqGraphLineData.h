#pragma once

#include "JXNet/Core/JXTypes.h"

// The grid lines of a gain-over-frequency graph. The arrays are constant tables that outlive
// every copy: copies share them.
struct sGainFreqGraphLineData
{
    sGainFreqGraphLineData(const UWORD* gridFrequencies, const int* gridGains, const UWORD* majorFrequencies,
                           const int* majorGains, int gridFrequencyCount, int gridGainCount, int majorFrequencyCount,
                           int majorGainCount)
        : mGridFrequencies(gridFrequencies)
        , mGridGains(gridGains)
        , mMajorFrequencies(majorFrequencies)
        , mMajorGains(majorGains)
        , mGridFrequencyCount(gridFrequencyCount)
        , mGridGainCount(gridGainCount)
        , mMajorFrequencyCount(majorFrequencyCount)
        , mMajorGainCount(majorGainCount)
    {
    }
    sGainFreqGraphLineData(const sGainFreqGraphLineData&) = default;
    sGainFreqGraphLineData& operator=(const sGainFreqGraphLineData&) = default;
    virtual ~sGainFreqGraphLineData() = default;

    // Positions on the 16-bit logarithmic frequency scale.
    const UWORD* mGridFrequencies;
    // Gains in dB.
    const int* mGridGains;
    const UWORD* mMajorFrequencies;
    const int* mMajorGains;
    int mGridFrequencyCount;
    int mGridGainCount;
    int mMajorFrequencyCount;
    int mMajorGainCount;
};
