#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// The user-facing side of an input's (or stereo pair's) high-pass filter: it takes bypass,
// frequency and slope type, computes both stages and sends the complete filter record to
// the filter objects.
class cHighPassFilterIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 4;
    enum : UWORD
    {
        P_FILTER_RECORD = PARAMETER_BASE,
        P_BYPASS = PARAMETER_BASE + 1,
        P_FREQUENCY = PARAMETER_BASE + 2,
        P_SLOPE = PARAMETER_BASE + 3,
    };

    cHighPassFilterIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName,
                                double scale);
    ~cHighPassFilterIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    double GetScale() const { return mScale; }
    UWORD GetFrequency() const { return mFrequency; }
    UBYTE GetSlope() const { return mSlope; }
    bool GetBypass() const { return mBypass; }

private:
    void ComputeAndSend();

    UWORD mFrequency = 0;
    UBYTE mSlope = 0;
    bool mBypass = true;
    double mScale;
};
