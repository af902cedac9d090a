#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Preamp model of one input or stereo pair, over its one or two drivers.
class cPreampModelIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cPreampModelIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cPreampModelIntermediate() override;
};
