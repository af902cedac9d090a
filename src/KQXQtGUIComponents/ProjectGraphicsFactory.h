#pragma once

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

// The program's drawing factory behind the widget library's image cache.
class cProjectGraphicsFactory : public cGraphicsFactoryInterface
{
public:
    cProjectGraphicsFactory() = default;
    ~cProjectGraphicsFactory() override = default;
};
