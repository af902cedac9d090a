#include "KQXCommon/VarlinNetObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

namespace
{
constexpr UWORD kPresentByte = 9;
constexpr UWORD kBoardIdByte = 10;
constexpr UBYTE kEmptyBoardId = 255;
} // namespace

cVarlinNetObject::cVarlinNetObject(cNonVolatileStorageManager*, cVarlinDriverBase* driver, const char* name)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
{
}

cVarlinNetObject::~cVarlinNetObject()
{
    UnregisterNetworkObject();
}

void cVarlinNetObject::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= PARAMETER_BASE && method < LINK_STATUS_PARAMETER)
    {
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "%s: stereo link message too short", mObjectName);
            return;
        }
        const UBYTE link = message.GetUBYTE(0) != 0 ? 1 : 0;
        mStereoLinks[method - PARAMETER_BASE] = link;
        message.SetUBYTE(link, 0);
        SendToInformList(message);
    }
    else if (method >= LINK_STATUS_PARAMETER && method < PARAMETER_BASE + NUMBER_OF_PARAMETERS)
        SendToInformList(message);
    else
        cNetObject::EntrypointMessage(message);
}

void cVarlinNetObject::BuildDeviceStatus(UBYTE position, cJXNetMessage& message)
{
    message.SetLength(DEVICE_STATUS_LENGTH);
    for (UWORD i = 0; i < DEVICE_STATUS_LENGTH; ++i)
        message.SetUBYTE(0, i);
    message.SetUBYTE(position, 0);
    message.SetUBYTE(0, kPresentByte);
    message.SetUBYTE(kEmptyBoardId, kBoardIdByte);
}

void cVarlinNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod >= PARAMETER_BASE && sourceMethod < LINK_STATUS_PARAMETER)
    {
        SendReplyUBYTE(connectionId, handle, destinationMethod, mStereoLinks[sourceMethod - PARAMETER_BASE]);
        return;
    }
    if (sourceMethod == LINK_STATUS_PARAMETER)
    {
        if (mDriver == nullptr)
            return;
        // No bridge answers on this machine: every port reads down.
        mReplyMessage.SetLength(PORTS);
        for (UWORD port = 0; port < PORTS; ++port)
            mReplyMessage.SetUBYTE(0, port);
    }
    else if (sourceMethod >= FIRST_DEVICE_STATUS_PARAMETER && sourceMethod < PARAMETER_BASE + NUMBER_OF_PARAMETERS)
        BuildDeviceStatus(static_cast<UBYTE>(sourceMethod - FIRST_DEVICE_STATUS_PARAMETER), mReplyMessage);
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    Send(mReplyMessage);
}
