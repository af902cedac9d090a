#include "Surface/Core/KQXMultiContinuousControllerDriver.h"

#include "Surface/Core/RotaryUSBDriver.h"

#include <cstdio>

cKQXMultiContinuousControllerDriver::cKQXMultiContinuousControllerDriver(const char* name, UBYTE numberOfChildren,
                                                                         const char* modeObjectName,
                                                                         cRotaryUSBDriver* owner, UBYTE encoder)
    : cMultiContinuousControllerDriverBase(name, numberOfChildren, modeObjectName), mEncoder(encoder), mOwner(owner)
{
    for (UBYTE child = 0; child < numberOfChildren; ++child)
    {
        char childName[128];
        std::snprintf(childName, sizeof childName, "%s - Child %02d", name, child + 1);
        new cMultiCCDriverChild(this, child, childName);
        SetChildDeltaEnabled(child, true);
    }
}

cKQXMultiContinuousControllerDriver::~cKQXMultiContinuousControllerDriver()
{
    // The children poll this object's encoder until they are gone: they go first.
    for (UBYTE child = 0; child < GetNumberOfControls(); ++child)
        delete GetChild(child);
}

SBYTE cKQXMultiContinuousControllerDriver::GetDelta()
{
    return mOwner != nullptr ? mOwner->TakeEncoderDelta(mEncoder) : 0;
}

void cKQXMultiContinuousControllerDriver::SetChildEnabled(UBYTE child, bool enabled)
{
    SetChildDeltaEnabled(child, enabled);
    if (mOwner != nullptr)
        mOwner->ClearEncoder(mEncoder);
}
