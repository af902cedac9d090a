#pragma once

#include "JXNet/Core/JXTypes.h"

class cInputChannel;
class cMixChannel;

// Which sources feed the channels and which channels feed the outputs.
class cChannelMapper
{
public:
    cChannelMapper();
    virtual ~cChannelMapper();
    cChannelMapper(const cChannelMapper&) = delete;
    cChannelMapper& operator=(const cChannelMapper&) = delete;

    void ApplyStoredPatching(cInputChannel* const* inputChannels, cMixChannel* const* mixChannels) { (void)inputChannels; (void)mixChannels; ++mPatchingApplied; }
    int GetPatchingApplied() const { return mPatchingApplied; }

private:
    int mPatchingApplied = 0;
};
