#include "QtGUIComponents/Widgets/FlickablePagerTransition.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QTimer>
#include <QTransform>
#include <chrono>
#include <cmath>

namespace
{
constexpr double kHalfPi = 1.570796327;
// A hair above 400 ms per page.
constexpr double kMsPerPage = 400.0000059604645;

qint64 MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

cFlickablePagerTransition::cFlickablePagerTransition(QWidget* parent)
    : QWidget(parent), mAnimationTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(mAnimationTimer, &QTimer::timeout, this, &cFlickablePagerTransition::UpdateAnimation);
    mLastTick = Now();
}

void cFlickablePagerTransition::SetClock(tClock clock)
{
    mClock = std::move(clock);
}

qint64 cFlickablePagerTransition::Now() const
{
    return mClock ? mClock() : MonotonicMs();
}

bool cFlickablePagerTransition::IsAnimating() const
{
    return mAnimationTimer->isActive();
}

void cFlickablePagerTransition::SetPosition(float position)
{
    mPosition = position;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cFlickablePagerTransition::StartAnimation(float position, float target)
{
    mPosition = position;
    mTarget = target;
    mLastTick = Now();
    mAnimationTimer->start(ANIMATION_TICK_MS);
}

void cFlickablePagerTransition::StopAnimation()
{
    mAnimationTimer->stop();
}

void cFlickablePagerTransition::TakeSnapshots(QWidget* previous, QWidget* current, QWidget* next)
{
    mPreviousPagePixmap = previous != nullptr ? previous->grab() : QPixmap();
    mCurrentPagePixmap = current != nullptr ? current->grab() : QPixmap();
    mNextPagePixmap = next != nullptr ? next->grab() : QPixmap();
}

QPointF cFlickablePagerTransition::RotatePoint(QPointF p, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return QPointF(p.x() * c + p.y() * s, -p.x() * s + p.y() * c);
}

void cFlickablePagerTransition::UpdateAnimation()
{
    const qint64 now = Now();
    const float step = static_cast<float>((now - mLastTick) / kMsPerPage);
    mLastTick = now;
    const float remaining = std::fabs(mPosition - mTarget);
    // A turn already at its target ends at this tick, however little time has passed.
    if (step > remaining || remaining <= 0.0f)
    {
        mAnimationTimer->stop();
        mPosition = 0.0f;
        emit AnimationComplete();
        return;
    }
    mPosition = mTarget > mPosition ? mPosition + step : mPosition - step;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cFlickablePagerTransition::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    const float w = static_cast<float>(mCurrentPagePixmap.width());
    const float h2 = w / 2.0f;
    // A resumed turn can carry the position past a whole page; the cube is drawn at its end.
    const float p = std::max(-1.0f, std::min(1.0f, mPosition));

    auto draw = [&painter](const QPixmap& pixmap, const QTransform& transform, double x) {
        if (pixmap.isNull())
            return;
        painter.drawPixmap(static_cast<int>(x), 0, pixmap.transformed(transform, Qt::SmoothTransformation));
    };

    if (p > 0.0f)
    {
        const float theta = std::acos(1.0f - p);
        draw(mCurrentPagePixmap, QTransform().translate(w, 0).rotateRadians(theta, Qt::YAxis).translate(-w, 0),
             h2 + RotatePoint(QPointF(-h2, -h2), theta).x());
        draw(mNextPagePixmap, QTransform().rotateRadians(theta - kHalfPi, Qt::YAxis),
             h2 + RotatePoint(QPointF(h2, -h2), theta).x());
    }
    else
    {
        const float theta = std::acos(1.0f + p);
        draw(mCurrentPagePixmap, QTransform().rotateRadians(-theta, Qt::YAxis),
             h2 + RotatePoint(QPointF(-h2, -h2), -theta).x());
        draw(mPreviousPagePixmap,
             QTransform().translate(w, 0).rotateRadians(kHalfPi - theta, Qt::YAxis).translate(-w, 0),
             h2 + RotatePoint(QPointF(-h2, -h2), theta).x());
    }
}
