#pragma once

#include "QtGUIComponents/Widgets/SwitchImageFactoryInterface.h"

// The process-wide cache of switch image sets; asks gProjectSwitchImageFactory on a miss.
class cSwitchImageFactory : public cSwitchImageFactoryInterface
{
public:
    // Created on first call.
    static cSwitchImageFactory* Instance();
    // Called once at shut-down.
    static void Destroy();
    static bool Exists();

    UBYTE GetDefaultNumberOfSwitchStates(QString style) const override;
    cSwitchImages* CreateSwitchImages(int width, int height, QString style) override;

private:
    cSwitchImageFactory() = default;
    ~cSwitchImageFactory() override = default;
};
