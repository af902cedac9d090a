#pragma once

#include "JXNet/Core/JXTypes.h"

// Told when the follow-pan settings change, so that following sends move to their sources'
// main pans. Listeners are never deleted through this interface.
class cFollowPanSettingsListener
{
public:
    virtual void FollowPanSettingsChanged(UWORD fadeTicks) = 0;

protected:
    ~cFollowPanSettingsListener() = default;
};
