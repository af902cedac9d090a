#pragma once

#include "JXNet/Core/MeterNet.h"

class cMeterDriverBase;

// The driver of one meter: owns the meter net object, which applies the ballistics, and
// hands the shown level and peak to its receiver on the syscall thread.
class cMeterWidgetDisplayDriver : public cMeterDisplayDriverBase
{
public:
    // name: the net object's name; null makes no net object.
    cMeterWidgetDisplayDriver(cMeterDriverBase* meter, const char* name, SWORD attackStep, SWORD decayStep,
                              bool peakHold, UBYTE peakHoldTicks);
    ~cMeterWidgetDisplayDriver() override;

    // Syscall thread, from the net object.
    virtual void SetMeterValues(SWORD level, SWORD peak);
    virtual void SetEnabled(UBYTE state);

    // GUI thread. A change of limits also shows the next level without ballistics.
    void SetBallistics(SWORD attackStep, SWORD decayStep);
    void SetAttackStep(SWORD attackStep);
    void SetDecayStep(SWORD decayStep);
    void ResetMeter();

    // Null without a net object.
    const char* GetNetObjectName() const;
    cMeterNet* GetMeterNet() const { return mMeterNet; }

protected:
    void DisplayMeter(SWORD level, SWORD peak) override;
    void SetMeterOption(bool option) override;

private:
    void ApplyLimits();

    cMeterDriverBase* mMeter;
    cMeterNet* mMeterNet;
};
