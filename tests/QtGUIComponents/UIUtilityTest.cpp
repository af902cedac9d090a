#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "support/LogCapture.h"

#include <QLayout>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <climits>
#include <memory>

namespace
{
TEST(UIUtilityTest, MouseEventNearWidgetWithinTwentyPixels)
{
    QWidget widget;
    widget.resize(100, 50);
    struct sCase
    {
        QPointF mPosition;
        bool mNear;
    };
    const sCase cases[] = {{{-20, 10}, true},  {{-21, 10}, false}, {{119, 69}, true}, {{120, 10}, false},
                           {{50, -20}, true},  {{50, 70}, false},  {{50, 25}, true}, {{-20.4, 10}, true}};
    for (const sCase& c : cases)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, c.mPosition, c.mPosition, c.mPosition, Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        EXPECT_EQ(c.mNear, cUIUtility::IsMouseEventNearWidget(&widget, &event))
            << c.mPosition.x() << "," << c.mPosition.y();
    }
}

TEST(UIUtilityTest, InsideWithMarginIncludesTheEdges)
{
    const QRect rect(10, 10, 10, 10);
    EXPECT_TRUE(cUIUtility::IsInsideWithMargin(rect, QPoint(5, 5), 5));
    EXPECT_FALSE(cUIUtility::IsInsideWithMargin(rect, QPoint(4, 5), 5));
    EXPECT_TRUE(cUIUtility::IsInsideWithMargin(rect, QPoint(24, 24), 5));
    EXPECT_FALSE(cUIUtility::IsInsideWithMargin(rect, QPoint(25, 24), 5));
    EXPECT_TRUE(cUIUtility::IsInsideWithMargin(rect, QPoint(19, 19), 0));
    EXPECT_FALSE(cUIUtility::IsInsideWithMargin(rect, QPoint(20, 19), 0));
}

TEST(UIUtilityTest, BackgroundBrushIsTransparentInEveryGroup)
{
    QWidget widget;
    cUIUtility::SetBackgroundBrush(&widget);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        const QBrush brush = widget.palette().brush(group, QPalette::Window);
        EXPECT_EQ(QColor(0, 0, 0, 0), brush.color()) << group;
        EXPECT_EQ(Qt::SolidPattern, brush.style()) << group;
    }
}
TEST(UIUtilityTest, DistanceFromRect)
{
    const QRect rect(10, 10, 10, 10);
    const struct
    {
        QPoint mPoint;
        int mDistance;
    } cases[] = {{{15, 15}, 0}, {{5, 15}, 5}, {{20, 15}, 0}, {{21, 15}, 1}, {{7, 6}, 5}, {{15, 22}, 2}, {{23, 24}, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c.mDistance, cUIUtility::DistanceFromRect(c.mPoint, rect)) << c.mPoint.x() << "," << c.mPoint.y();
    EXPECT_EQ(INT_MAX, cUIUtility::DistanceFromRect(QPoint(0, 0), QRect(10, 10, 0, 10)));
    const sRectDistance outside = cUIUtility::GetRectDistance(QPoint(25, 3), rect);
    EXPECT_EQ(9, outside.mNearestX);
    EXPECT_EQ(0, outside.mNearestY);
}

TEST(UIUtilityTest, PadNumberTextKeepsSignAndFraction)
{
    EXPECT_EQ(QStringLiteral("-005.25"), cUIUtility::PadNumberText(QStringLiteral("-5.25"), 3, false));
    EXPECT_EQ(QStringLiteral("012"), cUIUtility::PadNumberText(QStringLiteral("12"), 3, false));
    EXPECT_EQ(QStringLiteral("12"), cUIUtility::PadNumberText(QStringLiteral("123"), 2, true));
    EXPECT_EQ(QStringLiteral("123"), cUIUtility::PadNumberText(QStringLiteral("123"), 2, false));
}

TEST(UIUtilityTest, KeyboardLabels)
{
    cLogCapture log;
    EXPECT_EQ(QStringLiteral("A"), cUIUtility::GetKeyboardButtonLabel(65));
    EXPECT_EQ(QStringLiteral(" "), cUIUtility::GetKeyboardButtonLabel(32));
    EXPECT_EQ(QStringLiteral("Ctrl"), cUIUtility::GetKeyboardButtonLabel(Qt::Key_Control));
    EXPECT_EQ(QStringLiteral("Caps"), cUIUtility::GetKeyboardButtonLabel(Qt::Key_CapsLock));
    EXPECT_FALSE(log.Contains("unknown key Id"));
    EXPECT_TRUE(cUIUtility::GetKeyboardButtonLabel(Qt::Key_Escape).isEmpty());
    EXPECT_TRUE(log.Contains(std::to_string(int(Qt::Key_Escape)) + " is an unknown key Id"));
}

TEST(UIUtilityTest, TwinTextsMeetOnTheBaseline)
{
    // Two font entries with forced ascents 20 and 12.
    sFontRecord big;
    big.mMetricsCached = true;
    big.mAscent = 20;
    sFontRecord small;
    small.mMetricsCached = true;
    small.mAscent = 12;
    QWidget parent;
    cTextDisplay value(QStringLiteral("-12.5"), sTextStyle{&big, nullptr}, &parent);
    cTextDisplay units(QStringLiteral("dB"), sTextStyle{&small, nullptr}, &parent);
    const QRect area(0, 0, 200, 60);

    cUIUtility::LayoutTwinTextDisplays(area, &value, &units, cUIUtility::CENTRED);
    EXPECT_EQ(value.geometry().top() + 8, units.geometry().top());
    EXPECT_EQ(value.geometry().right() + 1, units.geometry().left());
    EXPECT_EQ(value.sizeHint(), value.size());

    cUIUtility::LayoutTwinTextDisplays(area, &value, &units, cUIUtility::RIGHT);
    EXPECT_EQ(area.right(), units.geometry().right());

    cLogCapture log;
    cUIUtility::LayoutTwinTextDisplays(area, &value, &units, static_cast<cUIUtility::eAlignment>(5));
    EXPECT_TRUE(log.Contains("Unhandled enum value"));
    EXPECT_EQ(0, value.geometry().left());

    // Without units only the value is placed, left-aligned at the area's edge.
    cUIUtility::LayoutTwinTextDisplays(QRect(30, 0, 200, 60), &value, nullptr, cUIUtility::LEFT);
    EXPECT_EQ(30, value.geometry().left());
}

TEST(UIUtilityTest, TouchesBecomeMouseEvents)
{
    QTouchEvent::TouchPoint point(1);
    point.setPos(QPointF(12, 34));
    const struct
    {
        QEvent::Type mTouch;
        QEvent::Type mMouse;
        Qt::MouseButton mButton;
        Qt::MouseButtons mButtons;
    } cases[] = {{QEvent::TouchBegin, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
                 {QEvent::TouchUpdate, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton},
                 {QEvent::TouchEnd, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton}};
    for (const auto& c : cases)
    {
        QTouchEvent touch(c.mTouch, nullptr, Qt::ShiftModifier, Qt::TouchPointPressed, {point});
        std::unique_ptr<QMouseEvent> mouse(cUIUtility::SynthesiseMouseEvent(&touch));
        ASSERT_NE(nullptr, mouse);
        EXPECT_EQ(c.mMouse, mouse->type());
        EXPECT_EQ(c.mButton, mouse->button());
        EXPECT_EQ(c.mButtons, mouse->buttons());
        EXPECT_EQ(QPointF(12, 34), mouse->localPos());
        EXPECT_EQ(Qt::ShiftModifier, mouse->modifiers());
    }
    cLogCapture log;
    QTouchEvent cancel(QEvent::TouchCancel, nullptr, Qt::NoModifier, Qt::TouchPointReleased, {point});
    EXPECT_EQ(nullptr, cUIUtility::SynthesiseMouseEvent(&cancel));
    EXPECT_TRUE(log.Contains("Not a touch event"));
}

TEST(UIUtilityTest, SmallHelpers)
{
    EXPECT_EQ(QColor(255, 110, 30, 255), cUIUtility::LightenColour(QColor(250, 100, 20, 7), 10));
    EXPECT_EQ(5, cUIUtility::GetDistance(0, 0, 3, 4));
    EXPECT_EQ(2, cUIUtility::GetDistance(0, 0, 1, 1) + 1);

    QObject parent;
    new QObject(&parent);
    new QObject(&parent);
    cUIUtility::DeleteAllChildren(&parent);
    EXPECT_TRUE(parent.children().isEmpty());

    cLogCapture log;
    QObject top;
    top.setObjectName(QStringLiteral("Top"));
    QObject middle(&top);
    QObject leaf(&middle);
    leaf.setObjectName(QStringLiteral("Leaf"));
    cUIUtility::PrintObjectParentPath(&leaf);
    EXPECT_EQ(1, log.Count("Invalid Object Path: Empty object name in path"));
}

TEST(UIUtilityTest, LabelTakesTheWidgetsPlace)
{
    cFontManager::Init(1.0f);
    QWidget form;
    QWidget* control = new QWidget(&form);
    control->setGeometry(30, 40, 60, 20);
    cTextDisplay* caption = cUIUtility::AddLabelToWidget(control, QStringLiteral("Gain"),
                                                         *cFontManager::Instance()->GetTextStyle(7), QSize(50, 18));
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(QStringLiteral("Gain"), caption->GetText());
    cLabeledComponent* pair = qobject_cast<cLabeledComponent*>(control->parentWidget());
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(&form, pair->parentWidget());
    EXPECT_EQ(QRect(30, 40, 60, 20), pair->geometry());
    EXPECT_EQ(QSize(50, 18), control->size());
    // The caption sits above the control, not over it.
    pair->layout()->activate();
    EXPECT_LE(caption->geometry().bottom(), control->geometry().top());
}
} // namespace
