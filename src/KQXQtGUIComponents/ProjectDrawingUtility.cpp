#include "KQXQtGUIComponents/ProjectDrawingUtility.h"

#include "KQXQtGUIComponents/SharedHeaders/Colours.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>
#include <cmath>

namespace
{
// The strip's depth as a share of the widget's height.
constexpr double kStripDepth = 0.225;
} // namespace

void cProjectDrawingUtility::DrawSliderPixmap(QPixmap& pixmap, int width, int height, float fraction, bool active,
                                              bool centred)
{
    if (pixmap.isNull())
        return;
    pixmap.fill(COLOUR_0_0_0_0);
    QPainter painter(&pixmap);
    SetRenderHints(&painter);

    const QPainterPath path = GetSliderPath(width, height);
    const QRectF bounds = path.boundingRect();
    const double depth = kStripDepth * height;
    const double length = double(fraction) * bounds.width();
    QRectF bar;
    if (centred)
    {
        bar = QRectF(0, 0, length, depth);
        CentreRect(bar, QRectF(0, height - depth, width, depth));
    }
    else
    {
        bar = QRectF(0, height - depth, length + bounds.x(), depth);
    }
    painter.setClipPath(path, Qt::ReplaceClip);
    painter.fillRect(bar, active ? COLOUR_247_173_52 : COLOUR_189_189_189);
}

QPainterPath cProjectDrawingUtility::GetSliderPath(int width, int height)
{
    const double depth = kStripDepth * height;
    double inset = 2.5 * GetScreenScalingFactor();
    const double arcRadius = depth - inset;
    // Too shallow a strip for the inset: a square right end, and the arc meets the bottom.
    if (inset > arcRadius)
        inset = 0.0;
    const double q = std::sqrt(arcRadius * arcRadius - inset * inset);
    const double top = height - depth + inset - 1;
    const double bottom = height - inset - 1;

    QPainterPath path;
    path.moveTo(depth - q, top);
    path.lineTo(width - inset, top);
    path.lineTo(width - inset, bottom);
    path.lineTo(depth, bottom);
    const double sweep = arcRadius != 0.0 ? qRadiansToDegrees(std::acos(inset / arcRadius)) : 0.0;
    path.arcTo(QRectF(inset, bottom - 2 * arcRadius, 2 * arcRadius, 2 * arcRadius), 270.0, -sweep);
    path.closeSubpath();
    return path;
}
