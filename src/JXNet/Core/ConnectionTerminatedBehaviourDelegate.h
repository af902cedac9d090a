#pragma once

#include "JXNet/Core/JXTypes.h"

// Asked by the system builder what a closed connection does to its queued link commands:
// 0 drops only the commands waiting for that unit, 1 drops them all.
class cConnectionTerminatedBehaviourDelegate
{
public:
    virtual int ConnectionTerminated(UWORD connectionId) = 0;
    virtual ~cConnectionTerminatedBehaviourDelegate() = default;
};
