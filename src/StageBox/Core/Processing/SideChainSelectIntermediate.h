#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Side-chain source of a gate or compressor.
class cSideChainSelectIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cSideChainSelectIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cSideChainSelectIntermediate() override;
};
