#pragma once

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

// The program's drawing factory behind the widget library's picture cache. Until the styles
// are drawn, every maker answers a plain picture of the requested size in a colour taken from
// the style text, so each style still looks the same every time and differs from the others;
// meter bars are plain bars, lit or dim.
class cProjectGraphicsFactory : public cGraphicsFactoryInterface
{
public:
    cProjectGraphicsFactory() = default;
    ~cProjectGraphicsFactory() override = default;

    MM_GRAPHICS_FACTORY_MAKERS(MM_GRAPHICS_MAKER_OVERRIDE)

private:
    static QPixmap Picture(const char* maker, QSize size, const QString& style);
    static QPixmap PlainPicture(QSize size, const QString& style);
};
