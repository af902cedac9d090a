#include "StageBox/Core/ClockSelectorBase.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/NonVolatileWord.h"

#include <cstring>

namespace
{
constexpr size_t kValueOffset = 2;
constexpr size_t kEndOffset = 6;
} // namespace

cClockSelectorBase::cClockSelectorBase(const char* name, cNonVolatileStorageManager* storage, UWORD startMarker,
                                       UWORD endMarker, UBYTE defaultValue, const char* versionErrorText)
    : cNetObject(name, 1), mVersionErrorText(versionErrorText)
{
    mBlock = storage != nullptr ? static_cast<UBYTE*>(storage->AllocateBBSRAM(BLOCK_SIZE, name)) : mFallbackBlock;
    // The block is not aligned in the memory file, so the markers are compared byte-wise.
    if (ReadNonVolatileUWORD(mBlock) != startMarker || ReadNonVolatileUWORD(mBlock + kEndOffset) != endMarker)
    {
        std::memset(mBlock, 0, BLOCK_SIZE);
        StoreValue(defaultValue);
        WriteNonVolatileUWORD(mBlock, startMarker);
        WriteNonVolatileUWORD(mBlock + kEndOffset, endMarker);
    }
}

cClockSelectorBase::~cClockSelectorBase()
{
    UnregisterNetworkObject();
}

UBYTE cClockSelectorBase::GetValue() const
{
    SLONG value = 0;
    std::memcpy(&value, mBlock + kValueOffset, sizeof value);
    return static_cast<UBYTE>(value);
}

void cClockSelectorBase::StoreValue(UBYTE value)
{
    const SLONG stored = value;
    std::memcpy(mBlock + kValueOffset, &stored, sizeof stored);
}

void cClockSelectorBase::SendValue()
{
    cJXNetMessage message(1);
    message.mMethod = PARAMETER_BASE;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.SetUBYTE(GetValue(), 0);
    SendToInformList(message);
}

void cClockSelectorBase::SetCurrentStore(const cJXNetMessage& message)
{
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "%s - Status too short: %d bytes", mObjectName, message.mLength);
        return;
    }
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "%s", mVersionErrorText);
        return;
    }
    const UBYTE value = NormaliseRecalledValue(message.GetUBYTE(1));
    if (value == GetValue())
        return;
    StoreValue(value);
    ApplyValue(value);
    SendValue();
}

void cClockSelectorBase::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetCurrentStore(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        mReplyMessage.mConnectionId = message.mConnectionId;
        mReplyMessage.mDestination = message.mSource;
        mReplyMessage.mMethod = M_REPLY_OK;
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUBYTE(STATUS_VERSION, 0);
        mReplyMessage.SetUBYTE(GetValue(), 1);
        Send(mReplyMessage);
        break;
    case PARAMETER_BASE:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "%s - Message too short: %d bytes", mObjectName, message.mLength);
            return;
        }
        StoreValue(message.GetUBYTE(0));
        ApplyValue(message.GetUBYTE(0));
        SendToInformList(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cClockSelectorBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    if (sourceMethod != PARAMETER_BASE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod, GetValue());
}
