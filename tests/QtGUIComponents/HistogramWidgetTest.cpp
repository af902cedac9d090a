#include "QtGUIComponents/JXNetDrivers/HistogramDriverQObject.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/HistogramWidget.h"
#include "QtGUIComponents/Widgets/InnerHistogramWidget.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QMutex>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
const QColor kActive(0, 200, 0);
const QColor kInactive(0, 0, 200);
const QColor kBackground(200, 200, 200);

// Answers the active scale green, the inactive one blue and the rest grey, and keeps the
// styles asked for.
class cScaleFactory : public cGraphicsFactoryInterface
{
public:
#define MM_SCALE_MAKER(name)                                                                                           \
    QPixmap name(QSize size, QString style) override { return Answer(#name, size, style); }
    MM_GRAPHICS_FACTORY_MAKERS(MM_SCALE_MAKER)
#undef MM_SCALE_MAKER

    QStringList Requests()
    {
        QMutexLocker lock(&mLock);
        return mRequests;
    }

private:
    QPixmap Answer(const char* maker, QSize size, const QString& style)
    {
        {
            QMutexLocker lock(&mLock);
            mRequests << QStringLiteral("%1 %2x%3 %4").arg(maker).arg(size.width()).arg(size.height()).arg(style);
        }
        QPixmap pixmap(size);
        if (style.endsWith(QStringLiteral("INACTIVE_NUMERICAL_SCALE")))
            pixmap.fill(kInactive);
        else if (style.endsWith(QStringLiteral("ACTIVE_NUMERICAL_SCALE")))
            pixmap.fill(kActive);
        else
            pixmap.fill(kBackground);
        return pixmap;
    }
    QMutex mLock;
    QStringList mRequests;
};

class HistogramTest : public ::testing::Test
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
    // A gain-reduction histogram whose inner area is 228 x 39.
    std::unique_ptr<cHistogramWidget> MakeHistogram(GAIN min = -6400, GAIN max = 0, UWORD count = 500)
    {
        std::unique_ptr<cHistogramWidget> histogram(new cHistogramWidget(nullptr));
        histogram->resize(232, 43);
        histogram->SetupHistory(min, max, count);
        return histogram;
    }
    static const cRingBuffer<double>& Samples(cHistogramWidget& histogram)
    {
        return histogram.GetInnerWidget()->GetSamples();
    }
    cScaleFactory mFactory;
};

TEST(RingBufferTest, KeepsTheNewestCapacityEntriesOldestFirst)
{
    cRingBuffer<int> buffer(500);
    EXPECT_EQ(1, buffer.First());
    EXPECT_EQ(0, buffer.Last());
    for (int i = 1; i <= 501; ++i)
        buffer.Push(i);
    EXPECT_EQ(500, buffer.Size());
    EXPECT_EQ(2, buffer.At(0));
    EXPECT_EQ(501, buffer.At(499));
    buffer.Clear();
    EXPECT_EQ(0, buffer.Size());
    EXPECT_EQ(500u, buffer.Capacity());

    // No capacity is one entry, which turns over at every push.
    cRingBuffer<int> single(0);
    EXPECT_EQ(1u, single.Capacity());
    for (int i = 1; i <= 3; ++i)
        single.Push(i);
    EXPECT_EQ(1, single.Size());
    EXPECT_EQ(3, single.At(0));
    EXPECT_EQ(0, single.First());
}

TEST_F(HistogramTest, ConvertsGainToALengthFromTheTop)
{
    std::unique_ptr<cHistogramWidget> histogram = MakeHistogram();
    ASSERT_EQ(QSize(228, 39), histogram->GetInnerWidget()->size());
    EXPECT_DOUBLE_EQ(39.0, histogram->GetFullScalePixels());
    const std::pair<GAIN, double> cases[] = {
        {0, 0.0}, {100, 0.0}, {-6400, 39.0}, {-32767, 39.0}, {-3200, 19.5}, {-1, 39.0 - 6399 * 39.0 / 6400},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.second, histogram->ConvertToSample(c.first)) << c.first;
    EXPECT_DOUBLE_EQ(0.456, histogram->GetInnerWidget()->GetStep());

    // Max equal to Min: above it nothing, at or below it the full height, and no scale.
    std::unique_ptr<cHistogramWidget> flat = MakeHistogram(-100, -100, 500);
    EXPECT_EQ(0.0, flat->GetScale());
    EXPECT_DOUBLE_EQ(0.0, flat->ConvertToSample(-99));
    EXPECT_DOUBLE_EQ(39.0, flat->ConvertToSample(-100));
    EXPECT_DOUBLE_EQ(39.0, flat->ConvertToSample(-101));
}

TEST_F(HistogramTest, SamplesFillTheBufferAndLoadHistoryReplacesThem)
{
    std::unique_ptr<cHistogramWidget> histogram = MakeHistogram();
    for (int i = 0; i < 501; ++i)
        histogram->NewMeterValueLog(i == 0 ? GAIN(-6400) : GAIN(-3200), 0);
    EXPECT_EQ(500, Samples(*histogram).Size());
    EXPECT_DOUBLE_EQ(19.5, Samples(*histogram).At(0));

    cRingBuffer<GAIN> empty(500);
    histogram->LoadHistory(empty);
    EXPECT_EQ(0, Samples(*histogram).Size());

    // A history longer than the histogram leaves its newest entries, oldest first.
    std::unique_ptr<cHistogramWidget> small = MakeHistogram(-6400, 0, 2);
    cRingBuffer<GAIN> history(3);
    for (GAIN g : {GAIN(-6400), GAIN(0), GAIN(-3200), GAIN(-6400)})
        history.Push(g);
    small->LoadHistory(history);
    ASSERT_EQ(2, Samples(*small).Size());
    EXPECT_DOUBLE_EQ(19.5, Samples(*small).At(0));
    EXPECT_DOUBLE_EQ(39.0, Samples(*small).At(1));

    // No samples asked for still holds one.
    std::unique_ptr<cHistogramWidget> none = MakeHistogram(-6400, 0, 0);
    EXPECT_EQ(1u, Samples(*none).Capacity());
    none->NewMeterValueLog(-3200, 0);
    none->NewMeterValueLog(-6400, 0);
    EXPECT_DOUBLE_EQ(39.0, Samples(*none).At(0));
    none->SetLinked(true);
    EXPECT_FALSE(none->grab().isNull());
}

TEST_F(HistogramTest, AsksForItsStylesAndGoesGreyWhenInactive)
{
    std::unique_ptr<cHistogramWidget> histogram = MakeHistogram();
    QStringList requests = mFactory.Requests();
    EXPECT_TRUE(requests.contains("GetMeterBackground 232x43 HISTOGRAM"));
    EXPECT_TRUE(requests.contains("GetMeterWithScale 228x39 HISTOGRAM: Min:**-6400** Max:**0** ACTIVE_NUMERICAL_SCALE"));
    EXPECT_TRUE(
        requests.contains("GetMeterWithScale 228x39 HISTOGRAM: Min:**-6400** Max:**0** INACTIVE_NUMERICAL_SCALE"));

    // The driver's enable arrives on its own thread; the pictures follow on the GUI thread.
    std::thread driver([&] { histogram->SetActive(false); });
    driver.join();
    ASSERT_TRUE(WaitFor([&] {
        return mFactory.Requests().contains(
            "GetMeterWithScale 228x39 GREY_HISTOGRAM: Min:**-6400** Max:**0** ACTIVE_NUMERICAL_SCALE");
    }));
    EXPECT_TRUE(mFactory.Requests().contains("GetMeterBackground 232x43 GREY_HISTOGRAM"));
}

TEST_F(HistogramTest, NothingBeforeSetup)
{
    cHistogramWidget histogram(nullptr);
    EXPECT_FALSE(histogram.IsSetUp());
    const QRect innerBefore = histogram.GetInnerWidget()->geometry();
    histogram.resize(300, 80);
    QPixmap picture(histogram.size());
    picture.fill(Qt::black);
    histogram.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(QColor(Qt::black), picture.toImage().pixelColor(150, 40));
    EXPECT_EQ(innerBefore, histogram.GetInnerWidget()->geometry());
    EXPECT_TRUE(mFactory.Requests().isEmpty());
    // Readings before the set-up are dropped by it.
    histogram.NewMeterValueLog(-6400, 0);
    histogram.SetupHistory(-6400, 0, 500);
    EXPECT_EQ(0, Samples(histogram).Size());
    EXPECT_TRUE(histogram.IsSetUp());
}

TEST_F(HistogramTest, TheActiveScaleHangsFromTheTopDownToTheCurve)
{
    std::unique_ptr<cHistogramWidget> histogram = MakeHistogram(-6400, 0, 4);
    cInnerHistogramWidget* inner = histogram->GetInnerWidget();
    // Steps of 57 px; the two newest samples at the right reach the bottom, left of the
    // oldest the curve comes back to the top edge.
    histogram->NewMeterValueLog(-6400, 0);
    histogram->NewMeterValueLog(-6400, 0);
    histogram->SetLinked(true);
    QImage image = inner->grab().toImage();
    EXPECT_EQ(kActive, image.pixelColor(220, 35));
    EXPECT_EQ(kActive, image.pixelColor(150, 20));
    EXPECT_EQ(kInactive, image.pixelColor(20, 30));
    EXPECT_EQ(kInactive, image.pixelColor(100, 38));

    histogram->SetLinked(false);
    image = inner->grab().toImage();
    EXPECT_EQ(kInactive, image.pixelColor(220, 35));
    EXPECT_EQ(kBackground, histogram->grab().toImage().pixelColor(0, 0));
}

TEST_F(HistogramTest, ReadingsFromTheDriverThreadArePushedOnTheGuiThread)
{
    std::unique_ptr<cHistogramWidget> histogram = MakeHistogram();
    cMeterDriverBase* meter = qobject_cast<cMeterDriverBase*>(histogram.get());
    ASSERT_NE(nullptr, meter);
    EXPECT_FALSE(meter->UsesLevelAndPeakParameter());
    std::thread driver([meter] {
        for (int i = 0; i < 100; ++i)
            meter->NewMeterValueLog(-3200, 0);
    });
    driver.join();
    EXPECT_EQ(0, Samples(*histogram).Size());
    ASSERT_TRUE(WaitFor([&] { return Samples(*histogram).Size() == 100; }));
    EXPECT_DOUBLE_EQ(19.5, Samples(*histogram).At(99));

    // The driver names its meter from its thread too; the name is set on the GUI thread.
    std::thread naming([meter] { meter->SetControlName("Pr Meter 01"); });
    naming.join();
    EXPECT_TRUE(histogram->objectName().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return histogram->objectName() == QStringLiteral("Pr Meter 01"); }));
}

TEST_F(HistogramTest, AnnouncesItsDeletionFirst)
{
    cHistogramWidget* histogram = new cHistogramWidget(nullptr);
    histogram->SetControlName("mGR Histogram");
    EXPECT_EQ(QStringLiteral("GR Histogram"), histogram->objectName());
    int announced = 0;
    bool innerAlive = false;
    QObject::connect(histogram, &cMeterWidgetBase::AboutToBeDeleted, [&] {
        // Only the first announcement comes from the whole object.
        if (announced++ == 0)
            innerAlive = histogram->GetInnerWidget() != nullptr && histogram->GetInnerWidget()->parent() == histogram;
    });
    delete histogram;
    EXPECT_GE(announced, 1);
    EXPECT_TRUE(innerAlive);
}

TEST_F(HistogramTest, TheDriverKeepsTheLastLevelsOnItsOwnThreadAndTellsChanges)
{
    cHistogramDriverQObject driver(nullptr, "Ch 1 GR History", 500);
    EXPECT_EQ(QStringLiteral("Ch 1 GR History"), driver.objectName());
    QSignalSpy updates(&driver, &cHistogramDriverQObject::CacheUpdated);
    QSignalSpy enables(&driver, &cHistogramDriverQObject::EnabledChanged);
    std::thread syscall([&driver] {
        for (int i = 1; i <= 501; ++i)
            driver.NewMeterValueLog(GAIN(-i), GAIN(-i));
        driver.SetActive(true);
        driver.SetActive(true);
    });
    syscall.join();
    EXPECT_EQ(0, driver.GetHistory().Size());
    ASSERT_TRUE(WaitFor([&] { return updates.count() == 501; }));
    EXPECT_EQ(500, driver.GetHistory().Size());
    EXPECT_EQ(-2, driver.GetHistory().At(0));
    EXPECT_EQ(1, enables.count());
    EXPECT_TRUE(driver.IsEnabled());

    const int newest = driver.GetHistory().Last();
    driver.ClearCache();
    EXPECT_EQ(newest, driver.GetHistory().Last());
    for (int k = 0; k < 500; ++k)
        ASSERT_EQ(-32767, driver.GetHistory().At(k));

    // A histogram fed from the driver shows its history.
    cHistogramWidget histogram(nullptr);
    histogram.resize(232, 43);
    histogram.SetupHistory(-6400, 0, 500);
    QObject::connect(&driver, &cHistogramDriverQObject::CacheUpdated, &histogram, &cHistogramWidget::CacheUpdated);
    histogram.LoadHistory(driver.GetHistory());
    EXPECT_EQ(500, histogram.GetInnerWidget()->GetSamples().Size());
    driver.NewMeterValueLog(0, 0);
    ASSERT_TRUE(WaitFor([&] { return histogram.GetInnerWidget()->GetSamples().At(499) == 0.0; }));
}
} // namespace
