#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QMouseEvent;
class QObject;
class QTouchEvent;
class QWidget;
class cTextDisplay;
struct sTextStyle;

// Distance of a point from a rectangle, with the rectangle's nearest point relative to its
// top-left corner.
struct sRectDistance
{
    int mDistance = 0;
    int mNearestX = 0;
    int mNearestY = 0;
};

// Stateless helpers shared by the widgets and the screens. GUI thread.
class cUIUtility
{
public:
    // Horizontal placement of a value and units text pair.
    enum eAlignment
    {
        LEFT = 0,
        CENTRED = 1,
        RIGHT = 2,
    };

    // Value then units, on a common baseline, centred vertically in the area. Either may be null.
    static void LayoutTwinTextDisplays(QRect area, cTextDisplay* value, cTextDisplay* units, eAlignment alignment);
    // Wraps the widget into a labelled component that takes its place. Returns the caption.
    static cTextDisplay* AddLabelToWidget(QWidget* widget, const QString& labelText, const sTextStyle& style);
    static cTextDisplay* AddLabelToWidget(QWidget* widget, const QString& labelText, const sTextStyle& style,
                                          QSize size);
    static QString GetKeyboardButtonLabel(uint key);
    static int DistanceFromRect(QPoint point, QRect rect);
    static sRectDistance GetRectDistance(QPoint point, QRect rect);
    static double GetDistance(double x1, double y1, double x2, double y2);
    static int GetDistance(int x1, int y1, int x2, int y2);
    // Whether the rectangle grown by margin on every side contains the point, edges included.
    static bool IsInsideWithMargin(QRect rect, QPoint point, int margin);
    // Whether the event lies on the widget or within 20 pixels of it.
    static bool IsMouseEventNearWidget(QWidget* widget, QMouseEvent* event);
    // Makes the widget's window background transparent, so what lies behind shows through.
    static void SetBackgroundBrush(QWidget* widget);
    // A mouse event for the touch's first point, owned by the caller; null for other events.
    static QMouseEvent* SynthesiseMouseEvent(QTouchEvent* event);
    static QColor LightenColour(const QColor& colour, int amount);
    static void DeleteAllChildren(QObject* parent);
    // Zero-pads the integer part of a number text, keeping its sign and fraction.
    static QString PadNumberText(const QString& text, int width, bool truncate);
    // Reports every unnamed object on the path from the top-most ancestor down to the object.
    static void PrintObjectParentPath(QObject* object);
};
