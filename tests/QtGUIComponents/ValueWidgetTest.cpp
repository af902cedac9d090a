#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "QtGUIComponents/Widgets/WidthValueWidget.h"
#include "support/CountingGraphicsFactory.h"
#include "support/RepaintCounter.h"
#include "support/WaitFor.h"

#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace
{
class cGainText : public cValueInterpreterQObject
{
public:
    cGainText() : cValueInterpreterQObject(nullptr) {}
    void UpdateText() override
    {
        emit ValueTextChanged(QStringLiteral("12.0"));
        emit UnitsTextChanged(QStringLiteral("dB"));
    }
};

// Records how the slider was asked to be drawn.
class cRecordingDrawingUtility : public cDrawingUtility
{
public:
    void DrawSliderPixmap(QPixmap&, int width, int height, float fraction, bool alternativeColour,
                          bool centred) override
    {
        mCalls++;
        mLast = QString("%1x%2 %3 %4 %5").arg(width).arg(height).arg(fraction).arg(alternativeColour).arg(centred);
    }
    QPainterPath GetSliderPath(int, int) override { return QPainterPath(); }
    int mCalls = 0;
    QString mLast;
};

class ValueWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cFontManager::Init(1.0f);
        mStyle = *cFontManager::Instance()->GetTextStyle(7);
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
        gDrawingUtility = &mDrawing;
    }
    void TearDown() override
    {
        gDrawingUtility = nullptr;
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = nullptr;
    }
    // A bar box: it needs no pictures.
    std::unique_ptr<cValueWidget> MakeBar(float position)
    {
        auto widget = std::make_unique<cValueWidget>(mStyle, QSize(100, 40), 0, cValueWidgetBase::TYPE_BAR, nullptr);
        widget->SetPosition(position);
        return widget;
    }
    sTextStyle mStyle;
    cCountingGraphicsFactory mFactory;
    cRecordingDrawingUtility mDrawing;
};

TEST_F(ValueWidgetTest, DraggingRightOrUpIncreasesTheValue)
{
    const struct
    {
        const char* mName;
        QPoint mMove;
        bool mCtrl;
        float mExpected;
    } cases[] = {{"right 135", {135, 0}, false, 0.7f},
                 {"up 135", {0, -135}, false, 0.7f},
                 {"right 100 down 100", {100, 100}, false, 0.2f},
                 {"ctrl right 270", {270, 0}, true, 0.325f}};
    for (const auto& c : cases)
    {
        auto widget = MakeBar(0.2f);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        // Pressing through the window makes the application see the modifier, as a user's Ctrl would.
        QTest::mousePress(widget->windowHandle(), Qt::LeftButton, c.mCtrl ? Qt::ControlModifier : Qt::NoModifier,
                          QPoint(50, 20));
        EXPECT_TRUE(widget->IsDragging()) << c.mName;
        widget->TouchUpdate(QPoint(50, 20) + c.mMove);
        widget->TouchEnd(QPoint(50, 20) + c.mMove);
        EXPECT_FLOAT_EQ(c.mExpected, widget->GetPosition()) << c.mName;
        EXPECT_FALSE(widget->IsDragging()) << c.mName;
        QTest::mouseRelease(widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    }
}

TEST_F(ValueWidgetTest, DragStopsAtTheEndWithOneChange)
{
    auto widget = MakeBar(0.95f);
    QSignalSpy changes(widget.get(), &cUserControl::PositionChanged);
    QSignalSpy pressed(widget.get(), &cValueWidgetBase::Pressed);
    QSignalSpy released(widget.get(), &cValueWidgetBase::Released);
    widget->TouchBegin(QPoint(10, 10));
    widget->TouchUpdate(QPoint(110, 10));
    widget->TouchUpdate(QPoint(150, 10));
    widget->TouchEnd(QPoint(150, 10));
    EXPECT_FLOAT_EQ(1.0f, widget->GetPosition());
    ASSERT_EQ(1, changes.count());
    EXPECT_FLOAT_EQ(1.0f, changes.at(0).at(0).toFloat());
    EXPECT_EQ(1, pressed.count());
    EXPECT_EQ(1, released.count());

    // Without drag, or when a press only toggles the link, moves change nothing.
    widget->SetDragEnabled(false);
    widget->TouchBegin(QPoint(10, 10));
    widget->TouchUpdate(QPoint(-200, 10));
    widget->TouchEnd(QPoint(-200, 10));
    EXPECT_FLOAT_EQ(1.0f, widget->GetPosition());

    cValueWidget linked(mStyle, QSize(100, 40), 1, cValueWidgetBase::TYPE_BAR, nullptr);
    linked.SetPressTogglesConnection(true);
    QSignalSpy toggles(&linked, &cUserControl::ToggleConnection);
    QSignalSpy linkedPressed(&linked, &cValueWidgetBase::Pressed);
    linked.TouchBegin(QPoint(10, 10));
    linked.TouchUpdate(QPoint(-200, 10));
    EXPECT_EQ(1, toggles.count());
    EXPECT_EQ(1, linkedPressed.count());
    EXPECT_FLOAT_EQ(1.0f, linked.GetPosition());
}

TEST_F(ValueWidgetTest, SliderBandAndStyleNames)
{
    cValueWidget box(mStyle, QSize(100, 40), 0, cValueWidgetBase::TYPE_SLIDER, nullptr);
    EXPECT_EQ(QStringLiteral("100x40 1 0 0"), mDrawing.mLast);
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetValueBackground 100x40 VALUE_ACTIVE_SLIDER_")));
    EXPECT_EQ(40 - 1 - 9, box.GetTextArea().bottom());
    box.setFixedSize(100, 50);
    EXPECT_EQ(50 - 1 - 11, box.GetTextArea().bottom());

    cWidthValueWidget width(0, nullptr);
    width.setFixedSize(80, 40);
    width.Setup(mStyle, cValueWidgetBase::TYPE_SLIDER);
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetValueBackground 80x40 VALUE_ACTIVE_SLIDER_WIDTH")));
    EXPECT_EQ(QStringLiteral("80x40 1 0 1"), mDrawing.mLast);
}

TEST_F(ValueWidgetTest, NamesAndText)
{
    cValueWidget box(mStyle, QSize(100, 40), 0, cValueWidgetBase::TYPE_PLAIN, nullptr);
    box.SetSquishName(QStringLiteral("mGainBox"));
    EXPECT_EQ(QStringLiteral("GainBox"), box.objectName());
    EXPECT_EQ(QStringLiteral("GainBoxValueTextDisplay"), box.GetTextDisplay()->objectName());
    EXPECT_EQ(QStringLiteral("GainBoxUnitsTextDisplay"), box.GetUnitsTextDisplay()->objectName());

    cGainText interpreter;
    box.ConnectValueInterpreter(&interpreter);
    EXPECT_EQ(QStringLiteral("12.0 dB"), box.property("Text").toString());

    // Disabled texts keep their fonts but turn invisible; enabling restores them.
    box.setEnabled(false);
    ASSERT_NE(nullptr, box.GetTextDisplay()->GetTextStyle().mColour);
    EXPECT_EQ(0, box.GetTextDisplay()->GetTextStyle().mColour->alpha());
    EXPECT_EQ(mStyle.mFont, box.GetTextDisplay()->GetTextStyle().mFont);
    box.setEnabled(true);
    EXPECT_EQ(mStyle.mColour, box.GetUnitsTextDisplay()->GetTextStyle().mColour);
}

TEST_F(ValueWidgetTest, BarLook)
{
    ASSERT_TRUE(gPaintingEnabled.load());
    auto widget = MakeBar(0.5f);
    QImage image = widget->grab().toImage();
    EXPECT_EQ(QColor(0, 174, 239), image.pixelColor(0, 20));
    EXPECT_EQ(QColor(189, 189, 189), image.pixelColor(20, 20));
    EXPECT_EQ(QColor(0, 0, 0), image.pixelColor(70, 20));
    // The connected look needs the settings' say-so; the texts then take their active colour.
    cUISettings settings;
    gUISettings = &settings;
    widget->ConnectActiveDisplay();
    widget->DisplayAsConnectedToExternalControl();
    gUISettings = nullptr;
    image = widget->grab().toImage();
    EXPECT_EQ(QColor(247, 173, 52), image.pixelColor(20, 20));
    EXPECT_TRUE(widget->GetTextDisplay()->IsActive());
}

TEST_F(ValueWidgetTest, DriverValueFromAnotherThreadRedrawsOnTheGuiThread)
{
    cValueWidget box(mStyle, QSize(100, 40), 0, cValueWidgetBase::TYPE_SLIDER, nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const int before = mDrawing.mCalls;
    cRepaintCounter counter(&box);
    std::thread driver([&box] { box.SetPositionNoSignal(0.25f); });
    driver.join();
    // The slider is redrawn only once the GUI thread runs the queued request.
    EXPECT_EQ(before, mDrawing.mCalls);
    ASSERT_TRUE(WaitFor([&] { return mDrawing.mCalls > before && counter.mPaints.load() > 0; }));
    EXPECT_FALSE(counter.mOffThread.load());
    EXPECT_TRUE(mDrawing.mLast.contains(QStringLiteral(" 0.25 ")));
}
} // namespace
