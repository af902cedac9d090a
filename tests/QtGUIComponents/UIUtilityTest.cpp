#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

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
} // namespace
