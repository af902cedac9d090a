#pragma once

#include "JXNet/Core/JXTypes.h"

// Told by the soft-assignment helpers when an FX send or FX return comes into or goes out of use.
class cSCJXShortFXListener
{
public:
    virtual ~cSCJXShortFXListener() = default;
    virtual void ShortFXSendChanged() {}
    virtual void ShortFXReturnChanged() {}
};
