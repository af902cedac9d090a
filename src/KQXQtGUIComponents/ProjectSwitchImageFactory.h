#pragma once

#include "QtGUIComponents/Widgets/SwitchImageFactoryInterface.h"

// The program's builder of switch image sets behind the widget library's switch-image cache.
// It draws plain pictures: a rounded key (an oval for the oval styles) dark when off and in the
// style's colour when on; the three-state EQ-type switches show one to three pips. Pressed
// pictures are the normal ones shrunk to 98 %, disabled ones are darkened where opaque.
class cProjectSwitchImageFactory : public cSwitchImageFactoryInterface
{
public:
    cProjectSwitchImageFactory() = default;
    ~cProjectSwitchImageFactory() override = default;

    // 2 for the on/off button styles, 3 for the EQ-type switches, 0 for an unknown style.
    UBYTE GetDefaultNumberOfSwitchStates(QString style) const override;
    // A new set the caller owns, or null for an unknown style.
    cSwitchImages* CreateSwitchImages(int width, int height, QString style) override;
};
