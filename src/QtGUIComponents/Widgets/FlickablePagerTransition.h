#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <functional>

class QTimer;

// Paints a page turn of the flickable pager as a turning cube, from snapshots of the pages,
// and animates it toward a target position. Position 0 is the current page, +1 the next and
// -1 the previous page fully shown.
class cFlickablePagerTransition : public QWidget
{
    Q_OBJECT
public:
    // Milliseconds from a monotonic clock.
    using tClock = std::function<qint64()>;

    static constexpr int ANIMATION_TICK_MS = 20;

    explicit cFlickablePagerTransition(QWidget* parent);
    ~cFlickablePagerTransition() override = default;

    void SetPosition(float position);
    void StartAnimation(float position, float target);
    void StopAnimation();
    void TakeSnapshots(QWidget* previous, QWidget* current, QWidget* next);
    static QPointF RotatePoint(QPointF p, float angle);

    float GetPosition() const { return mPosition; }
    float GetTarget() const { return mTarget; }
    bool IsAnimating() const;
    QTimer* GetAnimationTimer() const { return mAnimationTimer; }
    const QPixmap& GetPreviousPagePixmap() const { return mPreviousPagePixmap; }
    const QPixmap& GetCurrentPagePixmap() const { return mCurrentPagePixmap; }
    const QPixmap& GetNextPagePixmap() const { return mNextPagePixmap; }
    // Tests drive time through their own clock; null restores the monotonic one.
    void SetClock(tClock clock);

signals:
    void AnimationComplete();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void UpdateAnimation();

private:
    qint64 Now() const;

    float mPosition = 0.0f;
    float mTarget = 0.0f;
    QPixmap mPreviousPagePixmap;
    QPixmap mCurrentPagePixmap;
    QPixmap mNextPagePixmap;
    QTimer* mAnimationTimer;
    // Time of the last tick (or of the start), from mClock.
    qint64 mLastTick = 0;
    tClock mClock;
};
