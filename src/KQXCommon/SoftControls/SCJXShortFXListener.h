#pragma once

#include "JXNet/Core/JXTypes.h"

// Told of short FX changes by the soft-assignment helpers.
class cSCJXShortFXListener
{
public:
    virtual ~cSCJXShortFXListener() = default;
    virtual void ShortFXChanged() {}
};
