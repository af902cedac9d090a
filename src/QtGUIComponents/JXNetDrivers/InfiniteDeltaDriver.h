#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"

// A driver that only takes deltas: its net object has one parameter (4096, a signed delta)
// whose messages end here.
class cInfiniteDeltaDriver : public cAudioDriver
{
public:
    explicit cInfiniteDeltaDriver(const char* name);
    ~cInfiniteDeltaDriver() override;

    // Dispatch thread.
    virtual void DeltaReceived(SWORD delta) = 0;
};
