#include "GalleryPage.h"
#include "QtGUIComponents/Widgets/RotaryImages.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
QImage Filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Dial grey, connected dial blue, disabled overlay half-transparent red; a 40 x 40 pointer
// with an opaque white bar from the centre straight down (its rest direction).
sRotaryImages MakeImages()
{
    QImage pointer = Filled(QSize(40, 40), QColor(0, 0, 0, 0));
    {
        QPainter painter(&pointer);
        painter.fillRect(QRect(18, 20, 4, 18), Qt::white);
    }
    return sRotaryImages(Filled(QSize(40, 40), QColor(120, 120, 120)), Filled(QSize(40, 40), QColor(20, 40, 200)),
                         Filled(QSize(40, 40), QColor(200, 0, 0, 128)), pointer, 135, 0, 0, 0, 2);
}

void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Drag(QWidget& widget, QPoint from, QPoint to)
{
    Mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

class RotaryWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        gUISettings = new cUISettings();
    }
    void TearDown() override
    {
        delete gUISettings;
        gUISettings = nullptr;
    }
};

TEST_F(RotaryWidgetTest, PositionFallsOnTheStepGrid)
{
    struct sCase
    {
        float mPosition;
        int mAngle;
    };
    // 135 steps of 2 degrees: no exact centre step.
    const sCase cases[] = {{0.0f, 45}, {1.0f, 315}, {0.5f, 179}, {-3.0f, 45}, {7.0f, 315}, {0.999f, 313}};
    cRotaryWidget rotary(0, nullptr);
    for (const sCase& c : cases)
    {
        rotary.SetPositionNoSignal(c.mPosition);
        EXPECT_EQ(c.mAngle, rotary.GetAngle()) << c.mPosition;
        EXPECT_EQ(qBound(0.0f, c.mPosition, 1.0f), rotary.GetPosition());
    }
}

TEST_F(RotaryWidgetTest, DragTurnsRightAndUpClockwise)
{
    struct sCase
    {
        QPoint mTo;
        bool mControl;
        float mChange;
    };
    const sCase cases[] = {
        {{47, 20}, false, 0.1f},   // 27 right
        {{20, -7}, false, 0.1f},   // 27 up
        {{47, 47}, false, 0.0f},   // 27 right and 27 down
        {{-7, 20}, false, -0.1f},  // 27 left
        {{47, 20}, true, 0.0125f}, // 27 right, Control held
    };
    for (const sCase& c : cases)
    {
        cRotaryWidget rotary(0, nullptr);
        rotary.resize(40, 40);
        rotary.show();
        rotary.SetPositionNoSignal(0.5f);
        QSignalSpy changes(&rotary, &cUserControl::PositionChanged);
        if (c.mControl)
            QTest::keyPress(rotary.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        Drag(rotary, QPoint(20, 20), c.mTo);
        if (c.mControl)
            QTest::keyRelease(rotary.windowHandle(), Qt::Key_Control, Qt::NoModifier);
        EXPECT_NEAR(0.5f + c.mChange, rotary.GetPosition(), 1e-5) << c.mTo.x() << "," << c.mTo.y();
        EXPECT_EQ(c.mChange != 0.0f ? 1 : 0, changes.count());
        EXPECT_FALSE(rotary.IsDragging());
    }
}

TEST_F(RotaryWidgetTest, DraggingPastTheEndsStopsAndFallsSilent)
{
    cRotaryWidget rotary(0, nullptr);
    rotary.resize(40, 40);
    rotary.SetPositionNoSignal(0.9f);
    QSignalSpy changes(&rotary, &cUserControl::PositionChanged);
    QSignalSpy dragging(&rotary, &cUserControl::DraggingChanged);
    Mouse(rotary, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(rotary.IsDragging());
    for (int x : {100, 200, 300})
        Mouse(rotary, QEvent::MouseMove, QPoint(x, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(1.0f, rotary.GetPosition());
    EXPECT_EQ(1, changes.count());
    for (int x : {0, -500, -1000})
        Mouse(rotary, QEvent::MouseMove, QPoint(x, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(0.0f, rotary.GetPosition());
    EXPECT_EQ(2, changes.count());
    Mouse(rotary, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(2, dragging.count());
    // Other buttons are not the knob's.
    Mouse(rotary, QEvent::MouseButtonPress, QPoint(0, 0), Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(rotary.IsDragging());
}

TEST_F(RotaryWidgetTest, PressThatTogglesTheConnectionDoesNotDrag)
{
    cRotaryWidget rotary(1, nullptr);
    rotary.resize(40, 40);
    rotary.SetPressTogglesConnection(true);
    QSignalSpy toggles(&rotary, &cUserControl::ToggleConnection);
    Drag(rotary, QPoint(20, 20), QPoint(60, 20));
    EXPECT_EQ(0.0f, rotary.GetPosition());
    EXPECT_EQ(1, toggles.count());
}

TEST_F(RotaryWidgetTest, StandardSizesAreFixedWhateverTheScale)
{
    cLogCapture log;
    SetScreenScalingFactor(2.0);
    cRotaryWidget rotary(0, nullptr);
    rotary.SetStandardSize(cRotaryWidget::ROTARY_SIZE_SMALL);
    EXPECT_EQ(QSize(35, 35), rotary.size());
    EXPECT_EQ(QSize(35, 35), rotary.minimumSize());
    EXPECT_EQ(QSize(35, 35), rotary.maximumSize());
    rotary.SetStandardSize(cRotaryWidget::eStandardRotarySizes(4));
    EXPECT_TRUE(log.Contains("SetStandardSize unhandled Size: 4"));
    EXPECT_EQ(QSize(35, 35), rotary.size());
    rotary.SetStandardSize(cRotaryWidget::ROTARY_SIZE_LARGE);
    EXPECT_EQ(QSize(80, 80), rotary.size());
    EXPECT_EQ(QSize(15, 15), rotary.sizeHint());
}

TEST_F(RotaryWidgetTest, DialGeometryMarkerAndArc)
{
    cRotaryWidget rotary(0, nullptr);
    rotary.resize(80, 100);
    rotary.show();
    EXPECT_EQ(32.0f, rotary.GetRadius());
    EXPECT_EQ(8.0f, rotary.GetXMargin());
    EXPECT_EQ(18.0f, rotary.GetYMargin());

    rotary.SetMarkerPosition(0.8f);
    EXPECT_EQ(351, rotary.GetMarkerAngle());
    // From the rim out to the widget's edge, just above 3 o'clock.
    const QLineF line = rotary.GetMarkerLine();
    EXPECT_NEAR(40 + 32 * std::cos(qDegreesToRadians(351.0)), line.x1(), 1e-6);
    EXPECT_NEAR(40 + 40 * std::cos(qDegreesToRadians(351.0)), line.x2(), 1e-6);
    EXPECT_LT(line.y2(), 50.0);

    rotary.SetArcMode(2);
    EXPECT_EQ(135, rotary.GetArcOffset());
    sRotaryImages images(MakeImages());
    rotary.SetRotaryImageData(images, true);
    // The offset stays at what it was when the mode was set.
    EXPECT_EQ(135, rotary.GetArcOffset());
    EXPECT_EQ(QSize(40, 40), rotary.size());
}

TEST_F(RotaryWidgetTest, ImageLookShowsPointerOverTheDialAndTheOverlayWhenDisabled)
{
    sRotaryImages images(MakeImages());
    cRotaryWidget rotary(0, nullptr);
    rotary.SetRotaryImageData(images, true);
    rotary.SetPositionNoSignal(0.0f);
    EXPECT_EQ(0, rotary.GetAngle());
    QImage look = Grab(rotary);
    // The pointer hangs from the centre at angle 0.
    EXPECT_EQ(QColor(255, 255, 255), look.pixelColor(20, 30));
    EXPECT_EQ(QColor(120, 120, 120), look.pixelColor(20, 10));

    rotary.SetPositionNoSignal(0.5f);
    EXPECT_EQ(134, rotary.GetAngle());
    look = Grab(rotary);
    EXPECT_EQ(QColor(120, 120, 120), look.pixelColor(20, 30));

    rotary.setEnabled(false);
    look = Grab(rotary);
    // Image 0 under overlay 2, no pointer anywhere.
    const QColor overlaid = look.pixelColor(20, 10);
    EXPECT_GT(overlaid.red(), 150);
    EXPECT_LT(overlaid.green(), 100);
    EXPECT_EQ(overlaid, look.pixelColor(20, 30));
    EXPECT_EQ(overlaid, look.pixelColor(29, 14));
}

TEST_F(RotaryWidgetTest, DrawnLookDisabledKeepsThePointerButNotTheHighlight)
{
    cRotaryWidget rotary(0, nullptr);
    rotary.resize(60, 60);
    rotary.SetPositionNoSignal(0.5f);
    const QImage enabled = Grab(rotary);
    rotary.setEnabled(false);
    const QImage disabled = Grab(rotary);
    EXPECT_NE(enabled, disabled);
    // The pointer points up at 0.5: white above the centre in both.
    EXPECT_GT(disabled.pixelColor(30, 16).lightness(), 200);
    EXPECT_GT(enabled.pixelColor(30, 16).lightness(), 200);
}

TEST_F(RotaryWidgetTest, PositionFromAnotherThreadIsPaintedOnTheGuiThread)
{
    cRotaryWidget rotary(0, nullptr);
    rotary.resize(60, 60);
    rotary.show();
    QSignalSpy changes(&rotary, &cUserControl::PositionChanged);
    std::thread driver([&rotary] { rotary.SetPositionNoSignal(1.0f); });
    driver.join();
    EXPECT_EQ(315, rotary.GetAngle());
    EXPECT_EQ(0, changes.count());
    QApplication::processEvents();
}

TEST_F(RotaryWidgetTest, MaskedRotaryRestoresTheDialUnderTheOldPointer)
{
    sRotaryImages images(MakeImages());
    cRotaryWidgetWithMask rotary(0, nullptr);
    // Shown, so that grabbing it sends no resize (which rebuilds the images).
    rotary.resize(40, 40);
    rotary.show();
    // Before an image set it paints like the plain rotary.
    EXPECT_FALSE(Grab(rotary).isNull());

    rotary.SetRotaryImageData(images, true);
    rotary.SetPositionNoSignal(0.0f);
    QImage look = Grab(rotary);
    EXPECT_EQ(QColor(255, 255, 255), look.pixelColor(20, 30));
    // 90 steps: 180 degrees, pointing up.
    rotary.SetPositionNoSignal(90.0f / 135.0f + 1e-4f);
    ASSERT_EQ(180, rotary.GetAngle());
    look = Grab(rotary);
    // Where the pointer was the dial is whole again; where it is now the dial is cut out and
    // only the pointer shows.
    EXPECT_EQ(QColor(120, 120, 120), look.pixelColor(20, 30));
    EXPECT_EQ(QColor(255, 255, 255), look.pixelColor(20, 10));

    // A pointer from outside replaces the set's: a bar to the left.
    QPixmap pointer(40, 40);
    pointer.fill(Qt::transparent);
    {
        QPainter painter(&pointer);
        painter.fillRect(QRect(2, 18, 18, 4), QColor(0, 255, 0));
    }
    rotary.SetPositionNoSignal(0.0f);
    rotary.SetPointerPixmap(pointer);
    look = Grab(rotary);
    EXPECT_EQ(QColor(0, 255, 0), look.pixelColor(10, 20));
    EXPECT_EQ(QColor(120, 120, 120), look.pixelColor(20, 30));
}

TEST_F(RotaryWidgetTest, ValueRotaryTellsOfNetworkPositionsWithoutPositionChanged)
{
    cRotaryValueWidget rotary(0, nullptr);
    rotary.resize(60, 60);
    QSignalSpy updated(&rotary, &cRotaryValueWidget::PositionUpdated);
    QSignalSpy changed(&rotary, &cUserControl::PositionChanged);
    rotary.UpdateToPosSlot(0.0f);
    EXPECT_EQ(0, updated.count());
    rotary.UpdateToPosSlot(0.25f);
    ASSERT_EQ(1, updated.count());
    EXPECT_EQ(0.25f, updated.at(0).at(0).toFloat());
    EXPECT_EQ(0, changed.count());
    // A drag tells both, PositionUpdated first.
    std::vector<QString> order;
    QObject::connect(&rotary, &cRotaryValueWidget::PositionUpdated, [&order] { order.push_back("updated"); });
    QObject::connect(&rotary, &cUserControl::PositionChanged, [&order] { order.push_back("changed"); });
    Drag(rotary, QPoint(30, 30), QPoint(57, 30));
    EXPECT_EQ((std::vector<QString>{"updated", "changed"}), order);
    // Without displays there is nothing to lay out.
    EXPECT_EQ(nullptr, rotary.GetTextDisplay());
}

TEST_F(RotaryWidgetTest, ValueRotaryLaysItsTextsOutInsideTheInset)
{
    static const QColor white(255, 255, 255);
    const sTextStyle style{nullptr, &white};
    cRotaryValueWidget rotary(style, 0, nullptr);
    rotary.resize(60, 60);
    cTextDisplay* value = rotary.GetTextDisplay();
    ASSERT_NE(nullptr, value);
    value->SetText(QStringLiteral("5"));
    rotary.GetUnitsTextDisplay()->SetText(QStringLiteral("dB"));
    // The pair is laid out in (10, 0)-(49, 59): flush left at 10, flush right at 49.
    rotary.SetTextLayout(cUIUtility::LEFT, 10);
    QApplication::processEvents();
    EXPECT_EQ(10, value->geometry().left());
    rotary.SetTextLayout(cUIUtility::RIGHT, 10);
    QApplication::processEvents();
    EXPECT_EQ(49, rotary.GetUnitsTextDisplay()->geometry().right());

    rotary.ConnectDisplayAsConnected();
    rotary.ConnectDisplayAsConnected();
    QSignalSpy active(&rotary, &cUserControl::DisplayAsConnected);
    rotary.ExternalControlSlaved(true);
    EXPECT_TRUE(rotary.IsConnectedToExternalControl());
    EXPECT_EQ(1, active.count());
    EXPECT_TRUE(value->IsActive());

    rotary.ForgetTextDisplays();
    EXPECT_EQ(nullptr, rotary.GetTextDisplay());
}

TEST_F(RotaryWidgetTest, GalleryShowsTheRingArcAndDisabledOverlayAsAUserSeesThem)
{
    std::unique_ptr<cGalleryPage> page(MakeRotaryGalleryPage());
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    const QImage image = page->grab().toImage();
    auto at = [&](const char* state, int x, int y) {
        QWidget* widget = page->StateWidget(QString::fromLatin1(state));
        EXPECT_NE(nullptr, widget) << state;
        return widget != nullptr ? image.pixelColor(widget->mapTo(page.get(), QPoint(x, y))) : QColor();
    };
    // 60 x 60: radius 24, margins 6. The connected ring runs 2 pixels inside the dial's rim.
    const QColor ring = at("Drawn connected", 8, 30);
    EXPECT_GT(ring.red(), 150);
    EXPECT_LT(ring.blue(), 60);
    EXPECT_GT(ring.red(), ring.green());
    // The arc from the start of travel passes the bottom left of the dial in the arc colour.
    const QColor arc = at("Arc from start", 13, 47);
    EXPECT_GT(arc.blue(), 150);
    EXPECT_LT(arc.red(), 100);
    // The disabled image look is paler than the enabled one and shows no pointer.
    EXPECT_GT(at("Images disabled", 30, 20).lightness(), at("Images 0.6", 30, 20).lightness());
    EXPECT_EQ(at("Images disabled", 30, 46), at("Images disabled", 30, 20));
}
} // namespace
