#include "QtGUIComponents/Widgets/ImageWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"

#include <QPainter>
#include <QResizeEvent>

cImageWidget::cImageWidget(QWidget* parent) : cSquishableWidget(parent)
{
    mSquishable = false;
    setMinimumSize(1, 1);
}

void cImageWidget::SetPixmap(const QPixmap& pixmap, int mode)
{
    if (pixmap.isNull())
        return;
    mPixmap = pixmap;
    mScalingMode = mode;
    if (mode == 0)
    {
        setMinimumSize(pixmap.size());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cImageWidget::SetImage(const QImage& image, int mode)
{
    SetPixmap(QPixmap::fromImage(image), mode);
}

void cImageWidget::SetStyle(const QString& style, int mode)
{
    mStyle = style;
    mHasStyle = true;
    SetPixmap(cGraphicsFactory::Instance()->GetIconPixmap(size(), style), mode);
}

QSize cImageWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize cImageWidget::minimumSizeHint() const
{
    return minimumSize();
}

void cImageWidget::paintEvent(QPaintEvent*)
{
    if (mPixmap.isNull())
        return;
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    if (mScalingMode == 1)
        painter.drawPixmap(QRect(0, 0, width(), height()), mPixmap, mPixmap.rect());
    else
        painter.drawPixmap(0, 0, mPixmap);
}

void cImageWidget::resizeEvent(QResizeEvent* event)
{
    // A styled picture follows the widget's size, and the widget then keeps that size.
    if (mHasStyle)
        SetPixmap(cGraphicsFactory::Instance()->GetIconPixmap(event->size(), mStyle), 0);
    cDrawingUtility::ThreadSafeUpdate(this);
}
