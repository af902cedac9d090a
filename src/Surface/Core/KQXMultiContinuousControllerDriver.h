#pragma once

#include "JXNet/Core/MultiCCDriver.h"

class cRotaryUSBDriver;

// A multi-function rotary: one encoder shared by several controls, of which the mode object's
// selection moves one.
class cKQXMultiContinuousControllerDriver : public cMultiContinuousControllerDriverBase
{
public:
    cKQXMultiContinuousControllerDriver(const char* name, UBYTE numberOfChildren, const char* modeObjectName,
                                        cRotaryUSBDriver* owner, UBYTE encoder);
    ~cKQXMultiContinuousControllerDriver() override;

    SBYTE GetDelta() override;
    UBYTE GetEncoder() const { return mEncoder; }
    // Enabling or disabling a child discards the movement gathered meanwhile.
    void SetChildEnabled(UBYTE child, bool enabled);

private:
    UBYTE mEncoder;
    cRotaryUSBDriver* mOwner;
};
