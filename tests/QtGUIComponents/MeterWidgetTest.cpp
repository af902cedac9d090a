#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/PeakBandMeterWidget.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "support/CountingGraphicsFactory.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr SWORD kMinus60dB = -15360;
constexpr SWORD kPlus6dB = 1536;

class MeterWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
    }
    void TearDown() override
    {
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = nullptr;
    }
    // The factory's requests whose text contains part.
    QStringList RequestsWith(const QString& part) const { return mFactory.Requests().filter(part); }

    cCountingGraphicsFactory mFactory;
    cLogCapture mLog;
};

// A type-0 meter whose bar is 10 x barLength (the frame takes a pixel on every side).
std::unique_ptr<cMeterWidget> ChannelMeter(int barLength, SWORD min = kMinus60dB, SWORD max = kPlus6dB)
{
    auto meter = std::make_unique<cMeterWidget>(nullptr);
    meter->resize(12, barLength + 2);
    meter->Setup(min, max, 0, nullptr, 4608);
    return meter;
}

int LevelPixels(cMeterWidget& meter)
{
    return meter.GetBar()->mLevelPixels.load();
}

TEST_F(MeterWidgetTest, TheInterfaceFoundByMetaObjectReachesTheMeter)
{
    auto meter = ChannelMeter(100);
    QObject* object = meter.get();
    auto* driverSide = qobject_cast<cMeterDriverBase*>(object);
    ASSERT_NE(nullptr, driverSide);
    driverSide->NewMeterValueLog(0, 0);
    EXPECT_EQ(0, meter->GetLevel());
    EXPECT_EQ(90, LevelPixels(*meter));
    EXPECT_EQ(0, meter->property("MeterLevel").toInt());

    driverSide->SetControlName("mPr Meter 01");
    EXPECT_EQ(QStringLiteral("Pr Meter 01"), meter->objectName());
    EXPECT_EQ(QStringLiteral("BasicMeterWidget:mPr Meter 01"), meter->GetBar()->objectName());
}

TEST_F(MeterWidgetTest, ReadingsMapOntoTheBar)
{
    auto meter = ChannelMeter(100);
    ASSERT_EQ(100, meter->GetBar()->height());
    struct sCase
    {
        SWORD mLevel;
        int mPixels;
    };
    const sCase cases[] = {
        {0, 90},       {kMinus60dB, 0}, {SWORD(-20000), 0}, {kPlus6dB, 100},
        {3000, 100},   {SWORD(0x8001), 0}, {-7680, 45},
    };
    for (const sCase& c : cases)
    {
        meter->NewMeterValueLog(c.mLevel, c.mLevel);
        EXPECT_EQ(c.mPixels, LevelPixels(*meter)) << c.mLevel;
        EXPECT_EQ(c.mPixels, meter->GetBar()->mPeakPixels.load()) << c.mLevel;
    }
    // The peak has its own pixel.
    meter->NewMeterValueLog(-7680, 0);
    EXPECT_EQ(45, LevelPixels(*meter));
    EXPECT_EQ(90, meter->GetBar()->mPeakPixels.load());
}

TEST_F(MeterWidgetTest, SegmentedBarsStepThroughTheirThresholds)
{
    static const SWORD thresholds[] = {-5120, -2560, 0};
    auto meter = ChannelMeter(90);
    meter->SetSegmented(3, thresholds, 0);
    struct sCase
    {
        SWORD mLevel;
        int mPixels;
    };
    for (const sCase& c : {sCase{-6000, 0}, sCase{-5120, 30}, sCase{-1, 60}, sCase{0, 90}, sCase{9000, 90}})
    {
        meter->NewMeterValueLog(c.mLevel, 9000);
        EXPECT_EQ(c.mPixels, LevelPixels(*meter)) << c.mLevel;
    }
    // No peak line on a segmented bar: the peaks above never reached it.
    EXPECT_EQ(0, meter->GetBar()->mPeakPixels.load());

    // A count of 0 would divide by zero: reported, and the bar follows the level again.
    auto plain = ChannelMeter(100);
    plain->SetSegmented(0, thresholds, 0);
    EXPECT_TRUE(mLog.Contains("SetSegmented() without segments"));
    plain->NewMeterValueLog(0, 0);
    EXPECT_EQ(90, LevelPixels(*plain));
}

TEST_F(MeterWidgetTest, AsksTheFactoryForItsTypeStyleAndRange)
{
    auto meter = ChannelMeter(100);
    EXPECT_EQ(1, RequestsWith("GetMeterWithScale 10x100 METER_STYLE_DEFAULT Mono Min:**-10752** Max:**6144** "
                              "ACTIVE_LINE_SCALE")
                     .size())
        << mFactory.Requests().join("\n").toStdString();
    EXPECT_EQ(1, RequestsWith("GetMeterWithScale 10x100 METER_STYLE_DEFAULT Mono Min:**-10752** Max:**6144** "
                              "INACTIVE_LINE_SCALE")
                     .size());
    EXPECT_EQ(1, RequestsWith("GetMeterBackground 12x102 METER_STYLE_DEFAULT").size());

    // Scale hidden and numerical scale: rebuilt through the signal.
    meter->SetScaleHidden(true);
    EXPECT_EQ(1, RequestsWith("GetMeterGradient 10x100 METER_STYLE_DEFAULT Mono Min:**-10752** Max:**6144** ACTIVE")
                     .size());
    meter->SetScaleHidden(false);
    meter->SetNumericalScale(true);
    EXPECT_EQ(1, RequestsWith("INACTIVE_NUMERICAL_SCALE").size());

    // A gain-reduction meter: no offset in the text, grey when inactive.
    cMeterWidget reduction(nullptr);
    reduction.resize(10, 50);
    reduction.Setup(-3072, 0, 2, nullptr, 4608);
    EXPECT_EQ(1, RequestsWith("GetMeterWithScale 8x48 GR_METER Mono Min:**-3072** Max:**0** ACTIVE_LINE_SCALE")
                     .size());
    EXPECT_FALSE(reduction.GetBar()->mFillFromStart);
    reduction.SetActive(false);
    EXPECT_EQ(1, RequestsWith("GREY_GR_METER Mono Min:**-3072** Max:**0** ACTIVE_LINE_SCALE").size());

    // A stereo half.
    cMeterWidget right(nullptr);
    right.resize(6, 40);
    right.Setup(kMinus60dB, kPlus6dB, 0, nullptr, 4608);
    right.SetChannelPosition(1);
    EXPECT_EQ(
        1, RequestsWith("GetStereoMeterBackground 6x40 METER_STEREO_STYLE_DEFAULT RIGHT Min:**-10752** Max:**6144** ")
               .size());
    EXPECT_EQ(QSize(2, 3), right.minimumSizeHint());
    EXPECT_EQ(QSize(5, 3), meter->minimumSizeHint());
}

TEST_F(MeterWidgetTest, TypesSetTheirLookDirectionAndParameter)
{
    struct sCase
    {
        unsigned mType;
        const char* mStyle;
        bool mFromStart;
        bool mLevelAndPeak;
        int mInset;
    };
    const sCase cases[] = {
        {1, "METER_STYLE_DEFAULT", true, false, 1},        {3, "GR_METER", false, false, 0},
        {4, "SQUARE_THREE_COLOUR_METER", true, true, 0},   {7, "SQUARE_GREEN_METER", false, false, 0},
        {9, "SQUARE_RED_METER", false, false, 0},          {10, "DEFAULT_TINY_METER", true, true, 1},
        {11, "TINY_GR_METER", false, false, 1},            {13, "SQUARE_GREY_METER", true, false, 1},
        {14, "METER_STYLE_DEFAULT", true, true, 0},
    };
    for (const sCase& c : cases)
    {
        cMeterWidget meter(nullptr);
        meter.resize(20, 60);
        meter.Setup(kMinus60dB, 0, c.mType, nullptr, 0);
        const QString style = QString::fromLatin1(c.mStyle) + " Mono ";
        EXPECT_FALSE(RequestsWith(style).isEmpty()) << c.mType;
        EXPECT_EQ(c.mFromStart, meter.GetBar()->mFillFromStart) << c.mType;
        EXPECT_EQ(c.mLevelAndPeak, meter.UsesLevelAndPeakParameter()) << c.mType;
        EXPECT_EQ(QRect(c.mInset, c.mInset, 20 - 2 * c.mInset, 60 - 2 * c.mInset), meter.GetBar()->geometry())
            << c.mType;
        cGraphicsFactory::Instance()->ClearCache();
    }
    EXPECT_TRUE(mLog.Contains("Meter graphics NYI"));
    // Square meters have no scale; type 9 keeps it.
    EXPECT_TRUE(RequestsWith("SQUARE_GREEN_METER Mono Min:**-15360** Max:**0** ACTIVE_LINE_SCALE").isEmpty());
    EXPECT_FALSE(RequestsWith("SQUARE_RED_METER Mono Min:**-15360** Max:**0** ACTIVE_LINE_SCALE").isEmpty());
}

TEST_F(MeterWidgetTest, ScaleBeforeSetupIsReportedAndOnlyStoresThePosition)
{
    cMeterWidget meter(nullptr);
    meter.SetChannelPosition(1);
    EXPECT_TRUE(mLog.Contains("SetScale() on cMeterWidget before Setup() (did you call SetStereo()?)"));
    EXPECT_EQ(0, mFactory.Calls());
    meter.show();
    meter.resize(30, 30);
    ASSERT_TRUE(WaitFor([&] { return meter.size() == QSize(30, 30); }));
    EXPECT_EQ(0, mFactory.Calls());
}

TEST_F(MeterWidgetTest, AHorizontalBarsPicturesAreDrawnUprightAndTurned)
{
    auto meter = std::make_unique<cMeterWidget>(nullptr);
    meter->resize(102, 12);
    meter->Setup(kMinus60dB, kPlus6dB, 6, nullptr, 0); // no frame: the bar is the whole widget
    meter->SetAlignment(1);
    meter->show();
    meter->resize(100, 10);
    ASSERT_TRUE(WaitFor([&] { return meter->GetBar()->size() == QSize(100, 10); }));
    EXPECT_FALSE(RequestsWith("GetMeterGradient 10x100 SQUARE_GREEN_METER").isEmpty())
        << mFactory.Requests().join("\n").toStdString();
    EXPECT_EQ(QSize(100, 10), meter->GetBar()->mActivePixmap.size());
    EXPECT_EQ(QSize(100, 10), meter->GetBar()->mInactivePixmap.size());
    meter->NewMeterValueLog(0, 0);
    EXPECT_EQ(90, LevelPixels(*meter));
}

TEST_F(MeterWidgetTest, OpaqueCallerImagesNeedNoFactory)
{
    QImage images[2] = {QImage(4, 20, QImage::Format_RGB32), QImage(4, 20, QImage::Format_RGB32)};
    images[0].fill(Qt::darkGreen);
    images[1].fill(Qt::green);
    cMeterWidget meter(nullptr);
    meter.resize(8, 40);
    meter.Setup(kMinus60dB, 0, 0, images, 0);
    EXPECT_EQ(0, mFactory.Calls());
    EXPECT_EQ(QRect(0, 0, 8, 40), meter.GetBar()->geometry());
    EXPECT_EQ(QStringLiteral("background-color: rgb(50, 250, 50);"), meter.styleSheet());
    EXPECT_EQ(QStringLiteral("background-color: rgb(50, 250, 50);"), meter.GetBar()->styleSheet());
    EXPECT_EQ(QColor(Qt::green), meter.GetBar()->mActivePixmap.toImage().pixelColor(4, 20));
    EXPECT_EQ(QColor(Qt::darkGreen), meter.GetBar()->mInactivePixmap.toImage().pixelColor(4, 20));
}

TEST_F(MeterWidgetTest, StereoContainerLaysOutOneOrTwoMeters)
{
    cStereoReadyMeterContainer container(nullptr);
    container.show();
    container.resize(9, 50);
    ASSERT_TRUE(WaitFor([&] { return container.GetLeftMeter()->size() == QSize(9, 50); }));
    container.SetupMeters(kMinus60dB, kPlus6dB);
    EXPECT_FALSE(container.IsStereo());
    EXPECT_TRUE(container.GetRightMeter()->isHidden());
    EXPECT_EQ(QRect(0, 0, 9, 50), container.GetLeftMeter()->geometry());
    EXPECT_FALSE(RequestsWith("METER_STYLE_DEFAULT Mono Min:**-10752** Max:**6144** ").isEmpty());

    container.SetStereo(true);
    ASSERT_TRUE(WaitFor([&] { return container.GetLeftMeter()->width() == 5; }));
    EXPECT_EQ(QRect(QPoint(0, 0), QPoint(4, 49)), container.GetLeftMeter()->geometry());
    EXPECT_EQ(QRect(QPoint(4, 0), QPoint(8, 49)), container.GetRightMeter()->geometry());
    EXPECT_FALSE(container.GetRightMeter()->isHidden());
    EXPECT_TRUE(WaitFor(
        [&] { return !RequestsWith("GetStereoMeterBackground 5x50 METER_STEREO_STYLE_DEFAULT LEFT").isEmpty(); }));
    container.resize(10, 50);
    ASSERT_TRUE(WaitFor([&] { return container.GetRightMeter()->x() == 5; }));
    EXPECT_EQ(QRect(0, 0, 5, 50), container.GetLeftMeter()->geometry());
    EXPECT_EQ(QRect(5, 0, 5, 50), container.GetRightMeter()->geometry());

    // Deleting announces itself while the meters are still there.
    auto* owned = new cStereoReadyMeterContainer(nullptr);
    QPointer<cMeterWidget> left = owned->GetLeftMeter();
    int announcements = 0;
    bool meterThere = false;
    QObject::connect(owned, &cStereoReadyMeterContainer::AboutToBeDeleted, [&] {
        ++announcements;
        meterThere = !left.isNull();
    });
    delete owned;
    EXPECT_EQ(1, announcements);
    EXPECT_TRUE(meterThere);
}

TEST_F(MeterWidgetTest, PeakBandMeterHasItsOwnLookAndSwitchesWithoutDrawing)
{
    cPeakBandMeterWidget band(nullptr);
    EXPECT_EQ(QSize(11, 80), band.size());
    band.Setup(kMinus60dB, 0, 0, nullptr, 4608);
    EXPECT_EQ(2, RequestsWith("PEAK_HOLD_METER Min:**-15360** Max:**0** ").size());
    EXPECT_EQ(2, RequestsWith("PEAK_HOLD_PEAK_BAND_METER Min:**-15360** Max:**0** ").size());
    EXPECT_TRUE(RequestsWith("Mono").isEmpty());

    const int calls = mFactory.Calls();
    const qint64 normal = band.GetBar()->mActivePixmap.cacheKey();
    band.SetPeakBand(true);
    const qint64 highlighted = band.GetBar()->mActivePixmap.cacheKey();
    EXPECT_NE(normal, highlighted);
    band.SetPeakBand(true);
    EXPECT_EQ(highlighted, band.GetBar()->mActivePixmap.cacheKey());
    EXPECT_EQ(calls, mFactory.Calls());

    // A resize rebuilds both looks and keeps the highlight.
    band.show();
    band.resize(11, 60);
    ASSERT_TRUE(WaitFor([&] { return band.GetBar()->height() == 58; }));
    EXPECT_TRUE(band.IsPeakBand());
    EXPECT_EQ(QSize(9, 58), band.GetBar()->mActivePixmap.size());
    EXPECT_FALSE(RequestsWith("GetMeterGradient 9x58 PEAK_HOLD_PEAK_BAND_METER").isEmpty());
    band.SetPeakBand(false);
    EXPECT_EQ(QSize(9, 58), band.GetBar()->mActivePixmap.size());
}
} // namespace
