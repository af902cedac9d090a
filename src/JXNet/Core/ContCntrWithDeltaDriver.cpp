#include "JXNet/Core/ContCntrWithDeltaDriver.h"

#include "JXNet/Core/LogFunctions.h"

cContinuousControllerWithDelta::cContinuousControllerWithDelta(const char* name, cContinuousControllerDriver* driver,
                                                               UWORD numberOfParameters)
    : cContinuousController(name, driver, numberOfParameters)
{
}

cContinuousControllerWithDelta::~cContinuousControllerWithDelta()
{
    UnregisterNetworkObject();
}

cContinuousControllerWithDeltaDriver* cContinuousControllerWithDelta::DeltaDriver() const
{
    return static_cast<cContinuousControllerWithDeltaDriver*>(mDriver);
}

void cContinuousControllerWithDelta::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != M_CONTINUOUS_CONTROLLER_DELTA)
    {
        cContinuousController::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                 mObjectName);
        return;
    }
    DeltaDriver()->ApplyDelta(message.GetSWORD(0));
    SendToInformList(message);
}

void cContinuousControllerWithDelta::GenerateDelta()
{
    int delta = DeltaDriver()->GetDelta();
    if (mSlowDelta)
    {
        if (!mDeltaHeld)
        {
            if (delta != 0)
            {
                mHeldDelta = static_cast<SWORD>(delta);
                mDeltaHeld = true;
                return;
            }
        }
        else
        {
            delta += mHeldDelta;
            mHeldDelta = 0;
            mDeltaHeld = false;
        }
    }
    if (delta == 0)
        return;
    // Two ticks' worth of movement can exceed a word; it goes out at the end of the scale.
    if (delta > 0x7FFF)
        delta = 0x7FFF;
    else if (delta < -0x8000)
        delta = -0x8000;
    cJXNetMessage message(2);
    message.mMethod = M_CONTINUOUS_CONTROLLER_DELTA;
    message.mSource = mHandle;
    message.SetSWORD(static_cast<SWORD>(delta), 0);
    SendToInformList(message);
}

void cContinuousControllerWithDelta::ActionTick()
{
    GenerateDelta();
    cContinuousController::ActionTick();
}

// ---------------------------------------------------------------------------------------------
cContinuousControllerWithDeltaDriver::cContinuousControllerWithDeltaDriver(const char* name, UWORD minimum,
                                                                           UWORD maximum, bool minimumIsOff,
                                                                           bool createObject)
    : cContinuousControllerDriver(name, minimum, maximum, minimumIsOff, false)
{
    if (name != nullptr && createObject)
        mAudioObject = new cContinuousControllerWithDelta(name, this, 5);
}

cContinuousControllerWithDeltaDriver::~cContinuousControllerWithDeltaDriver()
{
    DestroyAudioObject();
}

void cContinuousControllerWithDeltaDriver::UseSlowDeltaGeneration()
{
    if (mAudioObject == nullptr)
    {
        LogError(JX_HERE, "Audio object not created!");
        return;
    }
    if (auto* object = dynamic_cast<cContinuousControllerWithDelta*>(mAudioObject))
        object->SetSlowDeltaMode(true);
}
