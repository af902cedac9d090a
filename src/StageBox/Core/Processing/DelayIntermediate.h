#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Delay of one channel or stereo pair, for the screens; the right channel's delay of a pair
// follows what is set here.
class cDelayIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 3;
    enum : UWORD
    {
        P_DELAY = PARAMETER_BASE,
        P_BYPASS = PARAMETER_BASE + 1,
    };

    cDelayIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cDelayIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetDelay() const { return mDelay; }
    bool IsBypassed() const { return mBypass; }

private:
    UWORD mDelay = 0;
    bool mBypass = false;
};
