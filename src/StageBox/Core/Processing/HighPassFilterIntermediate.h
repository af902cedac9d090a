#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// High-pass filter of one input or stereo pair.
class cHighPassFilterIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 3;

    cHighPassFilterIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName, double value);
    ~cHighPassFilterIntermediate() override;

    double GetValue() const { return mValue; }

private:
    double mValue;
};
