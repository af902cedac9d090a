#include "QtGUIComponents/JXNetDrivers/NonLinearContCntrNetObject.h"

#include "JXNet/Core/ContCtrl.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/NonLinearContCntrDriver.h"

namespace
{
constexpr UWORD M_NON_LINEAR_INDEX = PARAMETER_BASE + 4;
constexpr UWORD M_NON_LINEAR_INDEX_RANGE = PARAMETER_BASE + 5;
constexpr UWORD kRangeLength = 5;
} // namespace

cNonLinearContCntrNetObject::cNonLinearContCntrNetObject(const char* name, cNonLinearContCntrDriver* driver)
    : cNetObject(name, 6, true, false)
    , mDriver(driver)
{
}

cNonLinearContCntrNetObject::~cNonLinearContCntrNetObject()
{
    UnregisterNetworkObject();
}

void cNonLinearContCntrNetObject::EntrypointMessage(cJXNetMessage& message)
{
    auto tooShort = [&](UWORD needed) {
        if (message.mLength >= needed)
            return false;
        LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                 mObjectName);
        return true;
    };
    switch (message.mMethod)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        if (tooShort(2))
            return;
        mValue = mDriver->SetValue(message.GetUWORD(0));
        break;
    case M_NON_LINEAR_INDEX:
        if (tooShort(2))
            return;
        mIndex = mDriver->SetIndex(message.GetUWORD(0));
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        LogError(JX_HERE, "M_CONTINUOUS_CONTROLLER_TOUCHED - is read only");
        return;
    case M_CONTINUOUS_CONTROLLER_RANGE:
    case M_CONTINUOUS_CONTROLLER_OPTION:
    case M_NON_LINEAR_INDEX_RANGE:
        break;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    SendToInformList(message);
}

void cNonLinearContCntrNetObject::ActionTick()
{
    mDriver->Poll();
    if (mFirstTick)
    {
        mValue = mDriver->GetValue();
        mFirstTick = false;
        return;
    }
    const UWORD value = mDriver->GetValue();
    if (value != mValue)
    {
        mValue = value;
        cJXNetMessage message(2);
        message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
        message.mSource = mHandle;
        message.SetUWORD(mValue, 0);
        SendToInformList(message);
    }
    const UWORD index = mDriver->GetIndex();
    if (index != mIndex)
    {
        mIndex = index;
        cJXNetMessage message(2);
        message.mMethod = M_NON_LINEAR_INDEX;
        message.mSource = mHandle;
        message.SetUWORD(mIndex, 0);
        SendToInformList(message);
    }
}

void cNonLinearContCntrNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                  UWORD sourceMethod)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUWORD(mDriver->GetValue(), 0);
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        mReplyMessage.SetLength(1);
        mReplyMessage.SetUBYTE(0, 0);
        break;
    case M_CONTINUOUS_CONTROLLER_RANGE:
        mReplyMessage.SetLength(kRangeLength);
        mReplyMessage.SetUWORD(mDriver->GetMinimum(), 0);
        mReplyMessage.SetUWORD(mDriver->GetMaximum(), 2);
        mReplyMessage.SetUBYTE(0, 4);
        break;
    case M_NON_LINEAR_INDEX:
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUWORD(mDriver->GetIndex(), 0);
        break;
    case M_NON_LINEAR_INDEX_RANGE:
        mReplyMessage.SetLength(kRangeLength);
        mReplyMessage.SetUWORD(mDriver->GetMinimumIndex(), 0);
        mReplyMessage.SetUWORD(mDriver->GetMaximumIndex(), 2);
        mReplyMessage.SetUBYTE(0, 4);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    Send(mReplyMessage);
}
