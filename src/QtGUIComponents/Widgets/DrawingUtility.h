#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QColor>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <atomic>

class QGradient;
class QImage;
class QLinearGradient;
class QPainter;
class QPixmap;
class QSize;
class QWidget;

// The corners round which the quarter-ellipse helpers continue a path.
enum eEllipseSector : int
{
    ELLIPSE_SECTOR_TOP_LEFT = 0,
    ELLIPSE_SECTOR_TOP_RIGHT = 1,
    ELLIPSE_SECTOR_BOTTOM_RIGHT = 2,
    ELLIPSE_SECTOR_BOTTOM_LEFT = 3,
};

// Painting toolbox of the widget set: static helpers every widget paints with, the one way
// widgets ask for a repaint (ThreadSafeUpdate), and the value-slider hooks that the
// application's derived utility supplies. The application installs that utility as
// gDrawingUtility; widgets reach it through Instance.
class cDrawingUtility
{
public:
    virtual ~cDrawingUtility() = default;

    // Paints the value slider bar into pixmap (width x height); fraction is the value 0..1,
    // centred grows the bar from the middle. The base draws nothing.
    virtual void DrawSliderPixmap(QPixmap& pixmap, int width, int height, float fraction, bool alternativeColour,
                                  bool centred);
    // The outline that clips the slider bar.
    virtual QPainterPath GetSliderPath(int width, int height) = 0;

    // The installed utility; reports and returns null when there is none.
    static cDrawingUtility* Instance();

    // Asks the widget to repaint, from any thread. Off the GUI thread the widget is not
    // looked at (it may be going away): the request is queued to the widget, whose own
    // thread then drops it when the widget is hidden, has updates disabled or no area.
    static void ThreadSafeUpdate(QWidget* widget);

    static void SetRenderHints(QPainter* painter);

    static void ShrinkRect(QRect& rect, int n);
    static void ShrinkRect(QRectF& rect, double d);
    static QRect ShrunkRect(const QRect& rect, int n);
    static QRectF ShrunkRect(const QRectF& rect, double d);
    // Moves rect, keeping its size, so that it is centred in within.
    static void CentreRect(QRect& rect, const QRect& within);
    static void CentreRect(QRectF& rect, const QRectF& within);

    // Continue the path from its current position with a quarter circle round the corner.
    static void DrawClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius);
    static void DrawAntiClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius);
    static void AddRoundedRect(QPainterPath& path, QRectF rect, double radius, double alternateRadius,
                               bool topLeftAlternate, bool topRightAlternate, bool bottomRightAlternate,
                               bool bottomLeftAlternate);
    static void AddSelectivelyRoundedRect(QPainterPath& path, QRectF rect, double radius, double alternateRadius,
                                          bool topLeftRounded, bool topRightRounded, bool bottomRightRounded,
                                          bool bottomLeftRounded, bool topLeftAlternate, bool topRightAlternate,
                                          bool bottomRightAlternate, bool bottomLeftAlternate);
    // An arc of angle radians, symmetric about the vertical centre line of size, its highest
    // point at top plus a scaled margin.
    static void AddChordArc(QPainterPath& path, QSize size, double angle, double top);

    static void SetShadedGradientStops(QGradient& gradient, QColor colour);
    static void SetupShadedLinearGradient(QLinearGradient& gradient, QRect rect, const QColor& colour,
                                          Qt::Orientation orientation);
    static QColor AdjustColourHSV(const QColor& colour, int hueDelta, int saturationDelta, int valueDelta,
                                  int alphaDelta);
    // Gives every pixel that is not fully transparent the alpha byte; colours stay.
    static void SetImageAlpha(QImage& image, UBYTE alpha);
    static void RotatePixmap(QPixmap& pixmap, double degrees);
    // A band of colour round rect, fading out over its outer part, painted into bounds.
    static QPixmap CreateGlowPixmap(const QColor& colour, QRectF rect, QRect bounds, double fade);

private:
    static void QuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius, bool clockwise);
};

extern cDrawingUtility* gDrawingUtility;
// When false, ThreadSafeUpdate requests no repaints at all. Follows the "Windowed Touchscreen"
// setting (SetThreadSafeWidgetUpdateEnabled); read from any thread.
extern std::atomic<bool> gPaintingEnabled;
