#include "QtGUIComponents/JXNetDrivers/MeterWidgetDisplayDriver.h"

#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/MeterDriverBase.h"

#include <algorithm>

cMeterWidgetDisplayDriver::cMeterWidgetDisplayDriver(cMeterDriverBase* meter, const char* name, SWORD attackStep,
                                                     SWORD decayStep, bool peakHold, UBYTE peakHoldTicks)
    : cMeterDisplayDriverBase(name, attackStep, decayStep, peakHold, peakHoldTicks)
    , mMeter(meter)
{
    if (mMeter != nullptr)
        mMeter->SetControlName(name);
    mMeterNet = static_cast<cMeterNet*>(mAudioObject);
}

cMeterWidgetDisplayDriver::~cMeterWidgetDisplayDriver()
{
    // The net object may be handling a message that calls back into this driver.
    DestroyAudioObject();
    mMeterNet = nullptr;
}

void cMeterWidgetDisplayDriver::DisplayMeter(SWORD level, SWORD peak)
{
    SetMeterValues(level, peak);
}

void cMeterWidgetDisplayDriver::SetMeterOption(bool option)
{
    SetEnabled(option ? 1 : 0);
}

void cMeterWidgetDisplayDriver::SetMeterValues(SWORD level, SWORD peak)
{
    if (mMeter != nullptr)
        mMeter->NewMeterValueLog(level, std::max(level, peak));
}

void cMeterWidgetDisplayDriver::SetEnabled(UBYTE state)
{
    if (mMeter != nullptr)
        mMeter->SetActive(state != 0);
}

void cMeterWidgetDisplayDriver::SetBallistics(SWORD attackStep, SWORD decayStep)
{
    if (attackStep == mRiseStep && decayStep == mFallStep)
        return;
    mRiseStep = attackStep;
    mFallStep = decayStep;
    ApplyLimits();
}

void cMeterWidgetDisplayDriver::SetAttackStep(SWORD attackStep)
{
    if (attackStep == mRiseStep)
        return;
    mRiseStep = attackStep;
    ApplyLimits();
}

void cMeterWidgetDisplayDriver::SetDecayStep(SWORD decayStep)
{
    if (decayStep == mFallStep)
        return;
    mFallStep = decayStep;
    ApplyLimits();
}

void cMeterWidgetDisplayDriver::ApplyLimits()
{
    if (mMeterNet == nullptr)
        return;
    // The net object reads its limits while it handles messages.
    LockRegistry();
    mMeterNet->SetRiseStep(mRiseStep);
    mMeterNet->SetFallStep(mFallStep);
    mMeterNet->RequestReset();
    UnlockRegistry();
}

void cMeterWidgetDisplayDriver::ResetMeter()
{
    if (mMeterNet == nullptr)
        return;
    LockRegistry();
    mMeterNet->RequestReset();
    UnlockRegistry();
}

const char* cMeterWidgetDisplayDriver::GetNetObjectName() const
{
    return mMeterNet != nullptr ? mMeterNet->GetObjectName() : nullptr;
}
