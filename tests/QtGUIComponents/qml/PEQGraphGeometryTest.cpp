#include "QtGUIComponents/qml/PEQQmlBackEnd.h"
#include "QtGUIComponents/qml/PEQQmlBand.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using tStrip = cPEQQmlBackEnd::tStrip;

QSGGeometry::ColoredPoint2D V(float x, float y)
{
    QSGGeometry::ColoredPoint2D v;
    v.set(x, y, 255, 255, 255, 255);
    return v;
}

bool HasColour(const tStrip& strip, uchar r, uchar g, uchar b, uchar a)
{
    for (const auto& v : strip)
        if (v.r == r && v.g == g && v.b == b && v.a == a)
            return true;
    return false;
}
} // namespace

TEST(PEQGraphGeometryTest, FillTurnsOverWhereTheCurveCrossesTheBaseline)
{
    cPEQQmlBackEnd backEnd;
    tStrip strip;
    backEnd.AddFillToBaseline(10.0f, {{0, 0}, {10, 20}}, QColor(255, 0, 0, 128), strip);
    ASSERT_EQ(strip.size(), 6u);
    EXPECT_EQ(strip[2].x, 5.0f);
    EXPECT_EQ(strip[2].y, 10.0f);
    EXPECT_EQ(strip[3].x, 5.0f);
    EXPECT_EQ(strip[3].y, 10.0f);
    EXPECT_EQ(strip[0].r, 128) << "premultiplied";

    tStrip none;
    backEnd.AddFillToBaseline(10.0f, {{3, 3}}, Qt::red, none);
    backEnd.AddFeatheredLine({{3, 3}}, Qt::red, 2.0f, none);
    EXPECT_TRUE(none.empty());
}

TEST(PEQGraphGeometryTest, ClipCodes)
{
    // Clipping to y >= 0: a vertex above the top (negative y) is outside.
    const struct
    {
        int mCode;
        size_t mCount;
    } cases[] = {{0, 3}, {1, 5}, {2, 5}, {3, 4}, {4, 5}, {5, 3}, {6, 4}, {7, 0}};
    for (const auto& c : cases)
    {
        const tStrip strip{V(0, (c.mCode & 1) ? -10 : 10), V(10, (c.mCode & 2) ? -10 : 10),
                           V(20, (c.mCode & 4) ? -10 : 10)};
        const tStrip out = cPEQQmlBackEnd::ClipTriangleStrip(strip, QPointF(0, 0), QPointF(1, 0));
        EXPECT_EQ(out.size(), c.mCount) << "code " << c.mCode;
        for (const auto& v : out)
            EXPECT_GE(v.y, 0.0f) << "code " << c.mCode;
    }
    const tStrip two{V(0, -1), V(1, -1)};
    EXPECT_EQ(cPEQQmlBackEnd::ClipTriangleStrip(two, QPointF(0, 0), QPointF(1, 0)).size(), 2u);
}

TEST(PEQGraphGeometryTest, BrokenEdgeIsReported)
{
    cLogCapture log;
    const tStrip strip{V(0, -10), V(10, std::numeric_limits<float>::quiet_NaN()), V(20, 10)};
    cPEQQmlBackEnd::ClipTriangleStrip(strip, QPointF(0, 0), QPointF(1, 0));
    EXPECT_TRUE(log.Contains("Problem getting intersection"));
}

TEST(PEQGraphGeometryTest, OverviewDrawsHandlesAndTheFilledCombinedCurve)
{
    cPEQQmlBackEnd backEnd;
    backEnd.setSize(QSizeF(649, 325));
    cPEQQmlBand band;
    backEnd.AppendBand(&band);
    backEnd.setCombinedColor(QColor(0, 0, 255, 255));
    backEnd.setCombinedFillColor(QColor(0, 0, 200, 255));
    backEnd.setQMLPEQObjectAndStart(nullptr);
    band.SetGain(6 * 256);
    band.SetFrequency(30000);
    backEnd.InternalActionTick();

    const tStrip normal = backEnd.BuildStrip();
    EXPECT_TRUE(HasColour(normal, 255, 255, 255, 255)) << "0 dB line";
    EXPECT_TRUE(HasColour(normal, 0, 127, 0, 127)) << "band fill";
    EXPECT_FALSE(HasColour(normal, 0, 0, 200, 255)) << "combined curve unfilled";

    backEnd.setProperty("overviewMode", true);
    const tStrip overview = backEnd.BuildStrip();
    EXPECT_FALSE(HasColour(overview, 255, 255, 255, 255));
    EXPECT_FALSE(HasColour(overview, 0, 127, 0, 127));
    EXPECT_TRUE(HasColour(overview, 0, 255, 0, 255)) << "drag handle";
    EXPECT_TRUE(HasColour(overview, 0, 0, 200, 255));
}

TEST(PEQGraphGeometryTest, SidesAreClippedOnlyWithDragHandles)
{
    cPEQQmlBackEnd backEnd;
    backEnd.setSize(QSizeF(300, 325));
    backEnd.setQMLPEQObjectAndStart(nullptr);
    auto widest = [&] {
        float x = 0;
        for (const auto& v : backEnd.BuildStrip())
            x = std::max(x, v.x);
        return x;
    };
    EXPECT_LE(widest(), 300.0f);
    backEnd.setShowDragHandles(false);
    EXPECT_EQ(widest(), 649.0f);
}
