#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QThread>
#include <QTransform>
#include <QWidget>
#include <QtGlobal>
#include <cmath>

cDrawingUtility* gDrawingUtility = nullptr;
std::atomic<bool> gPaintingEnabled{true};

namespace
{
// On the widget's own thread: the filters that keep hidden, frozen or empty widgets from
// costing a repaint.
void UpdateIfShowing(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Visible) || widget->testAttribute(Qt::WA_UpdatesDisabled) ||
        !widget->geometry().isValid())
        return;
    widget->update();
}
} // namespace

void cDrawingUtility::DrawSliderPixmap(QPixmap&, int, int, float, bool, bool)
{
}

cDrawingUtility* cDrawingUtility::Instance()
{
    if (gDrawingUtility == nullptr)
        LogError(JX_HERE, "gDrawingUtility is NULL");
    return gDrawingUtility;
}

void cDrawingUtility::ThreadSafeUpdate(QWidget* widget)
{
    if (widget == nullptr || !gPaintingEnabled.load(std::memory_order_relaxed))
        return;
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // Widgets live on the GUI thread only, so the application's thread is the widget's.
    if (QThread::currentThread() == application->thread())
    {
        UpdateIfShowing(widget);
        return;
    }
    // A posted call is dropped by Qt when the widget is deleted before it is delivered. Asked
    // by name, the call is made and carried by Qt alone, so no state of ours crosses threads;
    // QWidget::update itself skips a hidden widget or one whose updates are off.
    QMetaObject::invokeMethod(widget, "update", Qt::QueuedConnection);
}

void cDrawingUtility::SetRenderHints(QPainter* painter)
{
    // Qt 5.15 ignores the high-quality antialiasing hint: Antialiasing gives that quality.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
}

void cDrawingUtility::ShrinkRect(QRect& rect, int n)
{
    rect.adjust(n, n, -n, -n);
}

void cDrawingUtility::ShrinkRect(QRectF& rect, double d)
{
    rect = ShrunkRect(rect, d);
}

QRect cDrawingUtility::ShrunkRect(const QRect& rect, int n)
{
    return rect.adjusted(n, n, -n, -n);
}

QRectF cDrawingUtility::ShrunkRect(const QRectF& rect, double d)
{
    return QRectF(rect.x() + d, rect.y() + d, rect.width() - 2 * d, rect.height() - 2 * d);
}

void cDrawingUtility::CentreRect(QRect& rect, const QRect& within)
{
    const int left = within.left() + ((within.right() - within.left()) - (rect.right() - rect.left())) / 2;
    const int top = within.top() + ((within.bottom() - within.top()) - (rect.bottom() - rect.top())) / 2;
    rect.moveTo(left, top);
}

void cDrawingUtility::CentreRect(QRectF& rect, const QRectF& within)
{
    rect.moveTo(within.x() + (within.width() - rect.width()) * 0.5, within.y() + (within.height() - rect.height()) * 0.5);
}

void cDrawingUtility::QuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius, bool clockwise)
{
    const double r = radius;
    const double side = 2.0 * r;
    const double sweep = clockwise ? -90.0 : 90.0;
    const QPointF p = path.currentPosition();
    // Square corner (relative to the current point) and start angle of each arc.
    struct sArc
    {
        double mX, mY, mStart;
    };
    static const sArc kClockwise[] = {{0, -1, 180}, {-1, 0, 90}, {-2, -1, 0}, {-1, -2, 270}};
    static const sArc kAntiClockwise[] = {{-1, 0, 90}, {-2, -1, 0}, {-1, -2, 270}, {0, -1, 180}};
    const int index = static_cast<int>(sector);
    if (index < 0 || index > 3)
    {
        LogError(JX_HERE, "Unhandled enum value");
        path.arcTo(QRectF(0, 0, 0, 0), 0, sweep);
        return;
    }
    const sArc& arc = clockwise ? kClockwise[index] : kAntiClockwise[index];
    path.arcTo(QRectF(p.x() + arc.mX * r, p.y() + arc.mY * r, side, side), arc.mStart, sweep);
}

void cDrawingUtility::DrawClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius)
{
    QuarterEllipse(path, sector, radius, true);
}

void cDrawingUtility::DrawAntiClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius)
{
    QuarterEllipse(path, sector, radius, false);
}

void cDrawingUtility::AddRoundedRect(QPainterPath& path, QRectF rect, double radius, double alternateRadius,
                                     bool topLeftAlternate, bool topRightAlternate, bool bottomRightAlternate,
                                     bool bottomLeftAlternate)
{
    AddSelectivelyRoundedRect(path, rect, radius, alternateRadius, true, true, true, true, topLeftAlternate,
                              topRightAlternate, bottomRightAlternate, bottomLeftAlternate);
}

void cDrawingUtility::AddSelectivelyRoundedRect(QPainterPath& path, QRectF rect, double radius, double alternateRadius,
                                                bool topLeftRounded, bool topRightRounded, bool bottomRightRounded,
                                                bool bottomLeftRounded, bool topLeftAlternate, bool topRightAlternate,
                                                bool bottomRightAlternate, bool bottomLeftAlternate)
{
    auto cornerRadius = [&](bool rounded, bool alternate) { return rounded ? (alternate ? alternateRadius : radius) : 0.0; };
    const double rTL = cornerRadius(topLeftRounded, topLeftAlternate);
    const double rTR = cornerRadius(topRightRounded, topRightAlternate);
    const double rBR = cornerRadius(bottomRightRounded, bottomRightAlternate);
    const double rBL = cornerRadius(bottomLeftRounded, bottomLeftAlternate);
    const double x = rect.x();
    const double y = rect.y();
    const double R = x + rect.width();
    const double B = y + rect.height();

    path.moveTo(x + rTL, y);
    path.lineTo(R - rTR, y);
    path.arcTo(QRectF(R - 2 * rTR, y, 2 * rTR, 2 * rTR), 90, -90);
    path.lineTo(R, B - rBR);
    path.arcTo(QRectF(R - 2 * rBR, B - 2 * rBR, 2 * rBR, 2 * rBR), 0, -90);
    path.lineTo(x + rBL, B);
    path.arcTo(QRectF(x, B - 2 * rBL, 2 * rBL, 2 * rBL), 270, -90);
    path.lineTo(x, y + rTL);
    path.arcTo(QRectF(x, y, 2 * rTL, 2 * rTL), 180, -90);
    path.closeSubpath();
}

void cDrawingUtility::AddChordArc(QPainterPath& path, QSize size, double angle, double top)
{
    const double s = GetScreenScalingFactor();
    const int half = size.width() / 2;
    const double radius = (half - 8 * s) / std::sin(angle / 2);
    const double degrees = angle * 360 / 6.283185308;
    const QRectF square(half - radius, top + 4 * s, 2 * radius, 2 * radius);
    path.arcMoveTo(square, degrees / 2 + 90);
    path.arcTo(square, degrees / 2 + 90, -degrees);
}

void cDrawingUtility::SetShadedGradientStops(QGradient& gradient, QColor colour)
{
    gradient.setColorAt(0, colour);
    gradient.setColorAt(0.7, colour.darker(350));
    gradient.setColorAt(1, colour.darker(350));
}

void cDrawingUtility::SetupShadedLinearGradient(QLinearGradient& gradient, QRect rect, const QColor& colour,
                                                Qt::Orientation orientation)
{
    if (orientation == Qt::Vertical)
    {
        const int x = rect.left() + (rect.right() - rect.left() + 1) / 2;
        gradient.setStart(x, rect.top());
        gradient.setFinalStop(x, rect.bottom() + 1);
    }
    else
    {
        const int y = rect.top() + (rect.bottom() - rect.top() + 1) / 2;
        gradient.setStart(rect.left(), y);
        gradient.setFinalStop(rect.right() + 1, y);
    }
    SetShadedGradientStops(gradient, colour);
}

QColor cDrawingUtility::AdjustColourHSV(const QColor& colour, int hueDelta, int saturationDelta, int valueDelta,
                                        int alphaDelta)
{
    // An achromatic colour reports hue -1; it wraps like any other.
    int hue = colour.hue() + hueDelta;
    while (hue < 0)
        hue += 360;
    while (hue >= 360)
        hue -= 360;
    const int saturation = qBound(0, colour.saturation() + saturationDelta, 255);
    const int value = qBound(0, colour.value() + valueDelta, 255);
    const int alpha = qBound(0, colour.alpha() + alphaDelta, 255);
    return QColor::fromHsv(hue, saturation, value, alpha);
}

void cDrawingUtility::SetImageAlpha(QImage& image, UBYTE alpha)
{
    // Lines are read as 32-bit pixels: a narrower image would be overrun.
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            if (qAlpha(line[x]) != 0)
                line[x] = (line[x] & 0x00FFFFFFu) | (static_cast<QRgb>(alpha) << 24);
        }
    }
}

void cDrawingUtility::RotatePixmap(QPixmap& pixmap, double degrees)
{
    pixmap = pixmap.transformed(QTransform().rotate(degrees, Qt::ZAxis), Qt::FastTransformation);
}

QPixmap cDrawingUtility::CreateGlowPixmap(const QColor& colour, QRectF rect, QRect bounds, double fade)
{
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return QPixmap();
    QPixmap pixmap(bounds.width(), bounds.height());
    pixmap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&pixmap);
    SetRenderHints(&painter);

    const double f = fade;
    const double L = rect.x() + f;
    const double T = rect.y() + f;
    const double Rt = rect.x() + rect.width() - f;
    const double Bt = rect.y() + rect.height() - f;
    const double gx = L - bounds.left();
    const double gy = T - bounds.top();
    const double radius = qMin(gy, gx);
    // A glow with no room outside rect has no fading part; keep the stop inside 0..1.
    const double colourStop = radius > 0 ? qBound(0.0, (radius - f) / radius, 1.0) : 0.0;
    const QColor transparent(0, 0, 0, 0);

    QRadialGradient radial(QPointF(L, T), radius);
    radial.setColorAt(colourStop, colour);
    radial.setColorAt(1, transparent);
    QLinearGradient linear;
    linear.setColorAt(colourStop, colour);
    linear.setColorAt(1, transparent);

    auto corner = [&](double cx, double cy, const QRectF& area) {
        radial.setCenter(cx, cy);
        radial.setFocalPoint(cx, cy);
        painter.fillRect(area, radial);
    };
    auto edge = [&](QPointF start, QPointF stop, const QRectF& area) {
        linear.setStart(start);
        linear.setFinalStop(stop);
        painter.fillRect(area, linear);
    };
    const double innerWidth = rect.width() - 2 * f;
    const double innerHeight = rect.height() - 2 * f;
    const double rightGap = bounds.right() - Rt;
    const double bottomGap = bounds.bottom() - Bt;
    corner(L, T, QRectF(bounds.left(), bounds.top(), gx, gy));
    edge(QPointF(0, T), QPointF(0, bounds.top()), QRectF(L, bounds.top(), innerWidth, gy));
    corner(Rt, T, QRectF(Rt, bounds.top(), rightGap, gy));
    edge(QPointF(Rt, 0), QPointF(bounds.right() + 1, 0), QRectF(Rt, T, rightGap, innerHeight));
    corner(Rt, Bt, QRectF(Rt, Bt, rightGap, bottomGap));
    edge(QPointF(0, Bt), QPointF(0, bounds.bottom() + 1), QRectF(L, Bt, innerWidth, bottomGap));
    corner(L, Bt, QRectF(bounds.left(), Bt, gx, bottomGap));
    edge(QPointF(L, 0), QPointF(bounds.left(), 0), QRectF(bounds.left(), T, gx, innerHeight));
    painter.end();
    return pixmap;
}
