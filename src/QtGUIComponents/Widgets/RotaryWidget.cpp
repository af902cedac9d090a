#include "QtGUIComponents/Widgets/RotaryWidget.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/RotaryImages.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtGlobal>
#include <QtMath>
#include <cmath>

namespace
{
const QPen& ConnectedRingPen()
{
    static const QPen pen(QBrush(QColor(255, 165, 0)), 4, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    return pen;
}
} // namespace

cRotaryWidget::cRotaryWidget(int flags, QWidget* parent) : cUserControl(flags, parent)
{
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
    Repaint();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    UpdateDialGeometry();
    connect(this, &cRotaryWidget::RequestPixmapUpdate, this, &cRotaryWidget::CreateRotary);
    emit RequestPixmapUpdate();
}

cRotaryWidget::~cRotaryWidget()
{
    EmitAboutToBeDeleted();
}

QSize cRotaryWidget::sizeHint() const
{
    return QSize(15, 15);
}

QSize cRotaryWidget::minimumSizeHint() const
{
    return QSize(15, 15);
}

void cRotaryWidget::setStyleSheet(const QString&)
{
}

void cRotaryWidget::SetStandardSize(eStandardRotarySizes size)
{
    int side;
    switch (size)
    {
    case ROTARY_SIZE_LARGE:
        side = 80;
        break;
    case ROTARY_SIZE_MEDIUM:
        side = 40;
        break;
    case ROTARY_SIZE_SMALL:
        side = 35;
        break;
    case ROTARY_SIZE_TINY:
        side = 20;
        break;
    default:
        LogError(JX_HERE, "SetStandardSize unhandled Size: %d", int(size));
        return;
    }
    setFixedSize(side, side);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void cRotaryWidget::SetRotaryImageData(sRotaryImages& images, bool resize)
{
    mImages = &images;
    mStepAngle = UBYTE(images.mDegreesPerStep & 0xFF);
    mSteps = images.mSteps;
    mXMargin = images.mMarginX;
    mYMargin = images.mMarginY;
    mMinAngle = 0;
    mMaxAngle = mSpan = int(mSteps) * int(mStepAngle);
    if (resize)
    {
        setFixedSize(int(images.mBaseOff.width() + 2 * mXMargin), int(images.mBaseOff.height() + 2 * mYMargin));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    emit RequestPixmapUpdate();
    SetPositionNoSignal(GetPosition());
}

void cRotaryWidget::SetColour(const QColor& colour)
{
    mColour = colour;
    emit RequestPixmapUpdate();
}

void cRotaryWidget::SetMarkerColour(const QColor& colour)
{
    mMarkerColour = colour;
    Repaint();
}

void cRotaryWidget::SetArcMode(int mode)
{
    mArcMode = mode;
    if (mode == 1)
    {
        mShowArc = true;
        mArcStart = 225;
        mArcOffset = 0;
    }
    else if (mode == 2)
    {
        mShowArc = true;
        mArcStart = 90;
        mArcOffset = mSpan / 2;
    }
    else if (mode == 0)
    {
        mShowArc = false;
    }
    Repaint();
}

void cRotaryWidget::SetArcInset(float inset)
{
    if (inset == mArcInset)
        return;
    mArcInset = inset;
    Repaint();
}

void cRotaryWidget::SetBackgroundColour(const QColor& colour)
{
    mBackgroundColour = colour;
    mFillBackground = true;
    if (colour.alpha() == 255)
        SetOpaquePaintStyle(this);
    else
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    Repaint();
}

int cRotaryWidget::AngleOfPosition(float position) const
{
    const float p = qBound(0.0f, position, 1.0f);
    const int k = qBound(0, int(p * float(mSteps)), int(mSteps));
    return qBound(mMinAngle, mMinAngle + k * int(mStepAngle), mMaxAngle);
}

void cRotaryWidget::SetPositionNoSignal(float position)
{
    const float p = qBound(0.0f, position, 1.0f);
    mPosition.store(p);
    mAngle.store(AngleOfPosition(p));
    mRotatedPixmapValid = false;
    Repaint();
}

void cRotaryWidget::SetPosition(float position)
{
    const float old = GetPosition();
    SetPositionNoSignal(position);
    const float now = GetPosition();
    if (now != old)
        emit PositionChanged(now);
}

void cRotaryWidget::SetMarkerPosition(float position)
{
    const int angle = AngleOfPosition(position);
    mMarkerAngle = angle + (mImages != nullptr ? 135 : 90);
    UpdateMarkerLine();
    Repaint();
}

void cRotaryWidget::UpdateMarkerLine()
{
    const double theta = qDegreesToRadians(double(mMarkerAngle));
    const double cx = width() / 2.0;
    const double cy = height() / 2.0;
    mMarkerLine = QLineF(cx + mRadius * std::cos(theta), cy + mRadius * std::sin(theta), cx + cx * std::cos(theta),
                         cy + cy * std::sin(theta));
}

void cRotaryWidget::UpdateDialGeometry()
{
    const int w = width();
    const int h = height();
    mRadius = float(std::floor(0.4 * qMin(w, h)));
    mDiameter = 2 * mRadius;
    mYMargin = float(h / 2) - mRadius;
    mXMargin = float(w / 2) - mRadius;
    if (mMarkerAngle != 0)
        UpdateMarkerLine();
}

void cRotaryWidget::CreateRotary()
{
    if (mImages != nullptr)
        CreateImagePixmaps();
    else
        CreateVectorRotary();
}

void cRotaryWidget::CreateVectorRotary()
{
    const int w = width();
    const int h = height();
    const int d = int(mDiameter);
    const float r = mRadius;
    mPointerPixmap = QPixmap(qMax(d, 0), qMax(d, 0));
    mPointerPixmap.fill(QColor(0, 0, 0, 0));
    mDialRect = QRect(int(mXMargin), int(mYMargin), int(w - 2 * mXMargin), int(h - 2 * mYMargin));
    mPointerWidth = float(qMin(w, h) / 10);
    if (d > 0)
    {
        QPainter painter(&mPointerPixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(QPen(QColor(0, 0, 0, 255), 0.5));
        painter.setBrush(mShowArc ? QColor(70, 70, 70, 190) : mColour);
        painter.drawEllipse(QRectF(0.5, 0.5, d - 1, d - 1));
        int length = int(2 * r);
        if (mShowArc)
            length = int(0.75 * length);
        const QLineF pointer(r, r, r, length);
        painter.setPen(QPen(QBrush(QColor(0, 0, 0, 128)), mPointerWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(pointer);
        painter.setPen(
            QPen(QBrush(QColor(255, 255, 255)), 0.5 * mPointerWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(pointer);
    }
    const int c = int(r - 5);
    mGradient = std::make_unique<QRadialGradient>(QPointF(c, c), r);
    mGradient->setColorAt(0, QColor(255, 255, 255, 150));
    mGradient->setColorAt(0.1, QColor(255, 255, 255, 140));
    mGradient->setColorAt(0.5, QColor(255, 255, 255, 100));
    mGradient->setColorAt(0.75, QColor(255, 255, 255, 20));
    mGradient->setColorAt(0.95, QColor(32, 32, 32, 90));
    mGradient->setColorAt(1, QColor(32, 32, 32, 80));
    mDialPath = std::make_unique<QPainterPath>();
    mDialPath->addEllipse(QRectF(0, 0, mDiameter, mDiameter));
    mDialPath->translate(int(mXMargin), int(mYMargin));
    mRingPath = std::make_unique<QPainterPath>();
    mRingPath->addEllipse(QRectF(mXMargin + 2, mYMargin + 2, mDiameter - 4, mDiameter - 4));
    mRotatedPixmapValid = false;
    Repaint();
}

void cRotaryWidget::CreateImagePixmaps()
{
    if (mImages == nullptr)
        return;
    const int w = width();
    const int h = height();
    mDialRect = QRect(int(mXMargin), int(mYMargin), int(w - 2 * mXMargin), int(h - 2 * mYMargin));
    const QImage* images[3] = {&mImages->mBaseOff, &mImages->mBaseOn, &mImages->mDisabledOverlay};
    std::unique_ptr<QPixmap[]> pixmaps(new QPixmap[3]);
    for (int i = 0; i < 3; ++i)
    {
        pixmaps[i] = QPixmap(w, h);
        pixmaps[i].fill(QColor(0, 0, 0, 0));
        QPainter painter(&pixmaps[i]);
        cDrawingUtility::SetRenderHints(&painter);
        painter.drawImage(mDialRect, *images[i], images[i]->rect());
    }
    mBasePixmaps = std::move(pixmaps);
    mRadius = float(std::floor(0.5 * mImages->mPointer.width()));
    mDiameter = 2 * mRadius;
    const int side = int(mDiameter);
    mPointerPixmap = QPixmap(side, side);
    mPointerPixmap.fill(QColor(0, 0, 0, 0));
    if (side > 0)
    {
        QPainter painter(&mPointerPixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.translate(mRadius, mRadius);
        painter.rotate(mImages->mPointerRestAngle);
        painter.translate(-mRadius, -mRadius);
        painter.drawImage(0, 0, mImages->mPointer);
    }
    mRotatedPixmapValid = false;
    Repaint();
}

void cRotaryWidget::UpdateRotatedPixmap()
{
    const int d = qMax(int(mDiameter), 0);
    mRotatedPixmap = QPixmap(d, d);
    mRotatedPixmap.fill(QColor(0, 0, 0, 0));
    if (mPointerPixmap.isNull() || d == 0)
        return;
    // Marked valid before the angle is read: a driver's change after this point clears it again.
    mRotatedPixmapValid = true;
    QPainter painter(&mRotatedPixmap);
    cDrawingUtility::SetRenderHints(&painter);
    painter.translate(mRadius, mRadius);
    painter.rotate(mAngle.load());
    painter.translate(-mRadius, -mRadius);
    painter.drawPixmap(QRect(0, 0, d, d), mPointerPixmap);
}

void cRotaryWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mFillBackground)
        painter.fillRect(rect(), mBackgroundColour);
    if (!mRotatedPixmapValid)
        UpdateRotatedPixmap();
    cDrawingUtility::SetRenderHints(&painter);
    if (mMarkerAngle != 0)
    {
        painter.setPen(QPen(mMarkerColour, 1));
        painter.drawLine(mMarkerLine);
    }
    if (mImages == nullptr)
    {
        painter.drawPixmap(int(mXMargin), int(mYMargin), mRotatedPixmap);
        if (IsDisplayedAsConnected() && mRingPath)
            painter.strokePath(*mRingPath, ConnectedRingPen());
        if (isEnabled() && mDialPath && mGradient)
            painter.fillPath(*mDialPath, *mGradient);
    }
    else if (mBasePixmaps)
    {
        if (!isEnabled())
        {
            for (int i : {0, 2})
                if (!mBasePixmaps[i].isNull())
                    painter.drawPixmap(0, 0, mBasePixmaps[i]);
        }
        else
        {
            const QPixmap& base = IsDisplayedAsConnected() ? mBasePixmaps[1] : mBasePixmaps[0];
            if (!base.isNull())
                painter.drawPixmap(0, 0, base);
            if (!mRotatedPixmap.isNull())
                painter.drawPixmap(mDialRect, mRotatedPixmap);
        }
    }
    if (mShowArc)
    {
        painter.setPen(QPen(QBrush(mColour), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        QRectF arcRect(mXMargin, mYMargin, mDiameter, mDiameter);
        cDrawingUtility::ShrinkRect(arcRect, mImages == nullptr ? 0.5 : double(mArcInset));
        arcRect.setLeft(arcRect.left() + 0.3);
        const int span = mMinAngle + mArcOffset - mAngle.load();
        painter.drawArc(arcRect, mArcStart * 16, span * 16);
    }
}

void cRotaryWidget::resizeEvent(QResizeEvent*)
{
    if (mImages == nullptr)
        UpdateDialGeometry();
    CreateRotary();
}

void cRotaryWidget::TouchBegin(QPoint position)
{
    mSavedCursorPos = QCursor::pos();
    setCursor(Qt::BlankCursor);
    mLastTouchPoint = position;
    if (!IsDragging() && (mDraggable || !mPressTogglesConnection))
    {
        mDragging = true;
        emit DraggingChanged(true);
    }
    PublicToggleConnection();
    if (mShowConnectedWhileTouched)
        DisplayAsConnectedToExternalControl();
}

void cRotaryWidget::TouchUpdate(QPoint position)
{
    if (!IsDragging())
        return;
    const int d = (position.x() - mLastTouchPoint.x()) - (position.y() - mLastTouchPoint.y());
    mLastTouchPoint = position;
    float change = float(d) / float(mSpan);
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        change *= 0.125f;
    const float current = GetPosition();
    const float next = qBound(0.0f, current + change, 1.0f);
    if (next != current)
        SetPosition(next);
}

void cRotaryWidget::TouchEnd(QPoint)
{
    QCursor::setPos(mSavedCursorPos);
    unsetCursor();
    if (IsDragging())
    {
        mDragging = false;
        emit DraggingChanged(false);
    }
    if (mShowConnectedWhileTouched)
        DisplayAsDisconnectedFromExternalControl();
}

void cRotaryWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TouchBegin(event->pos());
}

void cRotaryWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        TouchUpdate(event->pos());
}

void cRotaryWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TouchEnd(event->pos());
}
