#pragma once

#include "JXNet/Core/JXTypes.h"

// Told before (remove) and after a channel's source changes, so that the preamp that follows
// the channel can be let go and taken up again.
class iChannelMapperSourceListener
{
public:
    virtual ~iChannelMapperSourceListener() = default;

    virtual void CreateInputPreAmpAssignment(UBYTE channel, bool remove) = 0;
    virtual void CreateMixPreAmpAssignment(UBYTE mix, bool remove) = 0;
};
