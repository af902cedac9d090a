#pragma once

#include "JXNet/Core/ContCtrl.h"

class cRotaryUSBDriver;

// An absolute rotary over one encoder: each poll turns the counts gathered since the last one
// into a value within the range.
class cRotaryDriver : public cContinuousControllerDriver
{
public:
    cRotaryDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* owner, UBYTE encoder, bool enabled);
    ~cRotaryDriver() override;

    UBYTE GetTouched() override { return 0; }
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override;

    // Movement gathered while disabled is discarded either way.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    UWORD GetStep() const { return mStep; }
    UBYTE GetEncoder() const { return mEncoder; }

private:
    UBYTE mEncoder;
    cRotaryUSBDriver* mOwner;
    UWORD mValue = 0;
    UWORD mStep;
    bool mEnabled;
};
