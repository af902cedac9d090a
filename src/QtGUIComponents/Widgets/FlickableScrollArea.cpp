#include "QtGUIComponents/Widgets/FlickableScrollArea.h"

#include "QtGUIComponents/Widgets/CustomScrollBar.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace
{
constexpr int DEFAULT_TICK_MS = 20;
constexpr float MAX_VELOCITY = 1000.0f;
// Pixels per second lost per second of fling.
constexpr float DECELERATION = 1000.0f;
constexpr float REST_VELOCITY = 10.0f;
const QPointF FAR_OUTSIDE(-1000, -1000);
} // namespace

cFlickableScrollArea::cFlickableScrollArea(QWidget* parent) : QScrollArea(parent)
{
    mElapsed.start();
    mOverlayWidget = new QWidget(this);
    mOverlayWidget->setObjectName(QStringLiteral("FlickableOverlay"));
    mOverlayWidget->installEventFilter(this);
    mLastTickTime = Now();

    const double scale = GetScreenScalingFactor();
    const UBYTE handleLength = static_cast<UBYTE>(static_cast<int>(28 * scale));
    const UBYTE thickness = static_cast<UBYTE>(static_cast<int>(8 * scale));
    const QColor black(0, 0, 0, 255);
    setVerticalScrollBar(new cCustomScrollBar(this, false, handleLength, thickness, black));
    setHorizontalScrollBar(new cCustomScrollBar(this, true, handleLength, thickness, black));
    setFrameShape(QFrame::NoFrame);

    mScrollTimer = new QTimer(this);
    connect(mScrollTimer, &QTimer::timeout, this, &cFlickableScrollArea::ScrollTimer);

    setStyleSheet(QStringLiteral(" * { background-color: rgba(0, 0, 0, 0); border-color: rgba(0, 0, 0, 0) } "));
}

void cFlickableScrollArea::SetContentWidget(QWidget* widget)
{
    setWidget(widget);
    if (widget != nullptr)
        mOverlayWidget->resize(widget->size());
    mOverlayWidget->raise();
}

void cFlickableScrollArea::SetSurpressScrolling(bool SurpressScrolling)
{
    if (SurpressScrolling != mSurpressScrolling)
        mSurpressScrolling = SurpressScrolling;
}

void cFlickableScrollArea::SetClock(tClock clock)
{
    mClock = std::move(clock);
    mLastTickTime = Now();
}

void cFlickableScrollArea::SetCursorSource(tCursorSource source)
{
    mCursorSource = std::move(source);
}

void cFlickableScrollArea::SetTickInterval(int milliseconds)
{
    mTickInterval = milliseconds > 0 ? milliseconds : DEFAULT_TICK_MS;
    if (mScrollTimer->isActive())
        mScrollTimer->start(mTickInterval);
}

qint64 cFlickableScrollArea::Now() const
{
    return mClock ? mClock() : mElapsed.elapsed();
}

QPoint cFlickableScrollArea::CursorPos() const
{
    return mCursorSource ? mCursorSource() : QCursor::pos();
}

void cFlickableScrollArea::SetScrolling(bool scrolling)
{
    mScrolling = scrolling;
    if (scrolling)
    {
        // The first speed sample of a drag is measured from where and when the drag started.
        mLastCursorPos = CursorPos();
        mLastTickTime = Now();
        mScrollTimer->start(mTickInterval);
    }
    else
    {
        if (mScrollTimer->isActive())
            mScrollTimer->stop();
        mVerticalVelocity = 0;
        mHorizontalVelocity = 0;
    }
    if (scrolling && mTargetChild != nullptr)
    {
        // The control under the finger sees its press end far outside itself: no click.
        PostLeftButtonEvent(mTargetChild, QEvent::MouseMove, FAR_OUTSIDE);
        PostLeftButtonEvent(mTargetChild, QEvent::MouseButtonRelease, FAR_OUTSIDE);
    }
    emit ScrollingSignal(scrolling);
}

void cFlickableScrollArea::BlockScrolling()
{
    mScrollingBlocked = true;
    SetScrolling(false);
}

void cFlickableScrollArea::PostLeftButtonEvent(QObject* target, QEvent::Type type, QPointF position)
{
    QCoreApplication::postEvent(target, new QMouseEvent(type, position, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

bool cFlickableScrollArea::CanForwardEvent(QMouseEvent* /*event*/, QObject* /*target*/)
{
    return true;
}

void cFlickableScrollArea::wheelEvent(QWheelEvent* event)
{
    QAbstractScrollArea::wheelEvent(event);
}

bool cFlickableScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget())
    {
        if (event->type() == QEvent::Resize)
        {
            mOverlayWidget->resize(static_cast<QResizeEvent*>(event)->size());
            // The bars must learn the new content size too, or grown content stays out of reach.
            QScrollArea::eventFilter(watched, event);
        }
        return false;
    }
    if (watched != mOverlayWidget)
        return QScrollArea::eventFilter(watched, event);
    return FilterOverlayEvent(event);
}

bool cFlickableScrollArea::FilterOverlayEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
        mLastGlobalPos = static_cast<QMouseEvent*>(event)->screenPos();
        mMouseDown = true;
        mScrollingBlocked = false;
        SetScrolling(false);
        return Dispatch(event);
    case QEvent::MouseButtonRelease:
        mMouseDown = false;
        return Dispatch(event);
    case QEvent::MouseMove:
        return FilterMouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    default:
        return Dispatch(event);
    }
}

bool cFlickableScrollArea::FilterMouseMove(QMouseEvent* event)
{
    if (mSurpressScrolling)
        return Dispatch(event);

    double travelY = event->screenPos().y() - mLastGlobalPos.y();
    double travelX = event->screenPos().x() - mLastGlobalPos.x();

    if (!mScrolling)
    {
        if (mScrollingBlocked)
            return ForwardEvent(event);
        QScrollBar* vertical = verticalScrollBar();
        QScrollBar* horizontal = horizontalScrollBar();
        if (mVerticalFlickEnabled && std::fabs(travelY) > mVerticalFlickThreshold && vertical->maximum() != 0)
            SetScrolling(true);
        if (!mScrolling && mHorizontalFlickEnabled && std::fabs(travelX) > mHorizontalFlickThreshold &&
            horizontal->maximum() != 0)
            SetScrolling(true);
        if (!mScrolling)
            return ForwardEvent(event);
        // From here the content follows the finger, without a jump.
        travelX = 0;
        travelY = 0;
    }

    if (mScrollingBlocked)
        return QScrollArea::eventFilter(mOverlayWidget, event);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setValue(static_cast<int>(vertical->value() - travelY));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setValue(static_cast<int>(horizontal->value() - travelX));
    mLastGlobalPos = event->screenPos();
    return QScrollArea::eventFilter(mOverlayWidget, event);
}

bool cFlickableScrollArea::Dispatch(QEvent* event)
{
    if (mScrolling)
        return QScrollArea::eventFilter(mOverlayWidget, event);
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return ForwardEvent(static_cast<QMouseEvent*>(event));
    default:
        return QScrollArea::eventFilter(mOverlayWidget, event);
    }
}

bool cFlickableScrollArea::ForwardEvent(QMouseEvent* event)
{
    const QPoint p = mOverlayWidget->pos() + event->localPos().toPoint();
    if (event->type() == QEvent::MouseButtonPress)
    {
        mOverlayWidget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        mTargetChild = childAt(p);
        mOverlayWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    if (mTargetChild != nullptr && CanForwardEvent(event, mTargetChild))
    {
        const QPointF local = mTargetChild->mapFromGlobal(event->screenPos().toPoint());
        QCoreApplication::postEvent(mTargetChild, new QMouseEvent(event->type(), local, event->button(),
                                                                  event->buttons(), event->modifiers()));
    }
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)
        mTargetChild = nullptr;
    return true;
}

void cFlickableScrollArea::ScrollTimer()
{
    const qint64 now = Now();
    qint64 step = now - mLastTickTime;
    mLastTickTime = now;
    // A clock that stood still (or a tick run by hand) counts as one period.
    if (step <= 0)
        step = DEFAULT_TICK_MS;
    const float dt = static_cast<float>(step);

    if (mMouseDown)
    {
        const QPoint cursor = CursorPos();
        mVerticalVelocity = qBound(-MAX_VELOCITY, (cursor.y() - mLastCursorPos.y()) * 1000.0f / dt, MAX_VELOCITY);
        mHorizontalVelocity = qBound(-MAX_VELOCITY, (cursor.x() - mLastCursorPos.x()) * 1000.0f / dt, MAX_VELOCITY);
        mLastCursorPos = cursor;
        return;
    }

    const float stepX = mHorizontalVelocity * dt / 1000.0f;
    const float stepY = mVerticalVelocity * dt / 1000.0f;
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    horizontal->setValue(static_cast<int>(horizontal->value() - stepX));
    vertical->setValue(static_cast<int>(vertical->value() - stepY));

    const float decel = dt * DECELERATION / 1000.0f;
    auto slowDown = [decel](float& velocity, const QScrollBar* bar) {
        if (decel > std::fabs(velocity) || bar->value() == bar->minimum() || bar->value() == bar->maximum())
            velocity = 0;
        else if (velocity > 0)
            velocity -= decel;
        else
            velocity += decel;
    };
    slowDown(mVerticalVelocity, vertical);
    slowDown(mHorizontalVelocity, horizontal);

    if (std::fabs(mVerticalVelocity) < REST_VELOCITY && std::fabs(mHorizontalVelocity) < REST_VELOCITY)
        SetScrolling(false);
}
