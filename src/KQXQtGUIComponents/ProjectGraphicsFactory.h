#pragma once

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

class QPainter;

// The program's drawing factory behind the widget library's picture cache: a pure function of
// size, style and screen scale, with no state of its own, so any thread may ask it. Makers not
// drawn yet answer a plain picture of the requested size in a colour taken from the style text,
// so each style still looks the same every time and differs from the others; meter bars are
// plain bars, lit or dim.
class cProjectGraphicsFactory : public cGraphicsFactoryInterface
{
public:
    cProjectGraphicsFactory() = default;
    ~cProjectGraphicsFactory() override = default;

    MM_GRAPHICS_FACTORY_MAKERS(MM_GRAPHICS_MAKER_OVERRIDE)

    // The round level number of a meter scale: the style is the text drawn.
    QPixmap CreateScaleBadge(QSize size, QString style);

private:
    // A picture of the size filled with transparent black.
    static QPixmap CreateTransparentPixmap(QSize size);
    // The common set-up: painter on the picture with the project's render hints.
    static void BeginPainting(QPainter& painter, QPixmap& pixmap);

    static QPixmap CreateProgressBarBackground(QSize size);
    static QPixmap CreateProgressBarEnd(QSize size);
    static QPixmap CreateProgressBarPixmap(QSize size);

    static QPixmap Picture(const char* maker, QSize size, const QString& style);
    static QPixmap PlainPicture(QSize size, const QString& style);
};
