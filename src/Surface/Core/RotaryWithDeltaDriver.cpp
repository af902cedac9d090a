#include "Surface/Core/RotaryWithDeltaDriver.h"

#include "Surface/Core/RotaryUSBDriver.h"

template <typename tBase> SWORD tRotaryWithDelta<tBase>::GetDelta()
{
    mPendingDelta = mOwner != nullptr ? mOwner->TakeEncoderDelta(mEncoder) : 0;
    return mPendingDelta;
}

template <typename tBase> void tRotaryWithDelta<tBase>::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (mOwner != nullptr)
        mOwner->ClearEncoder(mEncoder);
}

template class tRotaryWithDelta<cContinuousControllerWithDeltaDriver>;
template class tRotaryWithDelta<cContinuousControllerWithDeltaAndInformWatchDriver>;

cRotaryWithDeltaDriver::cRotaryWithDeltaDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* owner,
                                               UBYTE encoder, bool enabled)
    : tRotaryWithDelta<cContinuousControllerWithDeltaDriver>(owner, encoder, enabled, name, minimum, maximum, false, true)
{
}

cRotaryWithDeltaDriver::~cRotaryWithDeltaDriver()
{
    DestroyAudioObject();
}

cRotaryWithDeltaAndInformWatchDriver::cRotaryWithDeltaAndInformWatchDriver(const char* name, UWORD minimum,
                                                                           UWORD maximum, cRotaryUSBDriver* owner,
                                                                           UBYTE encoder, bool enabled)
    : tRotaryWithDelta<cContinuousControllerWithDeltaAndInformWatchDriver>(owner, encoder, enabled, name, minimum,
                                                                            maximum, false)
{
}

cRotaryWithDeltaAndInformWatchDriver::~cRotaryWithDeltaAndInformWatchDriver()
{
    DestroyAudioObject();
}
