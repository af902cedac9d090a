#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include <gtest/gtest.h>

namespace
{
const UWORD kGridFrequencies[] = {10699, 13395, 15307};
const int kGridGains[] = {-12, -6, 6, 12};
const UWORD kMajorFrequencies[] = {21398, 36707, 52014};
const int kMajorGains[] = {0};

TEST(GraphStyleDataTest, LineDataCopiesShareTheirTables)
{
    const sGainFreqGraphLineData lines(kGridFrequencies, kGridGains, kMajorFrequencies, kMajorGains, 3, 4, 3, 1);
    const sGraphLegendEntry frequencyLabels[] = {{10699, "20"}, {21398, "100"}};
    const sGraphLegendEntry gainLabels[] = {{-12, "-12"}, {0, "0"}, {12, "12"}};
    const sGainFreqGraphLineDataWithLegend legend(&lines, frequencyLabels, gainLabels, 2, 3);

    const sGainFreqGraphLineDataWithLegend legendCopy(legend);
    const sGainFreqGraphLineData linesCopy(*legendCopy.mLineData);
    EXPECT_EQ(&lines, legendCopy.mLineData);
    EXPECT_EQ(frequencyLabels, legendCopy.mFrequencyLabels);
    EXPECT_EQ(gainLabels, legendCopy.mGainLabels);
    EXPECT_EQ(kGridFrequencies, linesCopy.mGridFrequencies);
    EXPECT_EQ(kGridGains, linesCopy.mGridGains);
    EXPECT_EQ(kMajorFrequencies, linesCopy.mMajorFrequencies);
    EXPECT_EQ(kMajorGains, linesCopy.mMajorGains);
    EXPECT_EQ(3, linesCopy.mGridFrequencyCount);
    EXPECT_EQ(4, linesCopy.mGridGainCount);
    EXPECT_EQ(3, linesCopy.mMajorFrequencyCount);
    EXPECT_EQ(1, linesCopy.mMajorGainCount);
    EXPECT_EQ(2, legendCopy.mFrequencyLabelCount);
    EXPECT_EQ(3, legendCopy.mGainLabelCount);
    EXPECT_EQ("100", legendCopy.mFrequencyLabels[1].mText);
}

TEST(GraphStyleDataTest, ACopiedStyleKeepsItsOwnMetricsCache)
{
    sFontRecord font;
    font.mFont = QFont("Arial", 10);
    const sGraphStyleData style(font, 0, 3, 1, 0, QColor(0, 112, 0), QColor(0, 160, 80), QColor(0, 0, 0),
                                QColor(230, 230, 230));
    sGraphStyleData copy(style);
    copy.mFont.CacheMetrics();
    EXPECT_TRUE(copy.mFont.mMetricsCached);
    EXPECT_GT(copy.mFont.mLineHeight, 1);
    EXPECT_FALSE(style.mFont.mMetricsCached);
    EXPECT_EQ(0, style.mFont.mLineHeight);
    EXPECT_EQ(3, copy.mSpacing2);
    EXPECT_EQ(QColor(0, 160, 80), copy.mMajorGridColour);
    EXPECT_EQ(QColor(230, 230, 230), copy.mLabelColour);
}
} // namespace
