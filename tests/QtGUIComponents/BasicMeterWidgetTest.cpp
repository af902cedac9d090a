#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

namespace
{
QPixmap Filled(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

class BasicMeterWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qRegisterMetaType<QRect>();
        mMeter.show();
        ASSERT_TRUE(WaitFor([&] { return mMeter.isVisible(); }));
    }
    void TearDown() override { gMeterRepaintEnabled = true; }
    cBasicMeterWidget mMeter{nullptr};
};

TEST_F(BasicMeterWidgetTest, AsksForTheChangedBandOnly)
{
    struct sCase
    {
        int mAlignment;
        QSize mSize;
        int mFrom, mTo;
        QRect mBand;
    };
    const sCase cases[] = {
        {0, {10, 100}, 20, 50, QRect(QPoint(0, 50), QPoint(9, 80))},
        {1, {100, 10}, 50, 20, QRect(QPoint(20, 0), QPoint(50, 9))},
    };
    for (const sCase& c : cases)
    {
        mMeter.mAlignment = c.mAlignment;
        mMeter.resize(c.mSize);
        mMeter.SetLevelInPixels(c.mFrom);
        QSignalSpy requests(&mMeter, &cBasicMeterWidget::UpdateThisRect);
        mMeter.SetLevelInPixels(c.mTo);
        mMeter.SetLevelInPixels(c.mTo);
        ASSERT_EQ(1, requests.count());
        EXPECT_EQ(c.mBand, requests.at(0).at(0).toRect());
        EXPECT_EQ(c.mAlignment == 0 ? c.mSize.height() : c.mSize.width(), mMeter.GetMaxPixels());
    }
}

TEST_F(BasicMeterWidgetTest, NoRequestsWhileRepaintsAreOffOrHidden)
{
    mMeter.resize(10, 100);
    QSignalSpy requests(&mMeter, &cBasicMeterWidget::UpdateThisRect);
    gMeterRepaintEnabled = false;
    mMeter.SetLevelInPixels(30);
    EXPECT_EQ(30, mMeter.mLevelPixels.load());
    gMeterRepaintEnabled = true;
    mMeter.hide();
    mMeter.SetLevelAndPeakInPixels(40, 60);
    EXPECT_EQ(60, mMeter.mPeakPixels.load());
    mMeter.SetLevelAndPeakInPixels(40, 60);
    EXPECT_EQ(0, requests.count());
}

TEST_F(BasicMeterWidgetTest, ALevelFromTheSyscallThreadRepaintsOnTheGuiThread)
{
    mMeter.resize(10, 100);
    int rects = 0;
    QObject::connect(&mMeter, &cBasicMeterWidget::UpdateThisRect, &mMeter, [&rects](QRect) { ++rects; });
    std::thread syscall([this] { mMeter.SetLevelInPixels(70); });
    syscall.join();
    EXPECT_EQ(0, rects);
    EXPECT_TRUE(WaitFor([&] { return rects == 1; }));
}

TEST_F(BasicMeterWidgetTest, PaintsTheLitAndDarkPartsAndThePeakLine)
{
    mMeter.resize(10, 100);
    mMeter.mActivePixmap = Filled(QSize(10, 100), Qt::green);
    mMeter.mInactivePixmap = Filled(QSize(10, 100), Qt::darkGreen);
    mMeter.SetLevelAndPeakInPixels(20, 30);
    QImage image = mMeter.grab().toImage();
    // Unlinked: all dark whatever the level.
    EXPECT_EQ(QColor(Qt::darkGreen), image.pixelColor(5, 95));
    mMeter.mUnlinked = false;
    image = mMeter.grab().toImage();
    EXPECT_EQ(QColor(Qt::green), image.pixelColor(5, 95));
    EXPECT_EQ(QColor(Qt::green), image.pixelColor(5, 80));
    EXPECT_EQ(QColor(Qt::darkGreen), image.pixelColor(5, 79));
    EXPECT_EQ(QColor(Qt::green), image.pixelColor(5, 70));
    EXPECT_EQ(QColor(Qt::darkGreen), image.pixelColor(5, 69));
    EXPECT_EQ(QColor(Qt::darkGreen), image.pixelColor(5, 71));

    cLogCapture log;
    mMeter.mAlignment = 2;
    EXPECT_EQ(100, mMeter.GetMaxPixels());
    image = mMeter.grab().toImage();
    EXPECT_EQ(QColor(Qt::green), image.pixelColor(5, 95));
    EXPECT_EQ(QColor(Qt::darkGreen), image.pixelColor(5, 70));
    EXPECT_EQ(2, log.Count("Unhandled Alignment: 2"));
}
} // namespace
