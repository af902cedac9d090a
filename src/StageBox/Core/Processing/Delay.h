#pragma once

#include "JXNet/Core/NetObjct.h"

// A channel or bus delay: parameter 4096 the delay in samples, 4097 the bypass, 4098
// reserved. It keeps the values and tells its subscribers; the timed write to the
// hardware belongs to its driver.
class cDelay : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 3;

    explicit cDelay(const char* name);
    ~cDelay() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetDelay() const { return mDelay; }
    bool IsBypassed() const { return mBypass; }

private:
    UWORD mDelay = 0;
    bool mBypass = false;
};
