#include "Surface/Core/MotorFaderDriver.h"

#include "Surface/Core/MotorFaderUSBDriver.h"

cMotorFaderDriver::cMotorFaderDriver(const char* name, cMotorFaderUSBDriver* owner, UBYTE fader)
    : cContinuousControllerDriver(name, 0, 255, true, true), mFader(fader), mOwner(owner)
{
}

cMotorFaderDriver::~cMotorFaderDriver()
{
    // The net object calls back into this driver until it is gone.
    DestroyAudioObject();
}

UWORD cMotorFaderDriver::GetValue()
{
    return mOwner->GetFaderLevel(mFader);
}

void cMotorFaderDriver::SetValue(UWORD value)
{
    mOwner->SetFaderLevel(mFader, static_cast<UBYTE>(value & 0xFF));
}
