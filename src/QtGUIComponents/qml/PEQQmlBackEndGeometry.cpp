// The EQ graph's picture: every line, fill and handle as one strip of coloured vertices.
#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <cmath>

namespace
{
using tVertex = QSGGeometry::ColoredPoint2D;

struct sColour
{
    uchar r, g, b, a;
};

sColour Premultiplied(const QColor& colour)
{
    const int a = colour.alpha();
    return {static_cast<uchar>(colour.red() * a / 255), static_cast<uchar>(colour.green() * a / 255),
            static_cast<uchar>(colour.blue() * a / 255), static_cast<uchar>(a)};
}

tVertex Vertex(double x, double y, const sColour& c)
{
    tVertex v;
    v.set(static_cast<float>(x), static_cast<float>(y), c.r, c.g, c.b, c.a);
    return v;
}

// Pieces of the strip are joined by degenerate triangles: repeat the last vertex, then the first new one.
void Join(cPEQQmlBackEnd::tStrip& strip, const tVertex& first)
{
    if (strip.empty())
        return;
    const tVertex last = strip.back();
    strip.push_back(last);
    strip.push_back(first);
}

QPointF Normalised(const QPointF& v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF(0, 0);
}

QPointF SegmentNormal(const QPointF& from, const QPointF& to, int side)
{
    const QPointF d = to - from;
    const QPointF n = Normalised(QPointF(-d.y(), d.x()));
    return side == 1 ? n : -n;
}

double Side(const tVertex& p, const QPointF& o, const QPointF& d)
{
    return d.y() * (p.x - o.x()) - d.x() * (p.y - o.y());
}

tVertex Crossing(const tVertex& p, const tVertex& q, const QPointF& o, const QPointF& d)
{
    const double denominator = d.y() * (q.x - p.x) - d.x() * (q.y - p.y);
    double t = 0.0;
    // Also catches a vertex that is not a number, whose side test says inside.
    if (!(std::abs(denominator) > 0.0))
    {
        LogError(JX_HERE, "Problem getting intersection");
    }
    else
    {
        t = (d.y() * (o.x() - p.x) - d.x() * (o.y() - p.y)) / denominator;
        if (!(t >= 0.0 && t <= 1.0))
        {
            LogError(JX_HERE, "Problem getting intersection");
            // Stay on the edge so the strip keeps its shape.
            t = t > 1.0 ? 1.0 : 0.0;
        }
    }
    auto mix = [t](uchar a, uchar b) { return static_cast<uchar>((1.0 - t) * a + t * b); };
    tVertex v;
    v.set(static_cast<float>(p.x + t * (q.x - p.x)), static_cast<float>(p.y + t * (q.y - p.y)), mix(p.r, q.r),
          mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a));
    return v;
}
} // namespace

void cPEQQmlBackEnd::AddFeatheredEdge(const std::vector<QPointF>& points, const QColor& colour, int side,
                                      float width, tStrip& strip) const
{
    const size_t n = points.size();
    if (n < 2)
        return;
    const sColour c = Premultiplied(colour);
    const sColour clear{0, 0, 0, 0};
    const double half = width * 0.5;
    Join(strip, Vertex(points[0].x(), points[0].y(), c));
    QPointF previous = SegmentNormal(points[0], points[1], side);
    for (size_t i = 0; i + 1 < n; ++i)
    {
        const QPointF normal = SegmentNormal(points[i], points[i + 1], side);
        const QPointF u = Normalised(normal + previous);
        strip.push_back(Vertex(points[i].x(), points[i].y(), c));
        const QPointF edge = points[i] + u * half;
        strip.push_back(Vertex(edge.x(), edge.y(), clear));
        previous = normal;
    }
    const QPointF& last = points[n - 1];
    const QPointF edge = last + previous * half;
    strip.push_back(Vertex(last.x(), last.y(), c));
    strip.push_back(Vertex(edge.x(), edge.y(), clear));
}

void cPEQQmlBackEnd::AddFeatheredLine(const std::vector<QPointF>& points, const QColor& colour, float width,
                                      tStrip& strip) const
{
    if (points.size() < 2)
        return;
    AddFeatheredEdge(points, colour, 1, width, strip);
    AddFeatheredEdge(points, colour, 0, width, strip);
}

void cPEQQmlBackEnd::AddFillToBaseline(float baselineY, const std::vector<QPointF>& points, const QColor& colour,
                                       tStrip& strip) const
{
    const size_t n = points.size();
    if (n < 2)
        return;
    const sColour c = Premultiplied(colour);
    const double b = baselineY;
    Join(strip, Vertex(points[0].x(), points[0].y(), c));
    for (size_t i = 0; i < n; ++i)
    {
        const double x = points[i].x();
        const double y = points[i].y();
        strip.push_back(Vertex(x, y, c));
        strip.push_back(Vertex(x, b, c));
        if (i + 1 < n)
        {
            const double nextY = points[i + 1].y();
            if ((y < b && b < nextY) || (nextY < b && b < y))
            {
                // The strip turns over where the curve crosses the baseline.
                const double crossX = x + (points[i + 1].x() - x) * (b - y) / (nextY - y);
                strip.push_back(Vertex(crossX, b, c));
                strip.push_back(Vertex(crossX, b, c));
            }
        }
    }
}

void cPEQQmlBackEnd::AddDragHandle(const cPEQQmlBandBase* band, tStrip& strip) const
{
    const QPointF centre = band->graphDragPoint();
    const double r = mDragPointRadius;
    std::vector<QPointF> rim;
    rim.reserve(38);
    float theta = 0.0f;
    for (int i = 0; i < 37; ++i)
    {
        rim.push_back(centre + QPointF(std::cos(theta), std::sin(theta)) * r);
        theta += 0.1745329277777778f;
    }
    rim.push_back(rim.front());
    AddFeatheredLine(rim, band->bandLineColor(), mThickLineWidth, strip);
    if (!band->bandSelected())
        return;
    const sColour c = Premultiplied(band->bandFillColor());
    const tVertex middle = Vertex(centre.x(), centre.y(), c);
    Join(strip, middle);
    strip.push_back(middle);
    for (size_t i = 0; i < rim.size(); ++i)
    {
        const tVertex v = Vertex(rim[i].x(), rim[i].y(), c);
        strip.push_back(v);
        if (i % 2 == 1)
        {
            strip.push_back(v);
            strip.push_back(middle);
        }
    }
}

void cPEQQmlBackEnd::AddBandGeometry(const cPEQQmlBandBase* band, float baselineY, bool drawCurves,
                                     tStrip& strip) const
{
    const bool grey = band->bypassed() || mFullyBypassed;
    if (drawCurves)
    {
        const float width = band->bandLineWidth() > 0 ? static_cast<float>(band->bandLineWidth()) : 2.0f;
        AddFeatheredLine(band->Curve(), grey ? mGrayLineColor : band->bandLineColor(), width, strip);
        AddFillToBaseline(baselineY, band->Curve(), grey ? mGrayFillColor : band->bandFillColor(), strip);
    }
    if (mShowDragHandles)
        AddDragHandle(band, strip);
}

cPEQQmlBackEnd::tStrip cPEQQmlBackEnd::ClipTriangleStrip(const tStrip& strip, const QPointF& point,
                                                         const QPointF& direction)
{
    const size_t n = strip.size();
    if (n < 3)
        return strip;
    tStrip out;
    out.reserve(n + n / 2);
    const QPointF& o = point;
    const QPointF& d = direction;
    for (size_t i = 0; i + 2 < n; ++i)
    {
        const tVertex& A = strip[i];
        const tVertex& B = strip[i + 1];
        const tVertex& C = strip[i + 2];
        const bool last = i + 3 == n;
        const int code = (Side(A, o, d) > 0 ? 1 : 0) | (Side(B, o, d) > 0 ? 2 : 0) | (Side(C, o, d) > 0 ? 4 : 0);
        switch (code)
        {
        case 0:
            out.push_back(A);
            if (last)
                out.insert(out.end(), {B, C});
            break;
        case 1:
            out.insert(out.end(), {Crossing(A, B, o, d), B, Crossing(A, C, o, d)});
            if (last)
                out.insert(out.end(), {B, C});
            break;
        case 2:
            out.insert(out.end(), {A, Crossing(A, B, o, d), C});
            if (last)
                out.insert(out.end(), {Crossing(B, C, o, d), C});
            break;
        case 3:
        {
            const tVertex ac = Crossing(A, C, o, d);
            out.insert(out.end(), {ac, ac});
            if (last)
                out.insert(out.end(), {Crossing(B, C, o, d), C});
            break;
        }
        case 4:
            out.insert(out.end(), {A, B, Crossing(A, C, o, d)});
            if (last)
                out.insert(out.end(), {B, Crossing(B, C, o, d)});
            break;
        case 5:
            out.push_back(Crossing(A, B, o, d));
            if (last)
                out.insert(out.end(), {B, Crossing(B, C, o, d)});
            break;
        case 6:
        {
            const tVertex ac = Crossing(A, C, o, d);
            out.insert(out.end(), {A, Crossing(A, B, o, d), ac, ac});
            break;
        }
        case 7:
            break;
        default:
            LogError(JX_HERE, "Unknown clip code");
            break;
        }
    }
    return out;
}

cPEQQmlBackEnd::tStrip cPEQQmlBackEnd::BuildStrip() const
{
    const bool fillMode = mFillCurves && !mOverviewMode;
    bool allBypassed = true;
    for (const cPEQQmlBandBase* band : mBands)
        allBypassed = allBypassed && band->bypassed();
    allBypassed = allBypassed || mFullyBypassed;
    const float z = static_cast<float>(std::floor(mGainRangeMax * mPixelsPerDb + 0.5) + 0.5);
    const float baseline = mFillFromMin ? static_cast<float>(height()) : z;

    tStrip strip;
    for (const cPEQQmlBandBase* band : mBands)
        AddBandGeometry(band, baseline, fillMode, strip);
    if (mDrawCombinedCurve)
    {
        AddFeatheredLine(mCombinedCurve, allBypassed ? mGrayLineColor : mCombinedColor, mThickLineWidth, strip);
        if (!fillMode)
            AddFillToBaseline(baseline, mCombinedCurve, allBypassed ? mGrayFillColor : mCombinedFillColor, strip);
    }
    if (!mOverviewMode)
        AddFeatheredLine({QPointF(0, z), QPointF(mWidth, z)}, QColor(255, 255, 255, 255), 1.0f, strip);

    const double w = width();
    const double h = height();
    strip = ClipTriangleStrip(strip, QPointF(0, h), QPointF(-1, 0));
    strip = ClipTriangleStrip(strip, QPointF(0, 0), QPointF(1, 0));
    if (mShowDragHandles)
    {
        strip = ClipTriangleStrip(strip, QPointF(0, 0), QPointF(0, -1));
        strip = ClipTriangleStrip(strip, QPointF(w, 0), QPointF(0, 1));
    }
    return strip;
}

QSGNode* cPEQQmlBackEnd::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // Qt asks for a new node only after update(), which the tick calls when it found a change,
    // so the picture is rebuilt every time; size changes are already kept out by the layout.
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
    }
    else if (oldNode->type() != QSGNode::GeometryNodeType)
    {
        LogError(JX_HERE, "Could not get geometry node");
        return oldNode;
    }
    else
    {
        node = static_cast<QSGGeometryNode*>(oldNode);
    }
    const tStrip strip = BuildStrip();
    QSGGeometry* geometry = node->geometry();
    geometry->allocate(static_cast<int>(strip.size()), 0);
    if (!strip.empty())
        std::copy(strip.begin(), strip.end(), geometry->vertexDataAsColoredPoint2D());
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
