#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Gate of one input or stereo pair.
class cGateIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;

    cGateIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cGateIntermediate() override;
};
