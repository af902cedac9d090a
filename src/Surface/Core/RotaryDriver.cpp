#include "Surface/Core/RotaryDriver.h"

#include "JXNet/Core/EncoderStep.h"
#include "Surface/Core/RotaryUSBDriver.h"

cRotaryDriver::cRotaryDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* owner, UBYTE encoder,
                             bool enabled)
    : cContinuousControllerDriver(name, minimum, maximum, false, true)
    , mEncoder(encoder)
    , mOwner(owner)
    , mStep(EncoderStepForSpan(GetRange()))
    , mEnabled(enabled)
{
}

cRotaryDriver::~cRotaryDriver()
{
    DestroyAudioObject();
}

UWORD cRotaryDriver::GetValue()
{
    const int counts = mEnabled && mOwner != nullptr ? mOwner->TakeEncoderDelta(mEncoder) : 0;
    if (counts != 0)
        mValue = MoveByEncoderCounts(mValue, counts, mStep, GetMinimum(), GetMaximum());
    return ToNetworkValue(mValue);
}

void cRotaryDriver::SetValue(UWORD value)
{
    mValue = ClampValue(value);
}

void cRotaryDriver::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    cContinuousControllerDriver::SetRange(minimum, maximum, minimumIsOff);
    mStep = EncoderStepForSpan(GetRange());
}

void cRotaryDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (mOwner != nullptr)
        mOwner->ClearEncoder(mEncoder);
}
