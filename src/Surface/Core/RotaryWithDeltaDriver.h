#pragma once

#include "JXNet/Core/ContCntrWithDeltaDriver.h"
#include "JXNet/Core/EncoderStep.h"
#include "Surface/Core/ContinuousControllerWithDeltaAndInformWatchDriver.h"

class cRotaryUSBDriver;

// What the delta rotaries share: each tick the net object takes the counts as a delta for its
// subscribers, then the value applies that same delta once. A delta received from outside is
// ignored: the encoder is the only source of movement.
template <typename tBase> class tRotaryWithDelta : public tBase
{
public:
    template <typename... tArgs>
    tRotaryWithDelta(cRotaryUSBDriver* owner, UBYTE encoder, bool enabled, tArgs... baseArguments)
        : tBase(baseArguments...), mEncoder(encoder), mOwner(owner), mStep(EncoderStepForSpan(this->GetRange())),
          mEnabled(enabled)
    {
    }

    UBYTE GetTouched() override { return 0; }
    UWORD GetValue() override
    {
        if (mEnabled && mPendingDelta != 0)
            mValue = MoveByEncoderCounts(mValue, mPendingDelta, mStep, this->GetMinimum(), this->GetMaximum());
        mPendingDelta = 0;
        return this->ToNetworkValue(mValue);
    }
    void SetValue(UWORD value) override { mValue = this->ClampValue(value); }
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override
    {
        tBase::SetRange(minimum, maximum, minimumIsOff);
        mStep = EncoderStepForSpan(this->GetRange());
    }
    SWORD GetDelta() override;
    void ApplyDelta(SWORD) override {}

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    UWORD GetStep() const { return mStep; }
    UBYTE GetEncoder() const { return mEncoder; }

private:
    UBYTE mEncoder;
    cRotaryUSBDriver* mOwner;
    SBYTE mPendingDelta = 0;
    UWORD mValue = 0;
    UWORD mStep;
    bool mEnabled;
};

// A soft rotary of the Processing or Settings screens.
class cRotaryWithDeltaDriver : public tRotaryWithDelta<cContinuousControllerWithDeltaDriver>
{
public:
    cRotaryWithDeltaDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* owner, UBYTE encoder,
                           bool enabled);
    ~cRotaryWithDeltaDriver() override;
};

// A screen (TFT) rotary: also reports whether a page listens to it.
class cRotaryWithDeltaAndInformWatchDriver : public tRotaryWithDelta<cContinuousControllerWithDeltaAndInformWatchDriver>
{
public:
    cRotaryWithDeltaAndInformWatchDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* owner,
                                         UBYTE encoder, bool enabled);
    ~cRotaryWithDeltaAndInformWatchDriver() override;
};
