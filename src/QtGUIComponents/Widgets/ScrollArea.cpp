#include "QtGUIComponents/Widgets/ScrollArea.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTouchEvent>

cScrollArea::cScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void cScrollArea::BeginDrag(QPoint point)
{
    mLastDragPoint = point;
    mMoved = false;
    mPressed = true;
}

void cScrollArea::DragTo(QPoint point)
{
    if (!mPressed)
    {
        BeginDrag(point);
        return;
    }
    if (point.x() != mLastDragPoint.x())
    {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() - (point.x() - mLastDragPoint.x()));
        mLastDragPoint.setX(point.x());
        mMoved = true;
    }
    if (point.y() != mLastDragPoint.y())
    {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() - (point.y() - mLastDragPoint.y()));
        mLastDragPoint.setY(point.y());
        mMoved = true;
    }
}

void cScrollArea::EndDrag()
{
    mPressed = false;
}

bool cScrollArea::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // The touch events already did the work of the mouse events made from them.
        if (static_cast<QMouseEvent*>(event)->source() == Qt::MouseEventSynthesizedBySystem)
        {
            event->accept();
            return true;
        }
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (!isEnabled())
            return false;
        return HandleTouchEvent(static_cast<QTouchEvent*>(event));
    default:
        break;
    }
    return QScrollArea::event(event);
}

bool cScrollArea::HandleTouchEvent(QTouchEvent* event)
{
    const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
    if (points.isEmpty())
    {
        mTouchActive = false;
        event->accept();
        return true;
    }

    bool found = false;
    const QTouchEvent::TouchPoint* primary = nullptr;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        const int id = point.id();
        if (!mIgnoredTouchIds.contains(id))
        {
            if (mTouchActive)
            {
                if (id == mTrackedTouchId)
                {
                    primary = &point;
                    found = true;
                }
                else
                    mIgnoredTouchIds.append(id);
            }
            else if (primary != nullptr)
                mIgnoredTouchIds.append(id);
            else
            {
                primary = &point;
                mTrackedTouchId = id;
                found = true;
            }
        }
        if (point.state() == Qt::TouchPointReleased)
            mIgnoredTouchIds.removeAll(id);
    }
    mTouchActive = found;

    if (primary == nullptr)
    {
        event->accept();
        return true;
    }

    const QPoint position = primary->pos().toPoint();
    switch (event->type())
    {
    case QEvent::TouchBegin:
        BeginDrag(position);
        event->accept();
        break;
    case QEvent::TouchUpdate:
        DragTo(position);
        event->accept();
        break;
    case QEvent::TouchEnd:
        mPressed = false;
        mTouchActive = false;
        break;
    default:
        break;
    }
    return true;
}

void cScrollArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        BeginDrag(event->localPos().toPoint());
}

void cScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mPressed = false;
    // A release that scrolled nothing is a tap: it travels on to the parent.
    if (!mMoved)
        QAbstractScrollArea::mouseReleaseEvent(event);
    else
        event->accept();
}

void cScrollArea::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
}

void cScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    DragTo(event->localPos().toPoint());
}
