#include "QtGUIComponents/qml/JXQmlTypes.h"
#include "QtGUIComponents/qml/MeterClipItem.h"
#include "support/LogCapture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSGGeometryNode>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Reaches the paint-node update without a scene graph.
class cProbeClipItem : public cMeterClipItem
{
public:
    QSGNode* Paint(QSGNode* node) { return updatePaintNode(node, nullptr); }
};

struct sPainted
{
    std::unique_ptr<QSGNode> mNode;
    QSGGeometry* Geometry() const { return static_cast<QSGGeometryNode*>(mNode.get())->geometry(); }
    int Count() const { return Geometry()->vertexCount(); }
    const QSGGeometry::ColoredPoint2D& At(int i) const { return Geometry()->vertexDataAsColoredPoint2D()[i]; }
};

sPainted Paint(cProbeClipItem& item)
{
    sPainted painted;
    painted.mNode.reset(item.Paint(nullptr));
    return painted;
}

int ExpectedSegments(double r)
{
    return int(std::ceil(M_PI / (4.0 * std::acos(1.0 - 0.2 / r))));
}

TEST(MeterClipItemTest, VertexCountsFollowTheRadius)
{
    struct sCase
    {
        float mWidth, mHeight, mRadius;
        int mVertices;
    };
    const int n10 = ExpectedSegments(10.0);
    const int n3 = ExpectedSegments(3.0);
    const sCase cases[] = {
        {20, 100, 0, 4},
        {20, 100, 10, (n10 + 1) * 12 + 6},
        {20, 100, 40, (n10 + 1) * 12 + 6}, // more than half the width: half the width
        {6, 100, 3, (n3 + 1) * 12 + 6},
        {0, 100, 5, 0},
        {20, 0, 0, 0},
    };
    EXPECT_EQ(n10, 4);
    for (const sCase& c : cases)
    {
        cProbeClipItem item;
        item.setSize(QSizeF(c.mWidth, c.mHeight));
        item.setRadius(c.mRadius);
        item.setClipHeight(30);
        sPainted painted = Paint(item);
        ASSERT_EQ(painted.mNode->type(), QSGNode::GeometryNodeType);
        EXPECT_EQ(painted.Count(), c.mVertices) << c.mWidth << " x " << c.mHeight << " r " << c.mRadius;
        EXPECT_EQ(painted.Geometry()->drawingMode(), QSGGeometry::DrawTriangleStrip);
    }
}

TEST(MeterClipItemTest, TheZoneIsMeasuredFromTheChosenEdge)
{
    cProbeClipItem item;
    item.setSize(QSizeF(20, 100));
    item.setClipHeight(30);
    sPainted top = Paint(item);
    ASSERT_EQ(top.Count(), 4);
    EXPECT_EQ(top.At(0).y, 0.0f);
    EXPECT_EQ(top.At(3).x, 20.0f);
    EXPECT_EQ(top.At(3).y, 30.0f);

    item.setInvertY(true);
    item.setRadius(10);
    sPainted bottom = Paint(item);
    const int body = 4 * (4 + 1);
    for (int i = 0; i < bottom.Count(); ++i)
    {
        // Fringe points may reach 0.75 px past the zone.
        EXPECT_GE(bottom.At(i).y, 70.0f - (i >= body + 4 ? 0.76f : 0.0f)) << i;
        EXPECT_LE(bottom.At(i).y, 100.76f) << i;
    }
    // The body is opaque, every second vertex of the ring is a transparent fringe point.
    EXPECT_EQ(bottom.At(0).a, 255);
    EXPECT_EQ(bottom.At(body + 4).a, 255);
    EXPECT_EQ(bottom.At(body + 5).a, 0);
    EXPECT_EQ(bottom.At(bottom.Count() - 1).a, 0);

    // A zone of height 0 collapses the body onto the top edge.
    item.setInvertY(false);
    item.setClipHeight(0);
    sPainted none = Paint(item);
    for (int i = 0; i < body; ++i)
        EXPECT_EQ(none.At(i).y, 0.0f) << i;
}

TEST(MeterClipItemTest, OnlyChangesRebuildAndTheColourIsBakedIn)
{
    cProbeClipItem item;
    item.setSize(QSizeF(20, 100));
    item.setRadius(-4);
    EXPECT_EQ(item.radius(), 0.0f);
    item.setClipHeight(50);
    sPainted painted = Paint(item);
    EXPECT_EQ(painted.At(0).r, 255);

    QSGGeometry* geometry = painted.Geometry();
    geometry->vertexDataAsColoredPoint2D()[0].r = 7;
    EXPECT_EQ(item.Paint(painted.mNode.get()), painted.mNode.get());
    EXPECT_EQ(painted.At(0).r, 7); // nothing changed: nothing rebuilt

    QColor shade(0, 0, 0);
    shade.setAlphaF(0.7);
    item.setColor(shade);
    item.Paint(painted.mNode.get());
    EXPECT_EQ(painted.At(0).r, 0);
    EXPECT_EQ(painted.At(0).a, shade.alpha());

    QSGNode foreign;
    cLogCapture log;
    EXPECT_EQ(item.Paint(&foreign), &foreign);
    EXPECT_TRUE(log.Contains("Could not get geometry node"));
}

TEST(MeterClipItemTest, QmlCreatesIt)
{
    RegisterJXQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.0\nimport JXQml 1.0\n"
                      "MeterClipItem { radius: 4; invertY: true; clipHeight: 12; color: \"#b3000000\" }",
                      QUrl());
    std::unique_ptr<QObject> made(component.create());
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    auto* item = qobject_cast<cMeterClipItem*>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->radius(), 4.0f);
    EXPECT_TRUE(item->invertY());
    EXPECT_EQ(item->clipHeight(), 12.0f);
    EXPECT_EQ(item->color().alpha(), 0xb3);
}
} // namespace
