#include "JXNet/Core/ContCtrl.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"

#include <cmath>

namespace
{
constexpr UWORD kRangeMessageLength = 5;
constexpr UWORD kRangeAndValueMessageLength = 7;
constexpr UBYTE kMinimumIsOffByte = 0xFF;

// Out-of-range handling shared by both Post functions; name is null for the range form.
UWORD ClampPostedValue(UWORD minimum, UWORD maximum, UWORD value, const char* name)
{
    auto report = [&](UWORD reported) {
        if (name != nullptr)
            LogError(JX_HERE, "PostCCValue provided out of range value. Min:%d, Max:%d, Val:%d, \"%s\"", minimum,
                     maximum, reported, name);
        else
            LogError(JX_HERE, "PostContinuousControllerRangeAndValue provided out of range values. Min:%d, Max:%d, Val:%d",
                     minimum, maximum, reported);
    };
    if (value > maximum)
    {
        report(value);
        value = maximum;
        if (maximum < minimum)
        {
            report(maximum);
            value = minimum;
        }
    }
    else if (value < minimum)
    {
        report(value);
        value = minimum;
    }
    return value;
}
} // namespace

// ---------------------------------------------------------------------------------------------
cContinuousController::cContinuousController(const char* name, cContinuousControllerDriver* driver,
                                             UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, true, false)
    , mDriver(driver)
{
}

cContinuousController::~cContinuousController()
{
    UnregisterNetworkObject();
}

void cContinuousController::PostToSelf(const cJXNetMessage& message)
{
    cJXNetMessage posted(message);
    posted.mConnectionId = 0;
    posted.mDestination = mHandle;
    posted.mSource = mHandle;
    Send(posted);
}

void cContinuousController::PostContinuousControllerValue(UWORD value)
{
    value = ClampPostedValue(mDriver->GetMinimum(), mDriver->GetMaximum(), value,
                             mObjectName != nullptr ? mObjectName : "");
    cJXNetMessage message(2);
    message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
    message.SetUWORD(value, 0);
    PostToSelf(message);
}

void cContinuousController::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    value = ClampPostedValue(minimum, maximum, value, nullptr);
    cJXNetMessage range(kRangeAndValueMessageLength);
    range.mMethod = M_CONTINUOUS_CONTROLLER_RANGE;
    range.SetUWORD(minimum, 0);
    range.SetUWORD(maximum, 2);
    range.SetUBYTE(mDriver->GetMinimumIsOff() ? kMinimumIsOffByte : 0, 4);
    range.SetUWORD(value, 5);
    PostToSelf(range);
    cJXNetMessage message(2);
    message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
    message.SetUWORD(value, 0);
    PostToSelf(message);
}

void cContinuousController::InformValue()
{
    cJXNetMessage message(2);
    message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
    message.mSource = mHandle;
    message.SetUWORD(mValue, 0);
    SendToInformList(message);
}

void cContinuousController::InformTouched()
{
    cJXNetMessage message(1);
    message.mMethod = M_CONTINUOUS_CONTROLLER_TOUCHED;
    message.mSource = mHandle;
    message.SetUBYTE(mTouched, 0);
    SendToInformList(message);
}

void cContinuousController::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                     mObjectName);
            return;
        }
        mDriver->SetValue(message.GetUWORD(0));
        mValue = mDriver->GetValue();
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        LogError(JX_HERE, "M_CONTINUOUS_CONTROLLER_TOUCHED - is read only");
        return;
    case M_CONTINUOUS_CONTROLLER_RANGE:
    {
        if (message.mLength < kRangeMessageLength)
        {
            LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                     mObjectName);
            return;
        }
        const UWORD lower = message.GetUWORD(0);
        const UWORD upper = message.GetUWORD(2);
        const bool minimumIsOff = message.GetUBYTE(4) != 0;
        if (upper < lower)
        {
            LogError(JX_HERE, "ControllerRangeUpper = %d, is lower than ControllerRangeLower = %d", upper, lower);
            break;
        }
        mDriver->SetRange(lower, upper, minimumIsOff);
        UWORD value = message.mLength > 6 ? message.GetUWORD(5) : mValue;
        if (value < lower)
            value = lower;
        else if (value > upper)
            value = upper;
        mDriver->SetValue(value);
        mValue = mDriver->GetValue();
        break;
    }
    case M_CONTINUOUS_CONTROLLER_OPTION:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                     mObjectName);
            return;
        }
        mDriver->SetControllerOption(message.GetUBYTE(0) != 0);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    SendToInformList(message);
}

void cContinuousController::ActionTick()
{
    if (mFirstTick)
    {
        mValue = mDriver->GetValue();
        mTouched = mDriver->GetTouched();
        mFirstTick = false;
        return;
    }
    const UWORD value = mDriver->GetValue();
    const UBYTE touched = mDriver->GetTouched();
    if (value != mValue)
    {
        mValue = value;
        InformValue();
    }
    if (touched != mTouched)
    {
        mTouched = touched;
        InformTouched();
    }
}

void cContinuousController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUWORD(mValue, 0);
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        mReplyMessage.SetLength(1);
        mReplyMessage.SetUBYTE(mTouched, 0);
        break;
    case M_CONTINUOUS_CONTROLLER_RANGE:
        mReplyMessage.SetLength(kRangeMessageLength);
        mReplyMessage.SetUWORD(mDriver->GetMinimum(), 0);
        mReplyMessage.SetUWORD(mDriver->GetMaximum(), 2);
        mReplyMessage.SetUBYTE(mDriver->GetMinimumIsOff() ? kMinimumIsOffByte : 0, 4);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    Send(mReplyMessage);
}

// ---------------------------------------------------------------------------------------------
cContinuousControllerDriver::cContinuousControllerDriver(const char* name, UWORD minimum, UWORD maximum,
                                                         bool minimumIsOff, bool createObject)
    : mMinimum(minimum)
    , mMaximum(maximum)
    , mRange(maximum > minimum ? static_cast<UWORD>(maximum - minimum) : 0)
    , mMinimumIsOff(minimumIsOff)
{
    if (name != nullptr && createObject)
        mAudioObject = new cContinuousController(name, this, 4);
}

cContinuousControllerDriver::~cContinuousControllerDriver()
{
    DestroyAudioObject();
}

cContinuousController* cContinuousControllerDriver::GetController() const
{
    return static_cast<cContinuousController*>(mAudioObject);
}

const char* cContinuousControllerDriver::OwnName() const
{
    return mAudioObject != nullptr && mAudioObject->GetObjectName() != nullptr ? mAudioObject->GetObjectName() : "";
}

void cContinuousControllerDriver::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    mMinimum = minimum;
    mMaximum = maximum;
    mRange = maximum > minimum ? static_cast<UWORD>(maximum - minimum) : 0;
    mMinimumIsOff = minimumIsOff;
}

void cContinuousControllerDriver::SetControllerOption(bool option)
{
    mControllerOption = option;
}

void cContinuousControllerDriver::Link(const char* sourcePath, UWORD sourceParameter, bool remove,
                                       bool bidirectional)
{
    QueueParameterLink(sourcePath, sourceParameter, OwnName(), M_CONTINUOUS_CONTROLLER_VALUE, bidirectional, remove,
                       true);
}

void cContinuousControllerDriver::ReverseLink(const char* destinationPath, UWORD destinationParameter, bool remove,
                                              bool bidirectional)
{
    QueueParameterLink(OwnName(), M_CONTINUOUS_CONTROLLER_VALUE, destinationPath, destinationParameter,
                       bidirectional, remove, true);
}

void cContinuousControllerDriver::LinkRange(const char* sourcePath, UWORD sourceParameter, bool remove)
{
    QueueParameterLink(sourcePath, sourceParameter, OwnName(), M_CONTINUOUS_CONTROLLER_RANGE, false, remove, true);
}

void cContinuousControllerDriver::ReverseLinkRange(const char* destinationPath, UWORD destinationParameter,
                                                   bool remove)
{
    QueueParameterLink(OwnName(), M_CONTINUOUS_CONTROLLER_RANGE, destinationPath, destinationParameter, false, remove,
                       true);
}

UWORD cContinuousControllerDriver::ClampValue(UWORD value) const
{
    if (value > mMaximum)
        return mMaximum;
    if (value < mMinimum)
        return mMinimum;
    return value;
}

UWORD cContinuousControllerDriver::ToNetworkValue(UWORD value) const
{
    return mMinimumIsOff && value == mMinimum ? 0 : value;
}

UWORD cContinuousControllerDriver::FromNetworkValue(UWORD value) const
{
    return mMinimumIsOff && value == 0 ? mMinimum : value;
}

float cContinuousControllerDriver::GetNormalisedValue(UWORD value) const
{
    const UWORD clamped = ClampValue(value);
    if (mRange == 0 || (mMinimumIsOff && clamped == 0))
        return 0.0f;
    return static_cast<float>(clamped - mMinimum) / static_cast<float>(mRange);
}

UWORD cContinuousControllerDriver::FromNormalisedValue(float normalised) const
{
    if (normalised < 0.0f)
    {
        if (mMinimumIsOff)
            return 0;
        normalised = 0.0f;
    }
    if (normalised > 1.0f)
        normalised = 1.0f;
    if (normalised == 0.0f && mMinimumIsOff)
        return 0;
    // std::lround rounds halves away from zero; the sum stays within minimum..maximum.
    return static_cast<UWORD>(std::lround(normalised * static_cast<float>(mRange)) + mMinimum);
}

void cContinuousControllerDriver::PostContinuousControllerValue(UWORD value)
{
    if (cContinuousController* controller = GetController())
        controller->PostContinuousControllerValue(value);
}

void cContinuousControllerDriver::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    if (cContinuousController* controller = GetController())
        controller->PostContinuousControllerRangeAndValue(minimum, maximum, value);
}
