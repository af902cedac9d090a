#include "QtGUIComponents/Widgets/ColouredWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QMouseEvent>
#include <QPainter>

cColouredWidget::cColouredWidget(QWidget* parent, const QColor& colour) : cSingleTouchWidget(parent), mColour(colour)
{
    UpdateOpaquePaint();
    // Plain areas stay out of the GUI-test object map.
    mSquishable = false;
}

void cColouredWidget::TouchBegin(QPoint point)
{
    if (mPressable)
        emit Pressed(point);
}

void cColouredWidget::TouchUpdate(QPoint)
{
}

void cColouredWidget::TouchEnd(QPoint point)
{
    // Lifting the finger well off the widget cancels the tap.
    if (mPressable && cUIUtility::IsInsideWithMargin(rect(), point, 20))
        emit Released(point);
}

void cColouredWidget::SetColour(const QColor& colour)
{
    const bool wasTransparent = IsTransparent();
    mColour = colour;
    if (IsTransparent() != wasTransparent)
        UpdateOpaquePaint();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cColouredWidget::SetAlpha(int alpha)
{
    const bool wasTransparent = IsTransparent();
    mColour.setAlpha(alpha);
    if (IsTransparent() != wasTransparent)
        UpdateOpaquePaint();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cColouredWidget::SetCornerRadius(int alternateRadius, int radius)
{
    mAlternateRadius = alternateRadius;
    mRadius = radius;
    UpdateOpaquePaint();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cColouredWidget::SetAlternateRadiusCorners(int mask)
{
    mAlternateRadiusCorners = mask;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cColouredWidget::SetPressable(bool pressable)
{
    mPressable = pressable;
    mMousePressRedirect = pressable;
    mMouseReleaseRedirect = pressable;
}

void cColouredWidget::mousePressEvent(QMouseEvent* event)
{
    if (mPressable && event->button() == Qt::LeftButton)
        emit Pressed(event->pos());
}

void cColouredWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (mPressable && event->button() == Qt::LeftButton && cUIUtility::IsMouseEventNearWidget(this, event))
        emit Released(event->pos());
}

void cColouredWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mRadius != 0 || mAlternateRadius != 0)
    {
        mOutline = QPainterPath();
        cDrawingUtility::AddRoundedRect(mOutline, QRectF(0, 0, width(), height()), mRadius, mAlternateRadius,
                                        (mAlternateRadiusCorners & 1) != 0, (mAlternateRadiusCorners & 2) != 0,
                                        (mAlternateRadiusCorners & 8) != 0, (mAlternateRadiusCorners & 4) != 0);
        painter.fillPath(mOutline, QBrush(mColour, Qt::SolidPattern));
    }
    else
    {
        painter.fillRect(QRect(0, 0, width(), height()), mColour);
    }
}

bool cColouredWidget::IsTransparent() const
{
    return mColour.alpha() != 255 || mRadius != 0 || mAlternateRadius != 0;
}

void cColouredWidget::UpdateOpaquePaint()
{
    if (!IsTransparent())
        SetOpaquePaintStyle(this);
    else
        setAttribute(Qt::WA_OpaquePaintEvent, false);
}
