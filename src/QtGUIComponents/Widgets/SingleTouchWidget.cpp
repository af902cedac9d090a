#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QMouseEvent>
#include <QTouchEvent>

cSingleTouchWidget::cSingleTouchWidget(QWidget* parent) : cSquishableWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

bool cSingleTouchWidget::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (mFilterSynthesizedMouseEvents &&
            static_cast<QMouseEvent*>(event)->source() == Qt::MouseEventSynthesizedBySystem)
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
    return cSquishableWidget::event(event);
}

bool cSingleTouchWidget::HandleTouchEvent(QTouchEvent* event)
{
    const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
    if (points.isEmpty())
    {
        mTrackingTouch = false;
        return DeliverUnfollowedTouch(event);
    }
    bool found = false;
    QPointF followed;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        const int id = point.id();
        if (!mIgnoredTouchIds.contains(id))
        {
            if (mTrackingTouch)
            {
                if (id == mTrackedTouchId)
                {
                    followed = point.pos();
                    found = true;
                }
                else
                {
                    mIgnoredTouchIds.append(id);
                }
            }
            else if (found)
            {
                mIgnoredTouchIds.append(id);
            }
            else
            {
                followed = point.pos();
                mTrackedTouchId = id;
                found = true;
            }
        }
        if (point.state() == Qt::TouchPointReleased)
            mIgnoredTouchIds.removeAll(id);
    }
    const bool wasTracking = mTrackingTouch;
    mTrackingTouch = found;
    if (!found)
    {
        if (wasTracking && mTouchPressed && event->type() == QEvent::TouchUpdate)
            TouchTrackingEnded();
        return DeliverUnfollowedTouch(event);
    }
    if (event->type() == QEvent::TouchEnd)
        mTrackingTouch = false;
    return DeliverTouch(event, followed.toPoint());
}

bool cSingleTouchWidget::DeliverTouch(QTouchEvent* event, QPoint position)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
        mTouchPressed = true;
        mLastTouchPosition = position;
        TouchBegin(position);
        event->accept();
        return true;
    case QEvent::TouchUpdate:
        mLastTouchPosition = position;
        TouchUpdate(position);
        event->accept();
        return true;
    case QEvent::TouchEnd:
        mTouchPressed = false;
        TouchEnd(position);
        return true;
    case QEvent::TouchCancel:
        // A cancelled touch hands on no end; a later sequence's end must not reach back to it.
        if (mTouchPressed)
        {
            mTouchPressed = false;
            TouchTrackingEnded();
        }
        return true;
    default:
        return cSquishableWidget::event(event);
    }
}

bool cSingleTouchWidget::DeliverUnfollowedTouch(QTouchEvent* event)
{
    if (event->type() == QEvent::TouchCancel)
    {
        if (mTouchPressed)
        {
            mTouchPressed = false;
            TouchTrackingEnded();
        }
    }
    else if (event->type() == QEvent::TouchEnd && mTouchPressed)
    {
        mTouchPressed = false;
        TouchEnd(mLastTouchPosition);
    }
    event->accept();
    return true;
}
