#include "KQXCommon/WordClockBNCController.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/USBManager.h"

#include <cstring>

namespace
{
// Markers are copied byte-wise: the blocks of the parameter memory need not be aligned.
UWORD ReadMarker(const UBYTE* at)
{
    UWORD value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}
void WriteMarker(UBYTE* at, UWORD value)
{
    std::memcpy(at, &value, sizeof value);
}
} // namespace

cWordClockBNCController::cWordClockBNCController(cUSBManager* manager, const char* name, UBYTE portPin,
                                                 cNonVolatileStorageManager* storage)
    : cNetObject(name, 1), mUSBManager(manager), mPortPin(portPin)
{
    if (storage != nullptr)
    {
        mStartMarker = static_cast<UBYTE*>(storage->AllocateBBSRAM(2, "Word Clock BNC start marker"));
        mState = static_cast<UBYTE*>(storage->AllocateBBSRAM(1, "Word Clock BNC state"));
        mEndMarker = static_cast<UBYTE*>(storage->AllocateBBSRAM(2, "Word Clock BNC end marker"));
    }
    else
    {
        mStartMarker = mLocalBlock;
        mState = mLocalBlock + 2;
        mEndMarker = mLocalBlock + 3;
    }
    if (ReadMarker(mStartMarker) != START_MARKER || ReadMarker(mEndMarker) != END_MARKER)
        *mState = 1;
    WriteMarker(mStartMarker, START_MARKER);
    WriteMarker(mEndMarker, END_MARKER);
    SetState(*mState != 0);
}

cWordClockBNCController::~cWordClockBNCController()
{
    UnregisterNetworkObject();
}

void cWordClockBNCController::SetState(bool state)
{
    *mState = BoolToUBYTE(state);
    if (mUSBManager != nullptr)
        mUSBManager->USBSetPortPin(mPortPin, !state);
}

void cWordClockBNCController::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case PARAMETER_BASE:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "%s - Message too short: %d bytes", mObjectName, message.mLength);
            return;
        }
        SetState(UBYTEToBool(message.GetUBYTE(0)));
        SendToInformList(message);
        break;
    case M_ALL_SET_CURRENT_STORE:
    {
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "%s - Message too short: %d bytes", mObjectName, message.mLength);
            return;
        }
        if (message.GetUBYTE(0) != STORE_VERSION)
        {
            LogError(JX_HERE, "%s - Mismatch version numbers", mObjectName);
            return;
        }
        SetState(UBYTEToBool(message.GetUBYTE(1)));
        cJXNetMessage inform(1);
        inform.mMethod = PARAMETER_BASE;
        inform.mConnectionId = 0xFFFF;
        inform.mDestination = 0xFFFF;
        inform.mSource = mHandle;
        inform.SetUBYTE(*mState, 0);
        SendToInformList(inform);
        break;
    }
    case M_ALL_GET_CURRENT_STORE:
        mReplyMessage.mConnectionId = message.mConnectionId;
        mReplyMessage.mDestination = message.mSource;
        mReplyMessage.mMethod = M_REPLY_OK;
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUBYTE(STORE_VERSION, 0);
        mReplyMessage.SetUBYTE(*mState, 1);
        Send(mReplyMessage);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cWordClockBNCController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    if (sourceMethod != PARAMETER_BASE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod, *mState);
}
