#include "JXNet/Core/MeterNet.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"

#include <algorithm>

namespace
{
// Ballistics run in full integer width and are kept on the scale, so a level stepping
// towards silence can never wrap round to full scale.
SWORD ClampToScale(int level)
{
    if (level < cMeterNet::METER_OFF)
        return cMeterNet::METER_OFF;
    if (level > 0x7FFF)
        return 0x7FFF;
    return static_cast<SWORD>(level);
}
} // namespace

cMeterNet::cMeterNet(const char* name, cMeterDisplayDriverBase* driver, SWORD riseStep, SWORD fallStep,
                     bool peakHold, UBYTE peakHoldTime)
    : cNetObject(name, 7, false, false)
    , mDriver(driver)
    , mRiseStep(riseStep)
    , mFallStep(fallStep)
    , mPeakHoldOn(peakHold)
    , mPeakHoldTime(peakHoldTime)
{
}

cMeterNet::~cMeterNet()
{
    UnregisterNetworkObject();
}

void cMeterNet::ApplyLevel(SWORD level, bool reset)
{
    if (mResetRequested.exchange(false))
        reset = true;
    if (reset || mFirstLevel)
    {
        mDisplayedLevel = level;
        mPeakLevel = level;
        mPeakHoldCountdown = 0;
        mFirstLevel = false;
        return;
    }
    const int displayed = mDisplayedLevel;
    if (displayed < level)
    {
        if (mRiseStep == INSTANT_RISE)
            mDisplayedLevel = level;
        else
            mDisplayedLevel = ClampToScale(std::min<int>(level, displayed + mRiseStep));
    }
    else
    {
        if (mFallStep == INSTANT_FALL)
            mDisplayedLevel = level;
        else
            mDisplayedLevel = ClampToScale(std::max<int>(level, displayed + mFallStep));
    }

    if (!mPeakHoldOn)
    {
        mPeakLevel = mDisplayedLevel;
        return;
    }
    if (level > mPeakLevel)
    {
        mPeakLevel = level;
        mPeakHoldCountdown = mPeakHoldTime;
    }
    else if (mPeakHoldCountdown != 0)
    {
        --mPeakHoldCountdown;
        if (mPeakHoldCountdown == 0)
        {
            mPeakLevel = level;
            mPeakHoldCountdown = mPeakHoldTime;
        }
    }
}

void cMeterNet::EntrypointMessage(cJXNetMessage& message)
{
    static constexpr UWORD kRequiredLength[7] = {2, 4, 2, 2, 1, 1, 1};
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + 7)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < kRequiredLength[message.mMethod - PARAMETER_BASE])
    {
        LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                 mObjectName);
        return;
    }
    switch (message.mMethod)
    {
    case M_METER_LEVEL:
        ApplyLevel(message.GetSWORD(0), message.mLength > 2 && message.GetUBYTE(2) != 0);
        mDriver->DisplayMeter(mDisplayedLevel, mPeakLevel);
        break;
    case M_METER_LEVEL_AND_PEAK:
        mDisplayedLevel = message.GetSWORD(0);
        mPeakLevel = message.GetSWORD(2);
        mDriver->DisplayMeter(mDisplayedLevel, mPeakLevel);
        break;
    case M_METER_RISE_STEP:
        mRiseStep = UWORDToSWORD(message.GetUWORD(0));
        mDriver->SetRiseStep(mRiseStep);
        break;
    case M_METER_FALL_STEP:
        mFallStep = UWORDToSWORD(message.GetUWORD(0));
        mDriver->SetFallStep(mFallStep);
        break;
    case M_METER_PEAK_HOLD_TIME:
        mPeakHoldTime = message.GetUBYTE(0);
        break;
    case M_METER_PEAK_HOLD:
        mPeakHoldOn = UBYTEToBool(message.GetUBYTE(0));
        break;
    case M_METER_OPTION:
        mDriver->SetMeterOption(UBYTEToBool(message.GetUBYTE(0)));
        break;
    }
    SendToInformList(message);
}

// ---------------------------------------------------------------------------------------------
cMeterDisplayDriverBase::cMeterDisplayDriverBase(const char* name, SWORD riseStep, SWORD fallStep, bool peakHold,
                                                 UBYTE peakHoldTime)
    : mRiseStep(riseStep)
    , mFallStep(fallStep)
{
    if (name != nullptr)
        mAudioObject = new cMeterNet(name, this, riseStep, fallStep, peakHold, peakHoldTime);
}

cMeterDisplayDriverBase::~cMeterDisplayDriverBase()
{
    DestroyAudioObject();
}

void cMeterDisplayDriverBase::SetMeterOption(bool)
{
}

void cMeterDisplayDriverBase::SetRiseStep(SWORD step)
{
    mRiseStep = step;
}

void cMeterDisplayDriverBase::SetFallStep(SWORD step)
{
    mFallStep = step;
}
