#pragma once

#include "JXNet/Core/ContCtrl.h"

class cMotorFaderUSBDriver;

// The driver behind "Control Surface Motor Fader %02d": the fader's level as a 0..255
// controller. The faders have no touch sense, so touch is never reported.
class cMotorFaderDriver : public cContinuousControllerDriver
{
public:
    cMotorFaderDriver(const char* name, cMotorFaderUSBDriver* owner, UBYTE fader);
    ~cMotorFaderDriver() override;

    UBYTE GetTouched() override { return 0; }
    UWORD GetValue() override;
    void SetValue(UWORD value) override;

    UBYTE GetFaderIndex() const { return mFader; }

private:
    UBYTE mFader;
    cMotorFaderUSBDriver* mOwner;
};
