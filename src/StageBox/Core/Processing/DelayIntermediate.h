#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Delay of one channel or stereo pair.
class cDelayIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 2;

    cDelayIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cDelayIntermediate() override;
};
