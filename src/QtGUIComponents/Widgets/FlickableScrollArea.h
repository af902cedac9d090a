#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QScrollArea>
#include <functional>

class QMouseEvent;
class QTimer;

// The touch-screen scroll area: the content is dragged with a finger and flung, and taps
// still reach the controls inside. A transparent overlay over the content takes every mouse
// event; gesture by gesture the area either scrolls or hands the events to the control found
// at the press. After the finger lifts, a fling slows down at 1000 px/s². GUI thread only.
class cFlickableScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using tClock = std::function<qint64()>;
    // The cursor's screen position.
    using tCursorSource = std::function<QPoint()>;

    explicit cFlickableScrollArea(QWidget* parent);
    ~cFlickableScrollArea() override = default;

    void SetContentWidget(QWidget* widget);
    void SetScrolling(bool scrolling);
    // Ends a drag or fling now and keeps the gesture from scrolling until the next press.
    void BlockScrolling();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Set by the owner after construction.
    bool mVerticalFlickEnabled = false;
    bool mHorizontalFlickEnabled = false;
    int mVerticalFlickThreshold = 0;
    int mHorizontalFlickThreshold = 0;

    bool IsScrolling() const { return mScrolling; }
    QWidget* GetOverlayWidget() const { return mOverlayWidget; }
    QTimer* GetScrollTimer() const { return mScrollTimer; }
    float GetVerticalVelocity() const { return mVerticalVelocity; }
    float GetHorizontalVelocity() const { return mHorizontalVelocity; }
    // The time and cursor the ticks read, and the tick period (20 ms); tests drive them.
    void SetClock(tClock clock);
    void SetCursorSource(tCursorSource source);
    void SetTickInterval(int milliseconds);

signals:
    void ScrollingSignal(bool Scrolling);

public slots:
    void SetSurpressScrolling(bool SurpressScrolling);

protected:
    void wheelEvent(QWheelEvent* event) override;
    virtual bool CanForwardEvent(QMouseEvent* event, QObject* target);
    // Posts a mouse event of type at local position to target, with the left button held.
    static void PostLeftButtonEvent(QObject* target, QEvent::Type type, QPointF position);

private slots:
    void ScrollTimer();

private:
    bool FilterOverlayEvent(QEvent* event);
    bool FilterMouseMove(QMouseEvent* event);
    bool Dispatch(QEvent* event);
    bool ForwardEvent(QMouseEvent* event);
    qint64 Now() const;
    QPoint CursorPos() const;

    QWidget* mOverlayWidget;
    bool mScrolling = false;
    bool mScrollingBlocked = false;
    QPointF mLastGlobalPos;
    float mVerticalVelocity = 0;
    float mHorizontalVelocity = 0;
    QTimer* mScrollTimer;
    bool mMouseDown = false;
    QPoint mLastCursorPos;
    qint64 mLastTickTime = 0;
    // Not owned; a control deleted mid-gesture simply receives nothing more.
    QPointer<QWidget> mTargetChild;
    bool mSurpressScrolling = false;
    int mTickInterval = 20;
    QElapsedTimer mElapsed;
    tClock mClock;
    tCursorSource mCursorSource;
};
