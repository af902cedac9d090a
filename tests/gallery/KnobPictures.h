#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

// Knob pictures the rotary gallery pages share: a dark 60 x 60 dial (with an orange ring for
// the connected look) and the translucent disabled overlay.
namespace KnobPictures
{
const QSize kKnobSize(60, 60);

inline QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

inline QImage Knob(bool ring)
{
    QImage image = Blank(kKnobSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ring ? QPen(QColor(240, 150, 30), 4) : QPen(QColor(20, 20, 22), 2));
    painter.setBrush(QColor(64, 66, 72));
    painter.drawEllipse(QRectF(3, 3, 54, 54));
    return image;
}

inline QImage DisabledOverlay()
{
    QImage image = Blank(kKnobSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 236, 236, 150));
    painter.drawEllipse(QRectF(2, 2, 56, 56));
    return image;
}
} // namespace KnobPictures
