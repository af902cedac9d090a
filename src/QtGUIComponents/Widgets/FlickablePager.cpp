#include "QtGUIComponents/Widgets/FlickablePager.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FlickablePagerTransition.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <cmath>
#include <cstdlib>

namespace
{
const QColor kActiveDotColour(209, 211, 212);

QPixmap Dot(const QColor& colour)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    QPainterPath path;
    path.addEllipse(QRectF(0, 0, 10, 10));
    painter.fillPath(path, QBrush(colour, Qt::SolidPattern));
    return pixmap;
}

int Wrapped(int index, int count)
{
    return ((index % count) + count) % count;
}
} // namespace

cFlickablePager::cFlickablePager(QWidget* parent) : QWidget(parent, Qt::WindowFlags())
{
    mTransition = new cFlickablePagerTransition(this);
    connect(mTransition, &cFlickablePagerTransition::AnimationComplete, this,
            &cFlickablePager::PageTransitionComplete);
    mTransition->hide();

    mDragArea = new QWidget(this);
    mDragArea->installEventFilter(this);

    CreateDotPixmaps();

    mStateMachine = new QStateMachine(this);
    mShowingState = new QState(mStateMachine);
    mAnimatingState = new QState(mStateMachine);
    mDraggingState = new QState(mStateMachine);
    mShowingState->setObjectName(QStringLiteral("showing"));
    mAnimatingState->setObjectName(QStringLiteral("animating"));
    mDraggingState->setObjectName(QStringLiteral("dragging"));

    connect(mShowingState, &QState::entered, this, &cFlickablePager::OnAPageEntered);
    connect(mShowingState, &QState::exited, this, &cFlickablePager::OnAPageExited);
    connect(mAnimatingState, &QState::entered, this, &cFlickablePager::FinishTransitionToPageEntered);
    connect(mAnimatingState, &QState::exited, this, &cFlickablePager::FinishTransitionToPageExited);

    mShowingState->addTransition(this, &cFlickablePager::PageButtonPressed, mAnimatingState);
    mShowingState->addTransition(this, &cFlickablePager::HorizontalMouseDrag, mDraggingState);
    mAnimatingState->addTransition(this, &cFlickablePager::PageTransitionComplete, mShowingState);
    mAnimatingState->addTransition(this, &cFlickablePager::DragAreaMouseDown, mDraggingState);
    mDraggingState->addTransition(this, &cFlickablePager::DragAreaMouseUp, mAnimatingState);
    // Without a target state the machine stays in dragging and only the slot runs.
    QSignalTransition* move = new QSignalTransition(this, &cFlickablePager::DragAreaMouseMove, mDraggingState);
    connect(move, &QSignalTransition::triggered, this, &cFlickablePager::PartialTransitionMouseMove);

    mStateMachine->setInitialState(mShowingState);
    mStateMachine->start();
}

QString cFlickablePager::GetStateName() const
{
    for (QAbstractState* state : mStateMachine->configuration())
        return state->objectName();
    return QString();
}

QWidget* cFlickablePager::Page(int index) const
{
    return index >= 0 && index < mPages.size() ? mPages.at(index) : nullptr;
}

QWidget* cFlickablePager::AddPage()
{
    QWidget* page = new QWidget(this, Qt::WindowFlags());
    mPages.append(page);
    page->setVisible(mPages.size() == 1);
    mDragArea->raise();
    emit PageAdded();
    return page;
}

void cFlickablePager::CreateDotPixmaps()
{
    mActiveDotPixmap = Dot(kActiveDotColour);
    mInactiveDotPixmap = Dot(kActiveDotColour.darker(200));
}

QRect cFlickablePager::GetPageDotRect(int index) const
{
    const int dw = mActiveDotPixmap.width();
    const int dh = mActiveDotPixmap.height();
    const int n = mPages.size();
    const int left = width() / 2 + index * (dw + 30) - (n * dw + (n - 1) * 30) / 2;
    const int top = height() - (mIndicatorStripHeight + dh) / 2;
    return QRect(left, top, dw, dh);
}

void cFlickablePager::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (mPages.isEmpty())
        return;
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    for (int i = 0; i < mPages.size(); ++i)
        painter.drawPixmap(GetPageDotRect(i), i == mCurrentPage ? mActiveDotPixmap : mInactiveDotPixmap);
}

void cFlickablePager::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->localPos().toPoint();
    if (!(p.y() > height() - mIndicatorStripHeight))
        return;
    for (int i = 0; i < mPages.size(); ++i)
    {
        const QRect r = GetPageDotRect(i);
        if (r.left() - 14 <= p.x() && p.x() <= r.right() + 15)
        {
            mTargetPage = i;
            mDirection = mCurrentPage < i ? 1.0f : (i < mCurrentPage ? -1.0f : 0.0f);
            emit PageButtonPressed();
            return;
        }
    }
}

void cFlickablePager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect area(0, 0, width(), height() - mIndicatorStripHeight);
    mDragArea->setGeometry(area);
    for (QWidget* page : mPages)
        page->setGeometry(area);
    mTransition->setGeometry(area);
}

bool cFlickablePager::eventFilter(QObject* object, QEvent* event)
{
    if (object != mDragArea)
        return false;
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (!mouse)
        return false;
    QMouseEvent* mouseEvent = static_cast<QMouseEvent*>(event);
    const int x = qRound(mouseEvent->localPos().x());

    if (type == QEvent::MouseButtonRelease)
    {
        mMouseDown = false;
        emit DragAreaMouseUp();
    }
    else if (type == QEvent::MouseMove)
    {
        mDragOffset = static_cast<int>(x - mPressX);
        if (x < 0 || x > width())
        {
            // Leaving the pager sideways ends the drag as a release would.
            emit DragAreaMouseUp();
            emit DragAreaMouseMove();
        }
        else
        {
            // A pager without pages has nothing to turn to.
            if (std::abs(mDragOffset) > mDragThreshold && !mPages.isEmpty())
                emit HorizontalMouseDrag();
            emit DragAreaMouseMove();
        }
    }
    else if (type == QEvent::MouseButtonPress)
    {
        if (!mMouseDown)
        {
            mPressX = x;
            mMouseDown = true;
            emit DragAreaMouseDown();
        }
    }

    if (mForwardMouseEvents)
    {
        ForwardMouseEvent(mouseEvent);
        return true;
    }
    return false;
}

void cFlickablePager::ForwardMouseEvent(QMouseEvent* event)
{
    const QPoint p = mDragArea->pos() + event->localPos().toPoint();
    mDragArea->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget* child = childAt(p);
    mDragArea->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (child == nullptr)
        return;
    const QPointF screen = event->screenPos().toPoint();
    const QPointF local = child->mapFromGlobal(screen.toPoint());
    QCoreApplication::postEvent(child, new QMouseEvent(event->type(), local, local, screen, event->button(),
                                                       event->buttons(), event->modifiers()));
}

void cFlickablePager::OnAPageEntered()
{
    mForwardMouseEvents = true;
    mPosition = 0.0f;
    mCurrentPage = mTargetPage;
    if (QWidget* page = Page(mCurrentPage))
        page->show();
    mTransition->hide();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cFlickablePager::OnAPageExited()
{
    mForwardMouseEvents = false;
    const int n = mPages.size();
    if (n == 0)
        return;
    const int c = mCurrentPage;
    const int t = mTargetPage;
    int previous;
    int next;
    if (c < t)
    {
        previous = Wrapped(n + c - 1, n);
        next = t;
    }
    else
    {
        previous = t < c ? t : Wrapped(n + c - 1, n);
        next = Wrapped(c + 1, n);
    }
    mTransition->TakeSnapshots(Page(previous), Page(c), Page(next));
    mTransition->show();
    if (QWidget* page = Page(c))
        page->hide();
}

void cFlickablePager::FinishTransitionToPageEntered()
{
    mTransition->StartAnimation(mPosition, mDirection);
}

void cFlickablePager::FinishTransitionToPageExited()
{
    mTransition->StopAnimation();
    mResumePosition = mTransition->GetPosition();
}

void cFlickablePager::PartialTransitionMouseMove()
{
    const int n = mPages.size();
    const int w = width();
    if (n == 0 || w <= 0)
        return;
    const float position = static_cast<float>(-mDragOffset / static_cast<double>(w) + mResumePosition);
    mPosition = position;
    if (position > 0.25f)
    {
        if (mDragOffset < 0)
        {
            mDirection = 1.0f;
            mTargetPage = Wrapped(mCurrentPage + 1, n);
        }
        else
        {
            mDirection = 0.0f;
            mTargetPage = mCurrentPage;
        }
    }
    else if (position < -0.25f)
    {
        if (mDragOffset >= 0)
        {
            mDirection = -1.0f;
            mTargetPage = Wrapped(n + mCurrentPage - 1, n);
        }
        else
        {
            mDirection = 0.0f;
            mTargetPage = mCurrentPage;
        }
    }
    else
    {
        mDirection = 0.0f;
        mTargetPage = mCurrentPage;
    }
    mTransition->SetPosition(position);
}
