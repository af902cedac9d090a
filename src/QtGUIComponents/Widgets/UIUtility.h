#pragma once

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

// Stateless helpers shared by the widgets and the screens. GUI thread.
class cUIUtility
{
public:
    // Whether the rectangle grown by margin on every side contains the point, edges included.
    static bool IsInsideWithMargin(QRect rect, QPoint point, int margin);
    // Whether the event lies on the widget or within 20 pixels of it.
    static bool IsMouseEventNearWidget(QWidget* widget, QMouseEvent* event);
    // Makes the widget's window background transparent, so what lies behind shows through.
    static void SetBackgroundBrush(QWidget* widget);
};
