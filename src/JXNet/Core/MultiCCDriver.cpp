#include "JXNet/Core/MultiCCDriver.h"

#include "JXNet/Core/EncoderStep.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"

cMultiCCDriverChild::cMultiCCDriverChild(cMultiContinuousControllerDriverBase* multiController, UBYTE index,
                                         const char* name)
    : cContinuousControllerDriver(name, 0, 0xFFFF, false, true)
    , mMultiController(multiController)
    , mIndex(index)
{
    UpdateDeltaMultiplier();
    if (mMultiController != nullptr)
        mMultiController->AttachChild(index, this);
}

cMultiCCDriverChild::~cMultiCCDriverChild()
{
    DestroyAudioObject();
    if (mMultiController != nullptr)
        mMultiController->DetachChild(mIndex, this);
}

UWORD cMultiCCDriverChild::GetValue()
{
    if (mMultiController != nullptr && mIndex == mMultiController->GetSelectedControl())
    {
        const int delta = mMultiController->GetDelta();
        if (mMultiController->IsChildDeltaEnabled(mIndex) && delta != 0)
        {
            mValue = MoveByEncoderCounts(mValue, delta, mDeltaMultiplier, GetMinimum(), GetMaximum());
        }
    }
    return ToNetworkValue(mValue);
}

void cMultiCCDriverChild::SetValue(UWORD value)
{
    mValue = ClampValue(value);
}

void cMultiCCDriverChild::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    cContinuousControllerDriver::SetRange(minimum, maximum, minimumIsOff);
    UpdateDeltaMultiplier();
}

void cMultiCCDriverChild::UpdateDeltaMultiplier()
{
    mDeltaMultiplier = EncoderStepForSpan(mRange);
}

// ---------------------------------------------------------------------------------------------
cMultiContinuousControllerDriverBase::cMultiContinuousControllerDriverBase(const char* name, UBYTE numberOfControls,
                                                                           const char* selectorPath)
    : cNetObject(name, 1, false, false)
    , mNumberOfControls(numberOfControls)
    , mControls(new cMultiCCDriverChild*[numberOfControls]())
    , mDeltaEnabled(new UBYTE[numberOfControls]())
{
    if (selectorPath != nullptr)
        QueueParameterLink(selectorPath, PARAMETER_BASE, name, PARAMETER_BASE, false, false, true);
}

cMultiContinuousControllerDriverBase::~cMultiContinuousControllerDriverBase()
{
    UnregisterNetworkObject();
    for (UBYTE i = 0; i < mNumberOfControls; ++i)
    {
        cMultiCCDriverChild* child = mControls[i];
        mControls[i] = nullptr;
        delete child;
    }
    delete[] mControls;
    delete[] mDeltaEnabled;
}

void cMultiContinuousControllerDriverBase::AttachChild(UBYTE index, cMultiCCDriverChild* child)
{
    if (index >= mNumberOfControls)
    {
        LogError(JX_HERE, "Child index %d out of range for %s (%d controls)", index, mObjectName, mNumberOfControls);
        return;
    }
    mControls[index] = child;
}

void cMultiContinuousControllerDriverBase::DetachChild(UBYTE index, cMultiCCDriverChild* child)
{
    if (index < mNumberOfControls && mControls[index] == child)
        mControls[index] = nullptr;
}

void cMultiContinuousControllerDriverBase::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != PARAMETER_BASE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                 mObjectName);
        return;
    }
    mSelectedControl = message.GetUBYTE(0);
}

void cMultiContinuousControllerDriverBase::SetChildRange(UBYTE index, UWORD minimum, UWORD maximum,
                                                         bool minimumIsOff)
{
    if (index >= mNumberOfControls || mControls[index] == nullptr)
        return;
    mControls[index]->SetRange(minimum, maximum, minimumIsOff);
}

void cMultiContinuousControllerDriverBase::SetChildDeltaEnabled(UBYTE index, bool enabled)
{
    if (index >= mNumberOfControls)
        return;
    mDeltaEnabled[index] = enabled ? 1 : 0;
}
