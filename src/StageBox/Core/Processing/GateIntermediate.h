#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Gate of one input or stereo pair, for the screens: it keeps the last value of each of the
// gate's seven parameters, and the right input's gate of a pair follows what is set here.
class cGateIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;
    enum : UWORD
    {
        P_TYPE = PARAMETER_BASE,
        P_IN = PARAMETER_BASE + 6,
    };

    cGateIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cGateIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The last value of parameter PARAMETER_BASE + index, as received (type and in as bytes).
    UWORD GetValue(int index) const { return mValues[index]; }

private:
    UWORD mValues[NUMBER_OF_PARAMETERS] = {};
};
