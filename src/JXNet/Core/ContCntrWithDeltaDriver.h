#pragma once

#include "JXNet/Core/ContCtrl.h"

class cContinuousControllerWithDeltaDriver;

// A continuous controller that also reports relative movement (an encoder's delta).
class cContinuousControllerWithDelta : public cContinuousController
{
public:
    cContinuousControllerWithDelta(const char* name, cContinuousControllerDriver* driver, UWORD numberOfParameters);
    ~cContinuousControllerWithDelta() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;

    // The delta step of a tick: reads the driver's movement and tells the subscribers.
    void GenerateDelta();
    void SetSlowDeltaMode(bool slow) { mSlowDelta = slow; }

protected:
    cContinuousControllerWithDeltaDriver* DeltaDriver() const;

    bool mSlowDelta = false;
    SWORD mHeldDelta = 0;
    bool mDeltaHeld = false;
};

class cContinuousControllerWithDeltaDriver : public cContinuousControllerDriver
{
public:
    cContinuousControllerWithDeltaDriver(const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff,
                                         bool createObject);
    ~cContinuousControllerWithDeltaDriver() override;

    virtual SWORD GetDelta() = 0;
    virtual void ApplyDelta(SWORD delta) = 0;

    void UseSlowDeltaGeneration();
};
