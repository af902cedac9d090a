#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Graphic EQ of one mix channel or stereo pair.
class cGraphicEqIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 5;

    cGraphicEqIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cGraphicEqIntermediate() override;
};
