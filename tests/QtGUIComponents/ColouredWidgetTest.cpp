#include "QtGUIComponents/Widgets/ColouredWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const QString kGreenStyle = QStringLiteral("background-color: rgb(50, 250, 50);");

TEST(ColouredWidgetTest, OnlyAnOpaqueSharpWidgetPaintsOpaquely)
{
    cColouredWidget widget(nullptr, QColor(10, 20, 30));
    EXPECT_FALSE(widget.property("Squishable").toBool());
    EXPECT_TRUE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(kGreenStyle, widget.styleSheet());
    widget.setProperty("Alpha", 170);
    EXPECT_EQ(170, widget.property("Alpha").toInt());
    EXPECT_FALSE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    widget.SetAlpha(255);
    EXPECT_TRUE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(QColor(10, 20, 30), widget.GetColour());

    // An alpha that changes nothing leaves the style alone.
    widget.setStyleSheet(QString());
    widget.SetAlpha(255);
    EXPECT_TRUE(widget.styleSheet().isEmpty());

    // Rounded corners let the ground show through; a translucent colour keeps it so.
    widget.SetCornerRadius(4, 0);
    EXPECT_FALSE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    widget.SetColour(QColor(10, 20, 30, 100));
    widget.SetCornerRadius(0, 0);
    EXPECT_FALSE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    widget.SetColour(QColor(10, 20, 30));
    EXPECT_TRUE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(ColouredWidgetTest, CornersTakeTheirRadius)
{
    // A black 40 x 40 widget on white: a corner of radius 6 or more leaves the pixel one in
    // from the corner white, one of radius 2 only the corner pixel itself, a square corner none.
    enum eCorner
    {
        SQUARE,
        SMALL,
        LARGE
    };
    struct sCase
    {
        int mMask;
        int mAlternate;
        int mRadius;
        eCorner mTopLeft, mTopRight, mBottomLeft, mBottomRight;
    };
    const sCase cases[] = {
        {15, 10, 0, LARGE, LARGE, LARGE, LARGE},
        {0, 10, 0, SQUARE, SQUARE, SQUARE, SQUARE},
        {7, 6, 2, LARGE, LARGE, LARGE, SMALL},
        {3, 10, 2, LARGE, LARGE, SMALL, SMALL},
    };
    for (const sCase& c : cases)
    {
        QWidget ground;
        ground.setAutoFillBackground(true);
        QPalette palette = ground.palette();
        palette.setColor(QPalette::Window, Qt::white);
        ground.setPalette(palette);
        ground.resize(60, 60);
        cColouredWidget* widget = new cColouredWidget(&ground, Qt::black);
        widget->setGeometry(10, 10, 40, 40);
        widget->SetAlternateRadiusCorners(c.mMask);
        widget->SetCornerRadius(c.mAlternate, c.mRadius);
        const QImage image = ground.grab().toImage();
        auto check = [&](eCorner corner, int x, int y, int inX, int inY, const char* name) {
            const bool cornerWhite = image.pixelColor(10 + x, 10 + y) == QColor(Qt::white);
            const bool innerWhite = image.pixelColor(10 + x + inX, 10 + y + inY) == QColor(Qt::white);
            EXPECT_EQ(corner != SQUARE, cornerWhite) << name << " mask " << c.mMask;
            EXPECT_EQ(corner == LARGE, innerWhite) << name << " mask " << c.mMask;
        };
        check(c.mTopLeft, 0, 0, 1, 1, "top-left");
        check(c.mTopRight, 39, 0, -1, 1, "top-right");
        check(c.mBottomLeft, 0, 39, 1, -1, "bottom-left");
        check(c.mBottomRight, 39, 39, -1, -1, "bottom-right");
        EXPECT_EQ(QColor(Qt::black), image.pixelColor(30, 30));
    }
}

class ColouredWidgetPressTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { sDevice = QTest::createTouchDevice(); }
    void SetUp() override
    {
        mWidget = std::make_unique<cColouredWidget>(nullptr, Qt::blue);
        mWidget->resize(100, 50);
        mWidget->SetPressable(true);
        mWidget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWidget.get()));
    }
    static QTouchDevice* sDevice;
    std::unique_ptr<cColouredWidget> mWidget;
};
QTouchDevice* ColouredWidgetPressTest::sDevice = nullptr;

TEST_F(ColouredWidgetPressTest, ReleaseNearTheWidgetCompletesTheTap)
{
    EXPECT_TRUE(mWidget->property("MousePressRedirect").toBool());
    EXPECT_TRUE(mWidget->property("MouseReleaseRedirect").toBool());
    struct sCase
    {
        int mReleaseX;
        bool mReleased;
    };
    // The release area reaches 20 pixels beyond the right edge (x 99).
    for (const sCase& c : {sCase{114, true}, sCase{119, true}, sCase{120, false}, sCase{124, false}})
    {
        for (bool touch : {false, true})
        {
            QSignalSpy pressed(mWidget.get(), &cColouredWidget::Pressed);
            QSignalSpy released(mWidget.get(), &cColouredWidget::Released);
            if (touch)
            {
                QTest::touchEvent(mWidget.get(), sDevice).press(0, QPoint(10, 20), mWidget.get());
                QTest::touchEvent(mWidget.get(), sDevice).move(0, QPoint(c.mReleaseX, 20), mWidget.get());
                QTest::touchEvent(mWidget.get(), sDevice).release(0, QPoint(c.mReleaseX, 20), mWidget.get());
            }
            else
            {
                QTest::mousePress(mWidget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
                QTest::mouseRelease(mWidget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(c.mReleaseX, 20));
            }
            ASSERT_EQ(1, pressed.count()) << c.mReleaseX << " touch " << touch;
            EXPECT_EQ(QPoint(10, 20), pressed.at(0).at(0).toPoint());
            ASSERT_EQ(c.mReleased ? 1 : 0, released.count()) << c.mReleaseX << " touch " << touch;
            if (c.mReleased)
            {
                EXPECT_EQ(QPoint(c.mReleaseX, 20), released.at(0).at(0).toPoint());
            }
        }
    }
}

TEST_F(ColouredWidgetPressTest, TapWhoseFingerLiftsBeforeAnotherIsReleased)
{
    QSignalSpy pressed(mWidget.get(), &cColouredWidget::Pressed);
    QSignalSpy released(mWidget.get(), &cColouredWidget::Released);
    QWidget* w = mWidget.get();
    QTest::touchEvent(w, sDevice).press(0, QPoint(10, 20), w).press(1, QPoint(60, 20), w);
    QTest::touchEvent(w, sDevice).release(0, QPoint(12, 20), w).stationary(1);
    EXPECT_EQ(0, released.count());
    QTest::touchEvent(w, sDevice).release(1, QPoint(60, 20), w);
    EXPECT_EQ(1, pressed.count());
    ASSERT_EQ(1, released.count());
    EXPECT_EQ(QPoint(12, 20), released.at(0).at(0).toPoint());
}

TEST_F(ColouredWidgetPressTest, RightButtonOrNotPressableGivesNothing)
{
    QSignalSpy pressed(mWidget.get(), &cColouredWidget::Pressed);
    QSignalSpy released(mWidget.get(), &cColouredWidget::Released);
    QTest::mouseClick(mWidget.get(), Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    mWidget->SetPressable(false);
    EXPECT_FALSE(mWidget->property("MousePressRedirect").toBool());
    EXPECT_FALSE(mWidget->property("MouseReleaseRedirect").toBool());
    QTest::mouseClick(mWidget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::touchEvent(mWidget.get(), sDevice).press(0, QPoint(10, 20), mWidget.get());
    QTest::touchEvent(mWidget.get(), sDevice).release(0, QPoint(10, 20), mWidget.get());
    EXPECT_EQ(0, pressed.count());
    EXPECT_EQ(0, released.count());
}
} // namespace
