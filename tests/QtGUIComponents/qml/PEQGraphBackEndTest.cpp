#include "AES-Standards/Convert.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd.h"
#include "QtGUIComponents/qml/PEQQmlBand.h"
#include "support/LogCapture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

namespace
{
// A driver holding plain band arrays, counting what the graph sends it.
class cFakePEQDriver : public cPEQDriverInterface
{
public:
    explicit cFakePEQDriver(int bands) : mGain(bands, 0), mFreq(bands, 20000) {}
    GAIN GetGain(uint i) const override { return i < mGain.size() ? mGain[i] : 0; }
    UWORD GetFreq(uint i) const override { return i < mFreq.size() ? mFreq[i] : 0; }
    UWORD GetWidth(uint) const override { return 0x0400; }
    UWORD GetFreqMin(uint) const override { return 12000; }
    UWORD GetFreqMax(uint) const override { return 50000; }
    UBYTE GetType(uint) const override { return 0; }
    bool IsBypassed(uint i) const override { return i == 1; }
    bool IsFullyBypassed() const override { return false; }
    void SetBandGain(uint i, GAIN g) override { mSentGain[i] = g; }
    void SetBandFreq(uint i, UWORD f) override { mSentFreq[i] = f; }
    void SetBandWidth(uint, UWORD) override {}
    void SetBandFreqRange(uint, UWORD, UWORD) override {}
    void SetBandType(uint, UBYTE) override {}
    void SetBandBypassed(uint, bool) override {}
    void SetFullyBypassed(bool) override {}

    std::vector<GAIN> mGain;
    std::vector<UWORD> mFreq;
    std::map<uint, GAIN> mSentGain;
    std::map<uint, UWORD> mSentFreq;
};

QStringList Lines(const QString& path)
{
    return path.split(QStringLiteral("M "), Qt::SkipEmptyParts);
}
} // namespace

TEST(PEQGraphBackEndTest, DefaultScales)
{
    cPEQQmlBackEnd backEnd;
    backEnd.setQMLPEQObjectAndStart(nullptr);
    EXPECT_DOUBLE_EQ(backEnd.zeroYPos(), 163.5);
    EXPECT_EQ(backEnd.SvgPathDataScaleZero(), QStringLiteral("M 0,163.5 L 649,163.5 "));

    // Vertical: 20..90, 200..900, 2k..9k minor; 100, 1k, 10k major. Horizontal: +-12, +-6 only.
    EXPECT_EQ(Lines(backEnd.SvgPathDataScaleMajor()).size(), 3);
    const QStringList minor = Lines(backEnd.SvgPathDataScaleMinor());
    EXPECT_EQ(minor.size(), 8 + 8 + 8 + 4);
    EXPECT_EQ(minor.filter(QRegularExpression("^0,")).size(), 4);
    EXPECT_TRUE(minor.first().startsWith("0.5,0 L 0.5,325")) << minor.first().toStdString();

    QStringList texts;
    for (const cPEQScaleText* text : backEnd.ScaleTexts())
        texts << text->scaleText();
    EXPECT_EQ(texts, (QStringList{"50", "100", "200", "500", "1k", "2k", "5k", "10k", "12", "6", "0", "6", "12"}));
    EXPECT_DOUBLE_EQ(backEnd.ScaleTexts()[8]->position().y(), 8 * 8.125 + 0.5);
}

TEST(PEQGraphBackEndTest, YScaleMarginKeepsTheLabelStripFree)
{
    cPEQQmlBackEnd backEnd;
    backEnd.setYScaleMargin(30);
    for (const QString& line : Lines(backEnd.SvgPathDataScaleMinor() + backEnd.SvgPathDataScaleMajor()))
    {
        const double x = line.section(',', 0, 0).toDouble();
        EXPECT_GE(x, 30.0) << line.toStdString();
    }
    EXPECT_EQ(Lines(backEnd.SvgPathDataScaleMinor()).filter(QRegularExpression("^30,")).size(), 4);
}

TEST(PEQGraphBackEndTest, ResizeOnlyWhenAllowed)
{
    cPEQQmlBackEnd backEnd;
    cPEQQmlBand band;
    backEnd.AppendBand(&band);
    backEnd.setQMLPEQObjectAndStart(nullptr);
    backEnd.InternalActionTick();
    backEnd.setSize(QSizeF(800, 400));
    EXPECT_EQ(backEnd.LayoutWidth(), 649);
    EXPECT_EQ(backEnd.LayoutHeight(), 325);
    EXPECT_FALSE(band.IsDirty());
    backEnd.setAllowSizeChanges(true);
    EXPECT_EQ(backEnd.LayoutWidth(), 800);
    EXPECT_EQ(backEnd.SvgPathDataScaleZero(), QStringLiteral("M 0,200.5 L 800,200.5 "));
    EXPECT_TRUE(band.IsDirty());
    backEnd.InternalActionTick();
    EXPECT_EQ(band.Response().size(), 801u);
}

TEST(PEQGraphBackEndTest, BandIndicesAreChecked)
{
    cLogCapture log;
    cPEQQmlBackEnd backEnd;
    cPEQQmlBand band;
    backEnd.AppendBand(&band);
    EXPECT_EQ(backEnd.GetBandGain(1), 0);
    EXPECT_EQ(backEnd.GetBandFreq(-1), 0);
    EXPECT_EQ(log.Count("Band index out of range"), 2);
    backEnd.SetBandGain(3, 100);
    EXPECT_TRUE(log.Contains("Band index out of range 3"));
    EXPECT_EQ(band.Gain(), 0);
}

TEST(PEQGraphBackEndTest, DriverValuesReachTheBandsAndDragsReachTheDriver)
{
    cPEQQmlBackEnd backEnd;
    cPEQQmlBand first;
    cPEQQmlBand second;
    backEnd.AppendBand(&first);
    backEnd.AppendBand(&second);
    cFakePEQDriver driver(2);
    driver.mGain = {512, -256};
    backEnd.setDriver(&driver);
    EXPECT_EQ(first.Gain(), 512);
    EXPECT_EQ(second.Gain(), -256);
    EXPECT_EQ(first.Width(), 0x0400);
    EXPECT_EQ(first.FrequencyRangeMinIndex(), 12000);
    EXPECT_TRUE(second.bypassed());

    emit driver.GainChanged(0, 1024);
    EXPECT_EQ(first.Gain(), 1024);

    backEnd.setQMLPEQObjectAndStart(nullptr);
    second.setDragPos(100, 50);
    EXPECT_EQ(driver.mSentFreq.at(1), backEnd.XToFrequency(100));
    EXPECT_EQ(driver.mSentGain.at(1), second.Gain());

    // The combined curve sums the bands that are neither bypassed nor left out.
    backEnd.InternalActionTick();
    const double y = backEnd.GainToY(first.Response()[0]);
    EXPECT_NEAR(backEnd.CombinedCurve().front().y(), y, 1e-4);
}
