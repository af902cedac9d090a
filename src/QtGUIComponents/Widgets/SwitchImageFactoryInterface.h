#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QString>

class cSwitchImages;

// Builds the image sets of switches: the project's factory implements it, and the caching
// cSwitchImageFactory implements it by delegation.
class cSwitchImageFactoryInterface
{
public:
    virtual ~cSwitchImageFactoryInterface() = default;
    virtual UBYTE GetDefaultNumberOfSwitchStates(QString style) const = 0;
    // A new image set for a switch of this size, or null when the style is unknown.
    virtual cSwitchImages* CreateSwitchImages(int width, int height, QString style) = 0;
};

// The project factory behind cSwitchImageFactory; set by the application at start-up.
extern cSwitchImageFactoryInterface* gProjectSwitchImageFactory;
