#include "QtGUIComponents/Widgets/FaderWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FaderImageData.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTouchEvent>
#include <QtGlobal>
#include <cmath>

namespace
{
bool OnGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}
} // namespace

cFaderWidget::cFaderWidget(int externalControlFlags, QWidget* parent) : cUserControl(externalControlFlags, parent)
{
    mImageData = new cFaderImageData();
    mImageData->SetOwner(this);
    mCapHeight = static_cast<int>(40 * GetScreenScalingFactor());
    // A new fader stands at the top until a position is set.
    mCapPosition = mCapHeight;
    mTravel = mCapHeight;
    mPosition.store(mTravel > 0 ? static_cast<float>(mCapPosition) / mTravel : 1.0f);
    setAttribute(Qt::WA_AcceptTouchEvents);
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
    connect(this, &cFaderWidget::RequestPixmapUpdate, this, &cFaderWidget::UpdatePixmaps);
    connect(this, &cUserControl::ConnectionChanged, this, &cFaderWidget::RequestPixmapUpdate);
}

cFaderWidget::~cFaderWidget()
{
    EmitAboutToBeDeleted();
    delete mImageData;
    mImageData = nullptr;
}

void cFaderWidget::TouchBegin(QPoint p)
{
    mPressed = true;
    mLastTouchPoint = p;
    const int capTop = mTravel - mCapPosition;
    mGrabOffset = p.y() - capTop;
    if ((mDraggable || !mPressTogglesConnection) && GetCapRect().contains(p))
    {
        if (!mDragging.exchange(true))
            emit DraggingChanged(true);
        mDragStartPointerPos = QCursor::pos();
        // The pointer hides while the cap is dragged; the release puts it back on the cap.
        setCursor(Qt::BlankCursor);
    }
    if (!mConnectedToExternalControl)
        PublicToggleConnection();
    if (mShowConnectedWhileTouched)
        DisplayAsConnectedToExternalControl();
    UpdatePixmaps();
}

void cFaderWidget::TouchUpdate(QPoint p)
{
    const int previousY = mLastTouchPoint.y();
    mLastTouchPoint = p;
    // A fader no taller than its cap has nowhere to go.
    if (mTravel <= 0)
        return;
    float delta = static_cast<float>(previousY - p.y()) / static_cast<float>(mTravel);
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        delta *= 0.125f;
    const float before = GetPosition();
    const float position = qBound(0.0f, before + delta, 1.0f);
    mPosition.store(position);
    mCapPosition = static_cast<int>(mTravel * position + 0.5f);
    if (position != before)
    {
        emit PositionChanged(position);
        Repaint();
    }
}

void cFaderWidget::TouchEnd(QPoint)
{
    // A lifted finger ends the press as the left button's release does.
    EndPress();
}

void cFaderWidget::SetPosition(float position)
{
    const float before = GetPosition();
    SetPositionNoSignal(position);
    const float after = GetPosition();
    if (after != before)
        emit PositionChanged(after);
}

void cFaderWidget::SetPositionNoSignal(float position)
{
    if (std::isnan(position))
        return;
    mPosition.store(position);
    if (OnGuiThread())
    {
        PlaceCap();
        Repaint();
        return;
    }
    // Drivers call from the syscall thread: the cap is placed where the widget lives. A posted
    // call is dropped by Qt when the widget is deleted before it is delivered.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            PlaceCap();
            Repaint();
        },
        Qt::QueuedConnection);
}

void cFaderWidget::SetInactive(bool inactive)
{
    if (inactive == mInactive)
        return;
    mInactive = inactive;
    emit RequestPixmapUpdate();
}

void cFaderWidget::SetCapHeight(int height)
{
    mCapHeight = qMax(0, height);
    mTravel = this->height() - mCapHeight;
    SetPositionNoSignal(GetPosition());
}

void cFaderWidget::SetFaderImageData(cFaderImageData* data)
{
    if (data == mImageData)
        return;
    delete mImageData;
    mImageData = data;
    if (mImageData != nullptr)
        mImageData->SetOwner(this);
}

void cFaderWidget::RecalculateTravel()
{
    mTravel = height() - mCapHeight;
    SetPositionNoSignal(GetPosition());
}

QRect cFaderWidget::GetCapRect() const
{
    return QRect(0, mTravel - mCapPosition, width(), mCapHeight);
}

void cFaderWidget::UpdatePixmaps()
{
    if (mImageData != nullptr)
    {
        mImageData->CreateFader();
        mImageData->CreateBackground();
    }
    Repaint();
}

bool cFaderWidget::HandleTouchEvent(QTouchEvent* event)
{
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (points.isEmpty())
    {
        mTrackingTouch = false;
        return DeliverUnfollowedTouch(event);
    }
    // With nothing followed yet every point matches, so the last of the list is taken.
    bool matched = false;
    QPointF chosen;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        if (!mTrackingTouch || point.id() == mTrackedTouchId)
        {
            chosen = point.pos();
            mTrackedTouchId = point.id();
            matched = true;
        }
    }
    mTrackingTouch = matched;
    if (!matched)
        return DeliverUnfollowedTouch(event);
    if (event->type() == QEvent::TouchEnd)
        mTrackingTouch = false;
    return DeliverTouch(event, QPoint(qRound(chosen.x()), qRound(chosen.y())));
}

void cFaderWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TouchBegin(QPoint(qRound(event->localPos().x()), qRound(event->localPos().y())));
}

void cFaderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndPress();
}

void cFaderWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && IsDragging())
        TouchUpdate(QPoint(qRound(event->localPos().x()), qRound(event->localPos().y())));
}

void cFaderWidget::EndPress()
{
    if (IsDragging())
    {
        // The pointer shows again on the cap, at the point where it took hold of it.
        const QPoint grabPoint = mapToGlobal(QPoint(0, mGrabOffset + mTravel - mCapPosition));
        QCursor::setPos(mDragStartPointerPos.x(), grabPoint.y());
        unsetCursor();
    }
    if (mShowConnectedWhileTouched)
        DisplayAsDisconnectedFromExternalControl();
    mPressed = false;
    if (mDragging.exchange(false))
        emit DraggingChanged(false);
    UpdatePixmaps();
}

void cFaderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    const QRect whole(0, 0, width(), height());
    if (mImageData == nullptr)
        return;
    if (!mImageData->GetUnderlayPixmap().isNull())
        painter.drawPixmap(whole, mImageData->GetUnderlayPixmap());
    const int capTop = mTravel - mCapPosition;
    const bool clip = mImageData->ClipsBackgroundUnderCap();
    if (clip)
    {
        // Odd-even fill: the cap's rectangle is cut out of the widget's.
        QPainterPath outside;
        outside.addRect(whole);
        outside.addRect(QRect(0, capTop, width(), mCapHeight));
        painter.setClipPath(outside, Qt::ReplaceClip);
    }
    if (!mImageData->GetBackgroundPixmap().isNull())
        painter.drawPixmap(whole, mImageData->GetBackgroundPixmap());
    if (clip)
        painter.setClipping(false);
    if (!mImageData->GetCapPixmap().isNull() && (isEnabled() || mShowCapWhenDisabled))
        painter.drawPixmap(QRect(0, capTop, width(), mCapHeight), mImageData->GetCapPixmap());
}

void cFaderWidget::resizeEvent(QResizeEvent*)
{
    if (mImageData != nullptr)
        mImageData->WidgetResized();
    UpdatePixmaps();
    mTravel = height() - mCapHeight;
    SetPositionNoSignal(GetPosition());
}

void cFaderWidget::changeEvent(QEvent*)
{
    // Enabling or disabling shows or hides the cap.
    Repaint();
}

void cFaderWidget::PlaceCap()
{
    const int travel = qMax(0, mTravel);
    // Held in float until bounded: a huge or infinite position must not overflow the int.
    const float pixels = GetPosition() * static_cast<float>(travel);
    if (!(pixels > 0.0f))
        mCapPosition = 0;
    else if (pixels >= static_cast<float>(travel))
        mCapPosition = travel;
    else
        mCapPosition = static_cast<int>(pixels);
}
