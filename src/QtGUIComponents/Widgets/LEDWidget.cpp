#include "QtGUIComponents/Widgets/LEDWidget.h"

#include "AES-Standards/Convert.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QRadialGradient>

cLEDWidget::cLEDWidget(QWidget* parent) : cLEDWidgetBase(parent)
{
    mSquishable = true;
    connect(this, &cLEDWidget::RequestPixmapUpdate, this, &cLEDWidget::CreateLED);
    emit RequestPixmapUpdate();
}

cLEDWidget::~cLEDWidget()
{
    emit AboutToBeDeleted();
}

void cLEDWidget::SetColour(const QColor& colour)
{
    mColour = colour;
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetImage(const QImage* images, bool fixSize)
{
    if (images == nullptr)
        return;
    mImages[0] = images[0];
    mImages[1] = images[1];
    mHasImages = true;
    if (fixSize)
    {
        setFixedSize(mImages[0].width(), mImages[0].height());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetMask(UBYTE mask)
{
    mMask = mask;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cLEDWidget::SetLED(bool NewState)
{
    const bool state = mInvert ? !NewState : NewState;
    if (state == mState)
        return;
    // Listeners connected directly still read the old State inside their slot.
    emit StateChanged();
    mState = state;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cLEDWidget::SetLED(UBYTE NewState)
{
    if (mMask != 0)
        SetLED(static_cast<bool>((NewState & mMask) == mMask));
    else
        SetLED(UBYTEToBool(NewState));
}

void cLEDWidget::CreateLED()
{
    const int w = width();
    const int h = height();
    QPixmap off(w, h);
    QPixmap on(w, h);
    off.fill(QColor(0, 0, 0, 0));
    on.fill(QColor(0, 0, 0, 0));
    if (w <= 0 || h <= 0)
    {
        // Nothing to draw on yet; the next render after sizing draws the lamp.
    }
    else if (mHasImages)
    {
        QPainter offPainter(&off);
        cDrawingUtility::SetRenderHints(&offPainter);
        offPainter.drawImage(QRect(0, 0, w, h), mImages[0], mImages[0].rect());
        QPainter onPainter(&on);
        cDrawingUtility::SetRenderHints(&onPainter);
        onPainter.drawImage(QRect(0, 0, w, h), mImages[1], mImages[1].rect());
    }
    else
    {
        QColor darkColour = mColour.darker(200);
        darkColour.setAlpha(darkColour.alpha() / 2);
        QPainter onPainter(&on);
        QPainter offPainter(&off);
        cDrawingUtility::SetRenderHints(&onPainter);
        cDrawingUtility::SetRenderHints(&offPainter);
        const int d = qMin(w, h) - 2;
        const QRect outline(w / 2 - d / 2, h / 2 - d / 2, d, d);
        const QPen pen(QColor(0, 0, 0, 255));
        onPainter.setPen(pen);
        onPainter.setBrush(QBrush(mColour, Qt::SolidPattern));
        offPainter.setPen(pen);
        offPainter.setBrush(QBrush(darkColour, Qt::SolidPattern));
        onPainter.drawEllipse(outline);
        offPainter.drawEllipse(outline);
        // A white sheen, strongest towards the bottom left.
        QRadialGradient sheen(QPointF(3.0, h + 3), d);
        sheen.setColorAt(0.0, QColor(255, 255, 255, 200));
        sheen.setColorAt(1.0, QColor(255, 255, 255, 50));
        QPainterPath path;
        path.addEllipse(outline);
        onPainter.fillPath(path, sheen);
        offPainter.fillPath(path, sheen);
    }
    mPixmaps[0] = off;
    mPixmaps[1] = on;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cLEDWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    const QPixmap& picture = mPixmaps[mState ? 1 : 0];
    painter.drawPixmap(QRect(0, 0, width(), height()), picture, picture.rect());
}
