#include "KQXQtGUIComponents/ProjectDrawingUtility.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "support/LogCapture.h"
#include "support/RepaintCounter.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// A shown window whose first paints are over, so that every later paint is one we asked for.
class ThreadSafeUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetThreadSafeWidgetUpdateEnabled(true);
        mWidget = std::make_unique<QWidget>();
        mWidget->resize(60, 40);
        mCounter = std::make_unique<cRepaintCounter>(mWidget.get());
        mWidget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWidget.get()));
        ASSERT_TRUE(WaitFor([&] { return mCounter->mPaints > 0; }));
        Settle();
    }
    void TearDown() override
    {
        mCounter.reset();
        mWidget.reset();
        SetThreadSafeWidgetUpdateEnabled(true);
    }

    // Delivers whatever is queued and the paints it leads to, then zeroes the counts.
    void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
        {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        mCounter->mPaints = 0;
        mCounter->mQueuedCalls = 0;
    }
    static void FromOtherThread(QWidget* widget)
    {
        std::thread caller([widget] { cDrawingUtility::ThreadSafeUpdate(widget); });
        caller.join();
    }
    // True when nothing more arrives within a short while.
    bool StaysAt(int paints, int queuedCalls)
    {
        return !WaitFor([&] { return mCounter->mPaints != paints || mCounter->mQueuedCalls != queuedCalls; }, 150);
    }

    std::unique_ptr<QWidget> mWidget;
    std::unique_ptr<cRepaintCounter> mCounter;
};

TEST_F(ThreadSafeUpdateTest, VisibleWidgetAskedFromAnotherThreadRepaintsOnceOnItsOwnThread)
{
    FromOtherThread(mWidget.get());
    ASSERT_TRUE(WaitFor([&] { return mCounter->mPaints == 1; }));
    EXPECT_TRUE(StaysAt(1, 1));
    EXPECT_FALSE(mCounter->mOffThread);

    // On the widget's own thread the repaint is asked for at once, with nothing queued.
    Settle();
    cDrawingUtility::ThreadSafeUpdate(mWidget.get());
    ASSERT_TRUE(WaitFor([&] { return mCounter->mPaints == 1; }));
    EXPECT_TRUE(StaysAt(1, 0));
}

TEST_F(ThreadSafeUpdateTest, NullWidgetSwitchOffAndHiddenWidgetRepaintNothing)
{
    cDrawingUtility::ThreadSafeUpdate(nullptr);
    FromOtherThread(nullptr);

    SetThreadSafeWidgetUpdateEnabled(false);
    EXPECT_FALSE(gPaintingEnabled.load());
    FromOtherThread(mWidget.get());
    cDrawingUtility::ThreadSafeUpdate(mWidget.get());
    // The switch is tested before anything is queued.
    EXPECT_TRUE(StaysAt(0, 0));
    SetThreadSafeWidgetUpdateEnabled(true);

    mWidget->hide();
    Settle();
    // From another thread the widget is not looked at: its own thread drops the request.
    FromOtherThread(mWidget.get());
    ASSERT_TRUE(WaitFor([&] { return mCounter->mQueuedCalls == 1; }));
    EXPECT_TRUE(StaysAt(0, 1));

    mWidget->show();
    mWidget->setUpdatesEnabled(false);
    Settle();
    FromOtherThread(mWidget.get());
    ASSERT_TRUE(WaitFor([&] { return mCounter->mQueuedCalls == 1; }));
    EXPECT_TRUE(StaysAt(0, 1));
}

TEST_F(ThreadSafeUpdateTest, WidgetDeletedBeforeTheRequestArrives)
{
    QWidget* child = new QWidget(mWidget.get());
    child->setGeometry(0, 0, 10, 10);
    child->show();
    FromOtherThread(child);
    delete child;
    Settle();
    SUCCEED();
}

TEST(DrawingUtilityTest, InstanceIsTheInstalledUtility)
{
    {
        cLogCapture log;
        EXPECT_EQ(nullptr, cDrawingUtility::Instance());
        EXPECT_TRUE(log.Contains("gDrawingUtility is NULL"));
    }
    cProjectDrawingUtility utility;
    gDrawingUtility = &utility;
    cLogCapture log;
    EXPECT_EQ(&utility, cDrawingUtility::Instance());
    EXPECT_TRUE(log.Reports().empty());
    // The base slider hook draws nothing.
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::blue);
    utility.cDrawingUtility::DrawSliderPixmap(pixmap, 8, 8, 0.5f, false, false);
    EXPECT_EQ(QColor(Qt::blue).rgba(), pixmap.toImage().pixel(4, 4));
    gDrawingUtility = nullptr;
}

TEST(DrawingUtilityTest, AdjustColourHSVWrapsHueAndClampsTheRest)
{
    struct sCase
    {
        QColor mColour;
        int mHue, mSaturation, mValue;
        int mExpectedHue, mExpectedSaturation, mExpectedValue;
    };
    const sCase cases[] = {
        {QColor::fromHsv(350, 100, 100), 20, 0, 0, 10, 100, 100},
        {QColor::fromHsv(0, 100, 100), -725, 0, 0, 355, 100, 100},
        {QColor::fromHsv(10, 250, 100), 0, 20, 0, 10, 255, 100},
        {QColor::fromHsv(10, 100, 5), 0, 0, -20, 10, 100, 0},
        // Grey has hue -1.
        {QColor(128, 128, 128), 0, 0, 0, 359, 0, 128},
    };
    for (const sCase& c : cases)
    {
        const QColor result = cDrawingUtility::AdjustColourHSV(c.mColour, c.mHue, c.mSaturation, c.mValue, 0);
        EXPECT_EQ(c.mExpectedHue, result.hsvHue()) << c.mHue;
        EXPECT_EQ(c.mExpectedSaturation, result.hsvSaturation()) << c.mHue;
        EXPECT_EQ(c.mExpectedValue, result.value()) << c.mHue;
    }
    EXPECT_EQ(255, cDrawingUtility::AdjustColourHSV(QColor(1, 2, 3, 250), 0, 0, 0, 20).alpha());
}

TEST(DrawingUtilityTest, RectangleArithmetic)
{
    QRect rect(0, 0, 5, 5);
    cDrawingUtility::CentreRect(rect, QRect(10, 10, 10, 10));
    EXPECT_EQ(QRect(12, 12, 5, 5), rect);
    QRectF rectF(0, 0, 5, 5);
    cDrawingUtility::CentreRect(rectF, QRectF(10, 10, 10, 10));
    EXPECT_EQ(QRectF(12.5, 12.5, 5, 5), rectF);

    EXPECT_EQ(QRect(12, 12, 6, 6), cDrawingUtility::ShrunkRect(QRect(10, 10, 10, 10), 2));
    EXPECT_EQ(QRectF(10.5, 10.5, 9, 9), cDrawingUtility::ShrunkRect(QRectF(10, 10, 10, 10), 0.5));
    QRect shrunk(10, 10, 10, 10);
    cDrawingUtility::ShrinkRect(shrunk, 2);
    EXPECT_EQ(QRect(12, 12, 6, 6), shrunk);
}

TEST(DrawingUtilityTest, SetImageAlphaKeepsTransparentPixelsAndColours)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x00123456);
    image.setPixel(1, 0, 0xFF102030);
    cDrawingUtility::SetImageAlpha(image, 0x80);
    EXPECT_EQ(0x00123456u, image.pixel(0, 0));
    EXPECT_EQ(0x80102030u, image.pixel(1, 0));
}

// Quarter ellipses round the four corners, joined by straight edges, make one closed
// outline: each arc starts where the path stands, so no joining line is added.
TEST(DrawingUtilityTest, QuarterEllipsesCloseARoundedOutline)
{
    const int r = 5;
    const qreal W = 40, H = 30;
    struct sStep
    {
        eEllipseSector mSector;
        QPointF mArcEnd;
        QPointF mLineTo;
    };
    const sStep clockwise[] = {
        {ELLIPSE_SECTOR_TOP_LEFT, {r, 0}, {W - r, 0}},
        {ELLIPSE_SECTOR_TOP_RIGHT, {W, r}, {W, H - r}},
        {ELLIPSE_SECTOR_BOTTOM_RIGHT, {W - r, H}, {r, H}},
        {ELLIPSE_SECTOR_BOTTOM_LEFT, {0, H - r}, {0, r}},
    };
    const sStep antiClockwise[] = {
        {ELLIPSE_SECTOR_TOP_LEFT, {0, r}, {0, H - r}},
        {ELLIPSE_SECTOR_BOTTOM_LEFT, {r, H}, {W - r, H}},
        {ELLIPSE_SECTOR_BOTTOM_RIGHT, {W, H - r}, {W, r}},
        {ELLIPSE_SECTOR_TOP_RIGHT, {W - r, 0}, {r, 0}},
    };
    for (bool isClockwise : {true, false})
    {
        const sStep* steps = isClockwise ? clockwise : antiClockwise;
        const QPointF start = isClockwise ? QPointF(0, r) : QPointF(r, 0);
        QPainterPath path(start);
        for (int i = 0; i < 4; ++i)
        {
            if (isClockwise)
                cDrawingUtility::DrawClockwiseQuarterEllipse(path, steps[i].mSector, r);
            else
                cDrawingUtility::DrawAntiClockwiseQuarterEllipse(path, steps[i].mSector, r);
            EXPECT_NEAR(steps[i].mArcEnd.x(), path.currentPosition().x(), 1e-6) << isClockwise << i;
            EXPECT_NEAR(steps[i].mArcEnd.y(), path.currentPosition().y(), 1e-6) << isClockwise << i;
            path.lineTo(steps[i].mLineTo);
        }
        int lines = 0;
        for (int i = 0; i < path.elementCount(); ++i)
            lines += path.elementAt(i).type == QPainterPath::LineToElement ? 1 : 0;
        EXPECT_EQ(4, lines) << isClockwise;
        EXPECT_EQ(start, path.currentPosition());
        EXPECT_EQ(QRectF(0, 0, W, H), path.boundingRect());
    }

    cLogCapture log;
    QPainterPath path(QPointF(3, 3));
    cDrawingUtility::DrawClockwiseQuarterEllipse(path, static_cast<eEllipseSector>(4), r);
    EXPECT_TRUE(log.Contains("Unhandled enum value"));
}

TEST(DrawingUtilityTest, RoundedRectCornersTakeTheirRadius)
{
    const QRectF rect(0, 0, 100, 100);
    QPainterPath plain;
    cDrawingUtility::AddRoundedRect(plain, rect, 10, 30, false, false, false, false);
    QPainterPath alternate;
    cDrawingUtility::AddRoundedRect(alternate, rect, 10, 30, true, true, true, true);
    // (5, 5) lies inside a corner of radius 10 but outside one of radius 30.
    for (const QPointF corner : {QPointF(5, 5), QPointF(95, 5), QPointF(95, 95), QPointF(5, 95)})
    {
        EXPECT_TRUE(plain.contains(corner));
        EXPECT_FALSE(alternate.contains(corner));
    }
    EXPECT_FALSE(plain.contains(QPointF(1, 1)));

    QPainterPath selective;
    cDrawingUtility::AddSelectivelyRoundedRect(selective, rect, 10, 30, false, true, true, true, false, false, false,
                                               false);
    EXPECT_TRUE(selective.contains(QPointF(1, 1)));
    EXPECT_FALSE(selective.contains(QPointF(99, 1)));
}

TEST(DrawingUtilityTest, GlowFadesOutsideAndLeavesTheInsideClear)
{
    const QPixmap glow = cDrawingUtility::CreateGlowPixmap(Qt::red, QRectF(20, 20, 60, 40), QRect(0, 0, 100, 80), 10);
    ASSERT_EQ(QSize(100, 80), glow.size());
    const QImage image = glow.toImage();
    // Inner rectangle (30, 30) to (70, 50).
    for (const QPoint inside : {QPoint(50, 40), QPoint(31, 31), QPoint(69, 49)})
        EXPECT_EQ(0, qAlpha(image.pixel(inside))) << inside.x() << "," << inside.y();
    // Full colour near the rectangle, fading towards the bounds, on every side.
    for (const QPoint nearEdge : {QPoint(25, 40), QPoint(75, 40), QPoint(50, 25), QPoint(50, 55)})
        EXPECT_GT(qAlpha(image.pixel(nearEdge)), 200) << nearEdge.x() << "," << nearEdge.y();
    EXPECT_LT(qAlpha(image.pixel(2, 40)), qAlpha(image.pixel(25, 40)));
    EXPECT_LT(qAlpha(image.pixel(50, 2)), qAlpha(image.pixel(50, 25)));
    EXPECT_EQ(255, qRed(image.pixel(25, 40)));

    EXPECT_TRUE(cDrawingUtility::CreateGlowPixmap(Qt::red, QRectF(0, 0, 1, 1), QRect(), 1).isNull());
}

TEST(DrawingUtilityTest, ShadedGradientDarkensTowardsTheEnd)
{
    QLinearGradient gradient;
    cDrawingUtility::SetupShadedLinearGradient(gradient, QRect(0, 0, 10, 20), QColor(200, 100, 50), Qt::Vertical);
    EXPECT_EQ(QPointF(5, 0), gradient.start());
    EXPECT_EQ(QPointF(5, 20), gradient.finalStop());
    ASSERT_EQ(3, gradient.stops().size());
    EXPECT_EQ(QColor(200, 100, 50), gradient.stops()[0].second);
    EXPECT_EQ(QColor(200, 100, 50).darker(350), gradient.stops()[2].second);
    cDrawingUtility::SetupShadedLinearGradient(gradient, QRect(0, 0, 10, 20), QColor(200, 100, 50), Qt::Horizontal);
    EXPECT_EQ(QPointF(0, 10), gradient.start());
    EXPECT_EQ(QPointF(10, 10), gradient.finalStop());
}
} // namespace
