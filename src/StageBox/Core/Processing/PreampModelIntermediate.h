#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// A relay that lets the screens address one preamp model for a mono input or a stereo pair:
// it keeps a copy of the eleven settings and passes every change on.
class cPreampModelIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 11;

    cPreampModelIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cPreampModelIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetValue(UWORD method) const
    {
        return method >= PARAMETER_BASE && method < PARAMETER_BASE + NUMBER_OF_PARAMETERS
                 ? mValues[method - PARAMETER_BASE]
                 : 0;
    }

private:
    UWORD mValues[NUMBER_OF_PARAMETERS] = {};
};
