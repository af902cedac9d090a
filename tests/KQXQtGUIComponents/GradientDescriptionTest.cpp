#include "KQXQtGUIComponents/GradientDescription.h"

#include <QLinearGradient>
#include <gtest/gtest.h>

namespace
{
const QLinearGradient* Linear(const QBrush& brush)
{
    return brush.style() == Qt::LinearGradientPattern ? static_cast<const QLinearGradient*>(brush.gradient())
                                                       : nullptr;
}

TEST(GradientDescriptionTest, PlainColourIsSolidAtAnySize)
{
    const sGradientDescription plain(QColor(12, 34, 56, 78));
    for (const QBrush& brush : {CreateGradientBrush(plain, QSizeF(100, 40)), CreateGradientBrush(plain, QSizeF(0, 0)),
                                CreateGradientBrushForRect(plain, QRectF(5, 5, 10, 10)),
                                CreateGradientBrushUnsized(plain)})
    {
        EXPECT_EQ(Qt::SolidPattern, brush.style());
        EXPECT_EQ(QColor(12, 34, 56, 78), brush.color());
    }
}

TEST(GradientDescriptionTest, DirectionAndPlacement)
{
    sGradientDescription description;
    description.InitGradientDescription(false, Qt::red, Qt::green, Qt::blue);
    struct sCase
    {
        bool mHorizontal;
        QBrush (*mMake)(const sGradientDescription&);
        QPointF mStart, mEnd;
    };
    const sCase cases[] = {
        {false, [](const sGradientDescription& d) { return CreateGradientBrush(d, QSizeF(100, 40)); }, {0, 0}, {0, 40}},
        {true, [](const sGradientDescription& d) { return CreateGradientBrush(d, QSizeF(100, 40)); }, {0, 0}, {100, 0}},
        {false, [](const sGradientDescription& d) { return CreateGradientBrushForRect(d, QRectF(10, 20, 30, 40)); },
         {10, 20}, {10, 60}},
        {true, [](const sGradientDescription& d) { return CreateGradientBrushForRect(d, QRectF(10, 20, 30, 40)); },
         {10, 20}, {40, 20}},
        {true, [](const sGradientDescription& d) { return CreateGradientBrushUnsized(d); }, {0, 0}, {1, 1}},
    };
    for (const sCase& c : cases)
    {
        description.mHorizontal = c.mHorizontal;
        const QBrush brush = c.mMake(description);
        const QLinearGradient* gradient = Linear(brush);
        ASSERT_NE(nullptr, gradient);
        EXPECT_EQ(c.mStart, gradient->start());
        EXPECT_EQ(c.mEnd, gradient->finalStop());
        EXPECT_EQ(QGradient::PadSpread, gradient->spread());
        const QGradientStops stops = gradient->stops();
        ASSERT_EQ(3, stops.size());
        EXPECT_EQ(QGradientStop(0.0, QColor(Qt::red)), stops[0]);
        EXPECT_EQ(QGradientStop(0.5, QColor(Qt::green)), stops[1]);
        EXPECT_EQ(QGradientStop(1.0, QColor(Qt::blue)), stops[2]);
    }
}

TEST(GradientDescriptionTest, TwoColoursDropAnEarlierMiddleStop)
{
    sGradientDescription description;
    description.InitGradientDescriptionFull(true, Qt::red, Qt::green, Qt::blue, true, 0.2, 0.3, 0.9);
    description.InitTwoColourGradientDescription(false, Qt::black, Qt::white);
    EXPECT_EQ(0.3, description.mMiddlePosition);
    const QLinearGradient* gradient = Linear(CreateGradientBrush(description, QSizeF(10, 10)));
    ASSERT_NE(nullptr, gradient);
    const QGradientStops stops = gradient->stops();
    ASSERT_EQ(2, stops.size());
    EXPECT_EQ(QGradientStop(0.0, QColor(Qt::black)), stops[0]);
    EXPECT_EQ(QGradientStop(1.0, QColor(Qt::white)), stops[1]);

    // The full form keeps its own positions.
    description.InitGradientDescriptionFull(true, Qt::red, Qt::green, Qt::blue, true, 0.2, 0.3, 0.9);
    const QGradientStops full = Linear(CreateGradientBrush(description, QSizeF(10, 10)))->stops();
    ASSERT_EQ(3, full.size());
    EXPECT_EQ(0.2, full[0].first);
    EXPECT_EQ(0.3, full[1].first);
    EXPECT_EQ(0.9, full[2].first);
}

TEST(GradientDescriptionTest, SilverIsOneHorizontalThreeStopGradient)
{
    const sGradientDescription& silver = GetSilverGradient();
    EXPECT_EQ(&silver, &GetSilverGradient());
    EXPECT_TRUE(silver.mEnabled);
    EXPECT_TRUE(silver.mHorizontal);
    const QGradientStops stops = Linear(CreateGradientBrush(silver, QSizeF(50, 8)))->stops();
    ASSERT_EQ(3, stops.size());
    EXPECT_EQ(QGradientStop(0.0, QColor(167, 169, 172)), stops[0]);
    EXPECT_EQ(QGradientStop(0.5, QColor(230, 230, 230)), stops[1]);
    EXPECT_EQ(QGradientStop(1.0, QColor(167, 169, 172)), stops[2]);
}
} // namespace
