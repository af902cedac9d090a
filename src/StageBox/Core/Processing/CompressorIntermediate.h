#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Compressor of one channel or stereo pair.
class cCompressorIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 9;

    cCompressorIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cCompressorIntermediate() override;
};
