#include "QtGUIComponents/Widgets/ComboBoxWidget.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/LEDWidget.h"
#include "support/CountingGraphicsFactory.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
QPixmap Filled(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

class ImageWidgetTest : public ::testing::Test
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
    cCountingGraphicsFactory mFactory;
};

TEST_F(ImageWidgetTest, ModesSizeAndPaintThePicture)
{
    cImageWidget image(nullptr);
    EXPECT_EQ(QSize(1, 1), image.sizeHint());
    EXPECT_EQ(2, image.GetScalingMode());

    // Mode 0 fixes the widget to the picture.
    image.SetPixmap(Filled(40, 20, Qt::blue), 0);
    EXPECT_EQ(QSize(40, 20), image.minimumSize());
    EXPECT_EQ(QSize(40, 20), image.minimumSizeHint());
    EXPECT_EQ(QSize(40, 20), image.sizeHint());
    EXPECT_EQ(QSizePolicy::Fixed, image.sizePolicy().horizontalPolicy());
    EXPECT_EQ(QSizePolicy::Fixed, image.sizePolicy().verticalPolicy());

    // A null picture keeps the old one and its mode.
    image.SetPixmap(QPixmap(), 1);
    EXPECT_EQ(0, image.GetScalingMode());
    EXPECT_EQ(QSize(40, 20), image.GetPixmap().size());

    // Mode 1 stretches into the whole widget; mode 2 draws once at the top left.
    struct sCase
    {
        int mMode;
        QColor mBottomRight;
    };
    for (const sCase& c : {sCase{1, Qt::red}, sCase{2, QColor(Qt::white)}})
    {
        cImageWidget widget(nullptr);
        widget.setAutoFillBackground(true);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, Qt::white);
        widget.setPalette(palette);
        widget.resize(80, 80);
        widget.SetImage(Filled(40, 20, Qt::red).toImage(), c.mMode);
        EXPECT_EQ(QSize(80, 80), widget.size());
        const QImage shown = widget.grab().toImage();
        EXPECT_EQ(QColor(Qt::red), shown.pixelColor(5, 5)) << c.mMode;
        EXPECT_EQ(c.mBottomRight, shown.pixelColor(75, 75)) << c.mMode;
    }
}

TEST_F(ImageWidgetTest, StyledIconFollowsTheSize)
{
    cImageWidget image(nullptr);
    image.resize(30, 30);
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    image.SetStyle(QStringLiteral("LOGO"), 1);
    EXPECT_EQ(1, image.GetScalingMode());
    EXPECT_EQ(QStringList{QStringLiteral("GetIconPixmap 30x30 LOGO")}, mFactory.Requests());

    image.resize(60, 30);
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetIconPixmap 60x30 LOGO")));
    EXPECT_EQ(0, image.GetScalingMode());
    EXPECT_EQ(QSize(60, 30), image.GetPixmap().size());
    EXPECT_EQ(QSize(60, 30), image.minimumSize());

    // A null icon leaves picture, mode and size as they were.
    mFactory.SetAnswerNull(true);
    image.setMinimumSize(1, 1);
    image.resize(90, 40);
    EXPECT_EQ(QSize(60, 30), image.GetPixmap().size());
    EXPECT_EQ(QSize(1, 1), image.minimumSize());
}

// The alpha of a pixel of the lamp's picture.
int Alpha(const cLEDWidget& led, bool on, int x, int y)
{
    return led.GetPixmap(on ? 1 : 0).toImage().pixelColor(x, y).alpha();
}

TEST(LEDWidgetTest, LampIsCentredInItsSquare)
{
    struct sCase
    {
        QSize mSize;
        QRect mLamp;
    };
    for (const sCase& c : {sCase{{18, 18}, {1, 1, 16, 16}}, sCase{{30, 18}, {7, 1, 16, 16}},
                           sCase{{17, 17}, {1, 1, 15, 15}}})
    {
        cLEDWidget led(nullptr);
        led.setGeometry(QRect(QPoint(0, 0), c.mSize));
        led.SetColour(QColor(0, 255, 0));
        ASSERT_EQ(c.mSize, led.GetPixmap(1).size());
        const int x0 = c.mLamp.x();
        const int y0 = c.mLamp.y();
        const int d = c.mLamp.width();
        const int cx = x0 + d / 2;
        const int cy = y0 + d / 2;
        // The outline pen straddles the lamp's rectangle: the pixel beside it is touched, the
        // next one not.
        EXPECT_GT(Alpha(led, true, x0 - 1, cy), 0) << c.mSize.width();
        if (x0 >= 2)
        {
            EXPECT_EQ(0, Alpha(led, true, x0 - 2, cy)) << c.mSize.width();
        }
        EXPECT_GT(Alpha(led, true, x0 + d, cy), 0) << c.mSize.width();
        if (x0 + d + 1 < c.mSize.width())
        {
            EXPECT_EQ(0, Alpha(led, true, x0 + d + 1, cy)) << c.mSize.width();
        }
        if (y0 >= 2)
        {
            EXPECT_EQ(0, Alpha(led, true, cx, y0 - 2));
        }
        EXPECT_GT(Alpha(led, true, cx, y0 - 1), 0) << c.mSize.width();
        EXPECT_GT(Alpha(led, true, cx, y0 + d), 0) << c.mSize.width();
        // At the centre the lit lamp is opaque, the dark one translucent; corners are clear.
        EXPECT_EQ(255, Alpha(led, true, cx, cy));
        EXPECT_GT(Alpha(led, false, cx, cy), 0);
        EXPECT_LT(Alpha(led, false, cx, cy), 255);
        EXPECT_EQ(0, Alpha(led, true, 0, 0));
        EXPECT_EQ(0, Alpha(led, false, 0, 0));
    }
}

TEST(LEDWidgetTest, PicturesAreRenderedOnlyWhenAskedFor)
{
    cLEDWidget led(nullptr);
    led.setGeometry(0, 0, 18, 18);
    led.SetColour(Qt::red);
    // A resize alone only stretches the old pictures; a new colour renders at the new size.
    led.setGeometry(0, 0, 24, 24);
    EXPECT_EQ(QSize(18, 18), led.GetPixmap(0).size());
    led.SetColour(Qt::red);
    EXPECT_EQ(QSize(24, 24), led.GetPixmap(0).size());
    EXPECT_EQ(QSize(24, 24), led.GetPixmap(1).size());
}

TEST(LEDWidgetTest, StateInvertAndMask)
{
    cLEDWidget led(nullptr);
    QSignalSpy changed(&led, &cLEDWidget::StateChanged);
    bool seenInSlot = true;
    QObject::connect(&led, &cLEDWidget::StateChanged, [&] { seenInSlot = led.GetState(); });
    led.SetLED(true);
    led.SetLED(true);
    EXPECT_EQ(1, changed.count());
    // The listener still read the old state.
    EXPECT_FALSE(seenInSlot);
    EXPECT_TRUE(led.property("State").toBool());

    led.SetLED(false);
    led.SetInvert(true);
    led.SetLED(false);
    EXPECT_TRUE(led.GetState());

    struct sCase
    {
        UBYTE mMask;
        UBYTE mValue;
        bool mLit;
    };
    for (const sCase& c : {sCase{4, 5, true}, sCase{6, 5, false}, sCase{0, 1, true}, sCase{0, 0, false}})
    {
        cLEDWidget lamp(nullptr);
        lamp.SetMask(c.mMask);
        lamp.SetLED(c.mValue);
        EXPECT_EQ(c.mLit, lamp.GetState()) << int(c.mMask) << " " << int(c.mValue);
    }

    cLogCapture log;
    cLEDWidget lamp(nullptr);
    lamp.SetLED(UBYTE(2));
    EXPECT_TRUE(lamp.GetState());
    EXPECT_TRUE(log.Contains("Bad conversion to boolean for UBYTE with value 0x2"));
}

TEST(LEDWidgetTest, ImagePairIsCopiedAndFixesTheSize)
{
    cLEDWidget led(nullptr);
    QSignalSpy deleted(&led, &cLEDWidgetBase::AboutToBeDeleted);
    {
        // The caller's pair goes out of scope before the lamp renders again.
        std::unique_ptr<QImage[]> images(new QImage[2]);
        images[0] = QImage(12, 10, QImage::Format_ARGB32);
        images[0].fill(Qt::black);
        images[1] = QImage(12, 10, QImage::Format_ARGB32);
        images[1].fill(Qt::yellow);
        led.SetImage(images.get(), true);
    }
    EXPECT_EQ(QSize(12, 10), led.size());
    EXPECT_EQ(QSizePolicy::Fixed, led.sizePolicy().horizontalPolicy());
    led.SetColour(Qt::green);
    EXPECT_EQ(QColor(Qt::yellow), led.GetPixmap(1).toImage().pixelColor(6, 5));
    EXPECT_EQ(QColor(Qt::black), led.GetPixmap(0).toImage().pixelColor(6, 5));

    led.SetLED(true);
    EXPECT_EQ(QColor(Qt::yellow), led.grab().toImage().pixelColor(6, 5));
}

TEST(LEDWidgetTest, DriversHearOfTheDeletionTwice)
{
    auto led = std::make_unique<cLEDWidget>(nullptr);
    int heard = 0;
    QObject::connect(led.get(), &cLEDWidgetBase::AboutToBeDeleted, [&] { ++heard; });
    led.reset();
    EXPECT_EQ(2, heard);
}

TEST(ComboBoxWidgetTest, OpenListMeansTheUserHoldsTheControl)
{
    cComboBoxWidget combo(nullptr);
    combo.addItems({QStringLiteral("44.1 kHz"), QStringLiteral("48 kHz")});
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy control(&combo, &cComboBoxWidget::UserControl);
    combo.showPopup();
    combo.hidePopup();
    ASSERT_EQ(2, control.count());
    EXPECT_TRUE(control.at(0).at(0).toBool());
    EXPECT_FALSE(control.at(1).at(0).toBool());

    combo.ConnectedToExternalControl();
    EXPECT_TRUE(combo.IsConnectedToExternalControl());
    combo.DisconnectedFromExternalControl();
    EXPECT_FALSE(combo.IsConnectedToExternalControl());
}
} // namespace
