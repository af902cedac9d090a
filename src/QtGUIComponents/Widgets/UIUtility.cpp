#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace
{
constexpr int kNearWidgetMargin = 20;
} // namespace

bool cUIUtility::IsInsideWithMargin(QRect rect, QPoint point, int margin)
{
    return rect.adjusted(-margin, -margin, margin, margin).contains(point);
}

bool cUIUtility::IsMouseEventNearWidget(QWidget* widget, QMouseEvent* event)
{
    return IsInsideWithMargin(widget->rect(), event->localPos().toPoint(), kNearWidgetMargin);
}

void cUIUtility::SetBackgroundBrush(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    widget->setPalette(palette);
}
