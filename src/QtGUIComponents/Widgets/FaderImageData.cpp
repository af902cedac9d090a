#include "QtGUIComponents/Widgets/FaderImageData.h"

#include "QtGUIComponents/Widgets/FaderWidget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

void cFaderImageData::WidgetResized()
{
}

void cFaderImageData::CreateFader()
{
    if (mOwner == nullptr)
        return;
    static const QColor sEdgeGrey(55, 56, 57, 255);
    static const QColor sBlack(0, 0, 0, 255);
    static const QColor sIndexWhite(255, 255, 255, 255);
    static const QColor sOutlineGrey(102, 102, 102, 255);
    const int width = mOwner->width();
    const int capHeight = mOwner->GetCapHeight();
    if (width <= 0 || capHeight <= 0)
    {
        mCapPixmap = QPixmap();
        return;
    }
    QPixmap cap(width, capHeight);
    cap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&cap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(1, 1, width - 2, capHeight - 2), 5, 5, Qt::AbsoluteSize);
    QLinearGradient gradient(width / 2, 2, width / 2, capHeight - 2);
    gradient.setColorAt(0, sEdgeGrey);
    gradient.setColorAt(0.2, sBlack);
    gradient.setColorAt(0.8, sBlack);
    gradient.setColorAt(1, sEdgeGrey);
    painter.fillPath(outline, gradient);
    painter.setPen(QPen(QBrush(sIndexWhite), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(0, capHeight / 2, width, capHeight / 2);
    painter.setPen(QPen(QBrush(sOutlineGrey), 2));
    painter.drawPath(outline);
    painter.end();
    mCapPixmap = cap;
}

void cFaderImageData::CreateBackground()
{
    if (mOwner == nullptr)
        return;
    const int width = mOwner->width();
    const int height = mOwner->height();
    if (width <= 0 || height <= 0)
    {
        mBackgroundPixmap = QPixmap();
        return;
    }
    QPixmap background(width, height);
    background.fill(QColor(0, 0, 0, 0));
    QPainter painter(&background);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath slot;
    slot.addRoundedRect(QRectF(width / 2 - 3, 0.5, 6, height - 1), 3, 3);
    painter.fillPath(slot, QColor(0, 0, 0, 255));
    if (mOwner->IsDisplayedAsConnected())
        painter.fillPath(slot, QColor(255, 165, 0, 170));
    painter.end();
    mBackgroundPixmap = background;
}
