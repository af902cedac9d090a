#include "QtGUIComponents/Widgets/InfiniteRotaryWidget.h"

#include "QtGUIComponents/Widgets/DeltaChangeListener.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/RotaryImages.h"

#include <QCursor>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <cmath>

cInfiniteRotaryWidget::cInfiniteRotaryWidget(UBYTE externalControlFlags, QWidget* parent) : QWidget(parent)
{
    Init(externalControlFlags);
}

cInfiniteRotaryWidget::cInfiniteRotaryWidget(sRotaryImages* images, UBYTE externalControlFlags, bool fixSize,
                                             QWidget* parent)
    : QWidget(parent)
{
    Init(externalControlFlags);
    SetRotaryImages(images, fixSize);
}

cInfiniteRotaryWidget::~cInfiniteRotaryWidget()
{
    delete[] mBasePixmaps;
}

void cInfiniteRotaryWidget::Init(UBYTE externalControlFlags)
{
    mBasePixmaps = nullptr;
    mImages = nullptr;
    mAngle = 0;
    mRotatedPointerValid = false;
    mDragging = false;
    mConnected = false;
    mConnectionBlocked = false;
    mDragDisabled = false;
    mExternalControl = (externalControlFlags & 0x01) != 0;
    mLastMousePoint = QPoint(0, 0);
    mPressPointerPosition = QPoint(0, 0);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    CalculatePointerGeometry();
}

void cInfiniteRotaryWidget::SetRotaryImages(sRotaryImages* images, bool fixSize)
{
    mImages = images;
    if (images == nullptr)
        return;
    if (fixSize)
        FixSize(images->mBaseOff.width(), images->mBaseOff.height());
    connect(this, &cInfiniteRotaryWidget::RequestPixmapUpdate, this, &cInfiniteRotaryWidget::CreateRotary,
            Qt::UniqueConnection);
    emit RequestPixmapUpdate();
}

void cInfiniteRotaryWidget::FixSize(int w, int h)
{
    setFixedSize(w, h);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void cInfiniteRotaryWidget::Turn(SWORD steps)
{
    if (mImages != nullptr)
    {
        const int stepAngle = mImages->mDegreesPerStep & 0xFF;
        // Drags and the encoder driver may turn at once: each turn lands on the angle it saw.
        int angle = mAngle.load();
        int newAngle;
        do
        {
            newAngle = (angle + int(steps) * stepAngle) % 360;
            if (newAngle < 0)
                newAngle += 360;
        } while (newAngle != angle && !mAngle.compare_exchange_weak(angle, newAngle));
        if (newAngle != angle)
        {
            mRotatedPointerValid = false;
            cDrawingUtility::ThreadSafeUpdate(this);
            emit PositionChanged(float(newAngle));
        }
    }
    QMutexLocker lock(&mListenerMutex);
    for (cDeltaChangeListener* listener : qAsConst(mListeners))
        listener->DeltaChanged(this, steps);
}

void cInfiniteRotaryWidget::AddDeltaChangeListener(cDeltaChangeListener* listener)
{
    QMutexLocker lock(&mListenerMutex);
    if (listener != nullptr && !mListeners.contains(listener))
        mListeners.append(listener);
}

void cInfiniteRotaryWidget::RemoveDeltaChangeListener(cDeltaChangeListener* listener)
{
    QMutexLocker lock(&mListenerMutex);
    if (listener != nullptr)
        mListeners.removeOne(listener);
}

UWORD cInfiniteRotaryWidget::TakeLastDelta()
{
    return mLastDragDelta.exchange(0);
}

void cInfiniteRotaryWidget::SetConnectionBlocked(bool blocked)
{
    mConnectionBlocked = blocked;
    if (blocked && mConnected)
        emit DisconnectionRequested();
}

void cInfiniteRotaryWidget::PublicToggleConnection()
{
    if (MayConnect())
        emit ToggleConnection();
}

void cInfiniteRotaryWidget::PublicRequestConnection()
{
    if (MayConnect())
        emit ConnectionRequested();
}

void cInfiniteRotaryWidget::PublicRequestDisconnection()
{
    emit DisconnectionRequested();
}

void cInfiniteRotaryWidget::ConnectedToExternalControl()
{
    if (mConnected.exchange(true))
        return;
    cDrawingUtility::ThreadSafeUpdate(this);
    emit ConnectionChanged(true);
}

void cInfiniteRotaryWidget::DisconnectedFromExternalControl()
{
    if (!mConnected.exchange(false))
        return;
    cDrawingUtility::ThreadSafeUpdate(this);
    emit ConnectionChanged(false);
}

void cInfiniteRotaryWidget::CreateRotary()
{
    if (mImages != nullptr)
        CreateRotaryPixmaps();
}

QSize cInfiniteRotaryWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize cInfiniteRotaryWidget::minimumSizeHint() const
{
    return QSize(15, 15);
}

void cInfiniteRotaryWidget::CalculatePointerGeometry()
{
    const int w = width();
    const int h = height();
    mPointerRadius = float(std::floor(0.45 * qMin(w, h)));
    mPointerDiameter = 2 * mPointerRadius;
    mPointerTop = float(h / 2) - mPointerRadius;
    mPointerLeft = float(w / 2) - mPointerRadius;
}

void cInfiniteRotaryWidget::CreateRotaryPixmaps()
{
    const int w = width();
    const int h = height();
    const QImage* images[3] = {&mImages->mBaseOff, &mImages->mBaseOn, &mImages->mDisabledOverlay};
    QPixmap* pixmaps = new QPixmap[3];
    for (int i = 0; i < 3; ++i)
    {
        pixmaps[i] = QPixmap(w, h);
        pixmaps[i].fill(QColor(0, 0, 0, 0));
        QPainter painter(&pixmaps[i]);
        cDrawingUtility::SetRenderHints(&painter);
        const QImage& image = *images[i];
        // Centred, or at the left or top edge when it does not fit.
        const int x = image.width() < w ? (w - image.width()) / 2 : 0;
        const int y = image.height() < h ? (h - image.height()) / 2 : 0;
        painter.drawImage(x, y, image);
    }
    delete[] mBasePixmaps;
    mBasePixmaps = pixmaps;

    mPointerRadius = float(std::floor(0.5 * mImages->mPointer.width()));
    mPointerDiameter = 2 * mPointerRadius;
    mPointerLeft = mImages->mMarginX;
    mPointerTop = mImages->mMarginY;

    const int side = int(mPointerDiameter);
    mPointerPixmap = QPixmap(side, side);
    mPointerPixmap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&mPointerPixmap);
    cDrawingUtility::SetRenderHints(&painter);
    painter.translate(mPointerRadius, mPointerRadius);
    painter.rotate(double(mImages->mPointerRestAngle) - 45.0);
    painter.translate(-mPointerRadius, -mPointerRadius);
    painter.drawImage(0, 0, mImages->mPointer);
}

void cInfiniteRotaryWidget::RotatePointer()
{
    const int side = int(mPointerDiameter);
    mRotatedPointer = QPixmap(side, side);
    mRotatedPointer.fill(QColor(0, 0, 0, 0));
    if (mPointerPixmap.isNull())
        return;
    // Marked valid before the angle is read: a turn after this point invalidates it again.
    mRotatedPointerValid = true;
    const int angle = mAngle.load();
    QPainter painter(&mRotatedPointer);
    cDrawingUtility::SetRenderHints(&painter);
    painter.translate(mPointerRadius, mPointerRadius);
    painter.rotate(angle);
    painter.translate(-mPointerRadius, -mPointerRadius);
    painter.drawPixmap(QRect(0, 0, mPointerPixmap.width(), mPointerPixmap.height()), mPointerPixmap);
}

void cInfiniteRotaryWidget::PaintRotary()
{
    if (mBasePixmaps == nullptr)
        CreateRotaryPixmaps();
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    const QPoint pointerAt{int(mPointerLeft), int(mPointerTop)};
    if (!isEnabled())
    {
        for (int i : {0, 2})
            if (!mBasePixmaps[i].isNull())
                painter.drawPixmap(0, 0, mBasePixmaps[i]);
        return;
    }
    const QPixmap& base = mConnected ? mBasePixmaps[1] : mBasePixmaps[0];
    if (!base.isNull())
        painter.drawPixmap(0, 0, base);
    if (!mRotatedPointer.isNull())
        painter.drawPixmap(pointerAt, mRotatedPointer);
}

void cInfiniteRotaryWidget::paintEvent(QPaintEvent*)
{
    if (!mRotatedPointerValid)
        RotatePointer();
    if (mImages != nullptr)
        PaintRotary();
}

void cInfiniteRotaryWidget::resizeEvent(QResizeEvent*)
{
    if (mImages == nullptr)
        CalculatePointerGeometry();
    else
        CreateRotaryPixmaps();
}

void cInfiniteRotaryWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mPressPointerPosition = QCursor::pos();
    setCursor(Qt::BlankCursor);
    mLastMousePoint = QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
    mDragging = !mDragDisabled;
    if (MayConnect())
        emit ToggleConnection();
}

void cInfiniteRotaryWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !mDragging)
        return;
    const QPoint point(qRound(event->localPos().x()), qRound(event->localPos().y()));
    // One step a pixel: right and up turn clockwise.
    const SWORD steps = SWORD((point.x() - mLastMousePoint.x()) - (point.y() - mLastMousePoint.y()));
    mLastDragDelta = UWORD(steps);
    mLastMousePoint = point;
    Turn(steps);
}

void cInfiniteRotaryWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The pointer reappears where the drag began.
    QCursor::setPos(mPressPointerPosition);
    unsetCursor();
    mDragging = false;
}
