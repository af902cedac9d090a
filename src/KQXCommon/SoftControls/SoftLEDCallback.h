#pragma once

#include "JXNet/Core/JXTypes.h"

// Told when a soft control's LED changes.
class cSoftLEDCallback
{
public:
    virtual ~cSoftLEDCallback() = default;
    virtual void SoftLEDChanged() {}
};
