#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Insert of one channel or stereo pair.
class cInsertIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cInsertIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cInsertIntermediate() override;
};
