#pragma once

#include "QtGUIComponents/Widgets/GainFreqGraphLineData.h"
#include "QtGUIComponents/Widgets/GraphLegendEntry.h"

// Grid lines with their axis labels; nothing here is owned, copies share it all.
struct sGainFreqGraphLineDataWithLegend
{
    sGainFreqGraphLineDataWithLegend(const sGainFreqGraphLineData* lineData, const sGraphLegendEntry* frequencyLabels,
                                     const sGraphLegendEntry* gainLabels, int frequencyLabelCount, int gainLabelCount)
        : mLineData(lineData)
        , mFrequencyLabels(frequencyLabels)
        , mGainLabels(gainLabels)
        , mFrequencyLabelCount(frequencyLabelCount)
        , mGainLabelCount(gainLabelCount)
    {
    }
    sGainFreqGraphLineDataWithLegend(const sGainFreqGraphLineDataWithLegend&) = default;
    sGainFreqGraphLineDataWithLegend& operator=(const sGainFreqGraphLineDataWithLegend&) = default;
    virtual ~sGainFreqGraphLineDataWithLegend() = default;

    const sGainFreqGraphLineData* mLineData;
    const sGraphLegendEntry* mFrequencyLabels;
    const sGraphLegendEntry* mGainLabels;
    int mFrequencyLabelCount;
    int mGainLabelCount;
};
