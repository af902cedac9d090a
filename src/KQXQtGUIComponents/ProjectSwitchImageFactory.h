#pragma once

#include "QtGUIComponents/Widgets/SwitchImageFactoryInterface.h"

// The program's builder of switch image sets behind the widget library's switch-image cache.
class cProjectSwitchImageFactory : public cSwitchImageFactoryInterface
{
public:
    cProjectSwitchImageFactory() = default;
    ~cProjectSwitchImageFactory() override = default;

    UBYTE GetDefaultNumberOfSwitchStates(QString style) const override;
    cSwitchImages* CreateSwitchImages(int width, int height, QString style) override;
};
