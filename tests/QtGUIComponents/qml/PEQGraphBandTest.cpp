#include "AES-Standards/Convert.h"
#include "QtGUIComponents/qml/HPFQmlBand.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd.h"
#include "QtGUIComponents/qml/PEQQmlBand.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A back end laid out at its default 649 x 325 with the given bands, computed once.
struct sGraph
{
    cPEQQmlBackEnd mBackEnd;
    void Add(cPEQQmlBandBase& band)
    {
        mBackEnd.AppendBand(&band);
        band.SetNumberOfPoints(mBackEnd.LayoutWidth());
    }
};

double ColumnHertz(const cPEQQmlBackEnd& backEnd, int column)
{
    return UWORDToFrequency(backEnd.XToFrequency(static_cast<UWORD>(column)));
}
} // namespace

TEST(PEQGraphBandTest, DefaultsAndRanges)
{
    cPEQQmlBand band;
    EXPECT_EQ(band.Frequency(), 10699);
    EXPECT_NEAR(UWORDToFrequency(band.Frequency()), 20.0, 0.1);
    EXPECT_EQ(band.FrequencyRangeMaxIndex(), 56622);
    EXPECT_DOUBLE_EQ(band.gainRangeMin(), -15.0);
    EXPECT_DOUBLE_EQ(band.gainRangeMax(), 15.0);
    EXPECT_EQ(band.graphDragPoint(), QPointF(0, 0));
}

TEST(PEQGraphBandTest, WidthIndexAboveTheTableUsesTheLastEntry)
{
    cLogCapture log;
    sGraph graph;
    cPEQQmlBand last;
    cPEQQmlBand beyond;
    graph.Add(last);
    graph.Add(beyond);
    for (cPEQQmlBand* band : {&last, &beyond})
    {
        band->SetFrequency(static_cast<UWORD>(FrequencyToUWORD(1000)));
        band->SetGain(static_cast<UWORD>(6 * 256));
    }
    last.SetWidth(0x1880);
    beyond.SetWidth(0x1900);
    last.UpdateSPlaneCalculation();
    EXPECT_EQ(log.Count("Width index out of range", 1), 0);
    beyond.UpdateSPlaneCalculation();
    EXPECT_TRUE(log.Contains("Width index out of range 25", 1));
    EXPECT_EQ(last.Response(), beyond.Response());
}

TEST(PEQGraphBandTest, BellIsFlatWithoutGainAndReachesItsGainAtTheCentre)
{
    sGraph graph;
    cPEQQmlBand band;
    graph.Add(band);
    ASSERT_EQ(band.Response().size(), 0u);
    band.SetFrequency(graph.mBackEnd.XToFrequency(300));
    for (int k = 0; k <= 24; ++k)
    {
        band.SetWidth(static_cast<UWORD>(k << 8));
        band.UpdateSPlaneCalculation();
        ASSERT_EQ(band.Response().size(), 650u);
        for (double dB : band.Response())
            ASSERT_NEAR(dB, 0.0, 1e-9) << "width index " << k;
    }
    for (int gain : {-3840, -1000, 1536, 3840})
    {
        band.SetGain(static_cast<UWORD>(static_cast<GAIN>(gain)));
        band.UpdateSPlaneCalculation();
        EXPECT_NEAR(band.Response()[300], gain / 256.0, 1e-9);
    }
}

TEST(PEQGraphBandTest, HighPassSlopesFallAtTheirOrder)
{
    const struct
    {
        UBYTE mType;
        int mOrder;
    } cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 3}};
    for (const auto& c : cases)
    {
        sGraph graph;
        cHPFQmlBand band;
        graph.Add(band);
        band.SetFrequency(static_cast<UWORD>(FrequencyToUWORD(16000)));
        band.SetType(c.mType);
        band.UpdateSPlaneCalculation();
        // Far below the corner the response is a straight asymptote.
        const int low = 10;
        const int high = 75;
        const double octaves = std::log2(ColumnHertz(graph.mBackEnd, high) / ColumnHertz(graph.mBackEnd, low));
        const double slope = (band.Response()[high] - band.Response()[low]) / octaves;
        // 12, 18, 24 and 18 dB per octave, nominally.
        EXPECT_NEAR(slope, c.mOrder * 20.0 * std::log10(2.0), 0.01) << "type " << int(c.mType) << " slope " << slope;
    }
}

TEST(PEQGraphBandTest, DragsFollowTheBandKind)
{
    sGraph graph;
    cPEQQmlBand bell;
    cPEQQmlBand lowPass;
    cHPFQmlBand highPass;
    graph.Add(bell);
    graph.Add(lowPass);
    graph.Add(highPass);
    lowPass.SetType(cPEQQmlBand::LPASS);
    lowPass.SetGain(static_cast<UWORD>(static_cast<GAIN>(-5000)));

    bell.setDragPos(200, 100);
    EXPECT_EQ(bell.Frequency(), graph.mBackEnd.XToFrequency(200));
    EXPECT_EQ(bell.Gain(), static_cast<GAIN>(graph.mBackEnd.YToGain(100)));
    EXPECT_TRUE(bell.IsDirty());

    lowPass.setDragPos(200, 10);
    EXPECT_EQ(lowPass.Frequency(), graph.mBackEnd.XToFrequency(200));
    EXPECT_EQ(lowPass.Gain(), -3840) << "only clamped into the range";

    highPass.SetFrequencyRangeMinMax(static_cast<UWORD>(FrequencyToUWORD(40)), 50000);
    highPass.setDragPos(-25, 0);
    EXPECT_EQ(highPass.Frequency(), static_cast<UWORD>(FrequencyToUWORD(40)));
    highPass.setDragPos(5000, 0);
    EXPECT_EQ(highPass.Frequency(), 50000);
}

TEST(PEQGraphBandTest, PinchMovesTheWidthOfSelectedBandsOnly)
{
    sGraph graph;
    cPEQQmlBand selected;
    cPEQQmlBand other;
    graph.Add(selected);
    graph.Add(other);
    selected.SetWidth(6272);
    other.SetWidth(6272);
    selected.setBandSelected(true);
    graph.mBackEnd.setPinchDelta(1.0);
    EXPECT_EQ(selected.Width(), 6146);
    EXPECT_EQ(other.Width(), 6272);
    graph.mBackEnd.setPinchDelta(-100.0);
    EXPECT_EQ(selected.Width(), 6272);
    graph.mBackEnd.setPinchDelta(100.0);
    EXPECT_EQ(selected.Width(), 0);
}

TEST(PEQGraphBandTest, SimplifyDropsOnlyPointsOnTheLine)
{
    std::vector<QPointF> line;
    for (int i = 0; i <= 8; ++i)
        line.emplace_back(i, 2.0 * i);
    EXPECT_EQ(SimplifyCurve(line), (std::vector<QPointF>{{0, 0}, {8, 16}}));

    const std::vector<QPointF> kink{{0, 0}, {1, 0}, {2, 5}, {3, 10}, {4, 15}};
    EXPECT_EQ(SimplifyCurve(kink), (std::vector<QPointF>{{0, 0}, {1, 0}, {2, 5}, {4, 15}}));
    EXPECT_EQ(SimplifyCurve({{1, 1}}).size(), 1u);
}
