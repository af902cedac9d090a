#include "QtGUIComponents/qml/MeterClipItem.h"

#include "JXNet/Core/LogFunctions.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QVector2D>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kMaximumChordError = 0.2f;
constexpr float kFringeWidth = 0.75f;
} // namespace

cMeterClipItem::cMeterClipItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::widthChanged, this, &cMeterClipItem::SetGeometryDirty);
    connect(this, &QQuickItem::heightChanged, this, &cMeterClipItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::radiusChanged, this, &cMeterClipItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::invertYChanged, this, &cMeterClipItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::clipHeightChanged, this, &cMeterClipItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::colorChanged, this, &cMeterClipItem::SetGeometryDirty);
}

void cMeterClipItem::setRadius(float radius)
{
    radius = std::max(radius, 0.0f);
    if (radius == mRadius)
        return;
    mRadius = radius;
    emit radiusChanged();
}

void cMeterClipItem::setInvertY(bool invertY)
{
    if (invertY == mInvertY)
        return;
    mInvertY = invertY;
    emit invertYChanged();
}

void cMeterClipItem::setClipHeight(float clipHeight)
{
    if (clipHeight == mClipHeight)
        return;
    mClipHeight = clipHeight;
    emit clipHeightChanged();
}

void cMeterClipItem::setColor(const QColor& color)
{
    if (color == mColor)
        return;
    mColor = color;
    emit colorChanged();
    update();
}

void cMeterClipItem::SetGeometryDirty()
{
    mGeometryDirty = true;
    update();
}

int cMeterClipItem::SegmentsForRadius(float radius)
{
    // Below 0.1 px every chord is within the error: one segment, and no acos of less than -1.
    const double cosine = std::max(-1.0, 1.0 - double(kMaximumChordError) / double(radius));
    const double angle = std::acos(cosine);
    if (!(angle > 0.0))
        return 1;
    return std::max(1, int(std::ceil(M_PI / (4.0 * angle))));
}

void cMeterClipItem::BuildGeometry(QSGGeometry& geometry, float w, float h) const
{
    const unsigned char red = static_cast<unsigned char>(mColor.red());
    const unsigned char green = static_cast<unsigned char>(mColor.green());
    const unsigned char blue = static_cast<unsigned char>(mColor.blue());
    const unsigned char alpha = static_cast<unsigned char>(mColor.alpha());
    const float c = mClipHeight;

    if (w <= 0.0f || h <= 0.0f)
    {
        geometry.allocate(0);
        return;
    }
    if (mRadius == 0.0f)
    {
        geometry.allocate(4);
        QSGGeometry::ColoredPoint2D* v = geometry.vertexDataAsColoredPoint2D();
        const float top = mInvertY ? h - c : 0.0f;
        const float bottom = mInvertY ? h : c;
        v[0].set(0.0f, top, red, green, blue, alpha);
        v[1].set(w, top, red, green, blue, alpha);
        v[2].set(0.0f, bottom, red, green, blue, alpha);
        v[3].set(w, bottom, red, green, blue, alpha);
        return;
    }

    const float r = std::min({mRadius, w / 2.0f, h / 2.0f});
    const int n = SegmentsForRadius(r);
    const int rows = 2 * (n + 1);
    auto limit = [this, c, h](float y) { return mInvertY ? std::max(y, h - c) : std::min(y, c); };

    // The rows from top to bottom: the top rows downwards, then the bottom rows upwards.
    std::vector<QVector2D> left(rows);
    std::vector<QVector2D> right(rows);
    for (int i = 0; i <= n; ++i)
    {
        const double theta = i * M_PI / (2.0 * n);
        const float inset = float(r - r * std::sin(theta));
        const float rise = float(r - r * std::cos(theta));
        left[i] = QVector2D(inset, limit(rise));
        right[i] = QVector2D(w - inset, limit(rise));
        const int bottomRow = rows - 1 - i;
        left[bottomRow] = QVector2D(inset, limit(h - rise));
        right[bottomRow] = QVector2D(w - inset, limit(h - rise));
    }

    geometry.allocate((n + 1) * 12 + 6);
    QSGGeometry::ColoredPoint2D* out = geometry.vertexDataAsColoredPoint2D();
    int k = 0;
    auto put = [&](const QVector2D& p, unsigned char a) { out[k++].set(p.x(), p.y(), red, green, blue, a); };
    // The fringe point pointing away from both outline neighbours, transparent.
    auto fringe = [&](const QVector2D& v, const QVector2D& p, const QVector2D& q) {
        const QVector2D direction = ((v - p).normalized() + (v - q).normalized()).normalized();
        put(v + kFringeWidth * direction, 0);
    };
    // A column's neighbours: the next vertices of the column, or at its ends the row's other end.
    auto ring = [&](const std::vector<QVector2D>& column, const std::vector<QVector2D>& other, int row) {
        const QVector2D& p = row > 0 ? column[row - 1] : other[row];
        const QVector2D& q = row < rows - 1 ? column[row + 1] : other[row];
        put(column[row], alpha);
        fringe(column[row], p, q);
    };

    for (int row = 0; row < rows; ++row)
    {
        put(left[row], alpha);
        put(right[row], alpha);
    }
    put(right[rows - 1], alpha);
    put(right[rows - 1], alpha);
    put(right[0], alpha);
    put(right[0], alpha);
    for (int row = 0; row < rows; ++row)
        ring(right, left, row);
    for (int row = rows - 1; row >= 0; --row)
        ring(left, right, row);
    ring(right, left, 0);
}

QSGNode* cMeterClipItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (oldNode == nullptr)
    {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setLineWidth(1);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        mGeometryDirty = true;
    }
    else
    {
        if (oldNode->type() != QSGNode::GeometryNodeType)
        {
            LogError(JX_HERE, "Could not get geometry node");
            return oldNode;
        }
        node = static_cast<QSGGeometryNode*>(oldNode);
    }
    if (mGeometryDirty)
    {
        BuildGeometry(*node->geometry(), float(width()), float(height()));
        node->markDirty(QSGNode::DirtyGeometry);
        mGeometryDirty = false;
    }
    return node;
}
