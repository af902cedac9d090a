#include "StageBox/Core/MeteringSourcesGlobal.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <cstring>

namespace
{
constexpr UWORD kStartGuard = 0xA55A;
constexpr UWORD kEndGuard = 0x12AC;
constexpr ULONG kDefaults[3] = {5, 15, 2};
} // namespace

cMeteringSourcesGlobal::cMeteringSourcesGlobal(cNonVolatileStorageManager* storage)
    : cNetObject("Global Metering Sources", 3)
{
    if (storage != nullptr)
    {
        mStartGuard = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), "Global Metering Sources guard"));
        for (UBYTE*& value : mValues)
            value = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(ULONG), "Global Metering Sources value"));
        mEndGuard = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), "Global Metering Sources guard"));
    }
    else
    {
        // Without parameter memory the object still works, it just starts fresh every time.
        mStartGuard = &mFallbackGuards[0];
        for (int i = 0; i < 3; ++i)
            mValues[i] = reinterpret_cast<UBYTE*>(&mFallback[i]);
        mEndGuard = &mFallbackGuards[1];
    }

    UWORD start = 0;
    UWORD end = 0;
    std::memcpy(&start, mStartGuard, sizeof start);
    std::memcpy(&end, mEndGuard, sizeof end);
    if (start != kStartGuard || end != kEndGuard)
    {
        if (storage != nullptr && mEndGuard > mStartGuard)
            storage->ValidateBBSRAMBlock(mStartGuard, kStartGuard, mEndGuard, kEndGuard);
        for (int i = 0; i < 3; ++i)
            StoreValue(i, kDefaults[i]);
        std::memcpy(mStartGuard, &kStartGuard, sizeof kStartGuard);
        std::memcpy(mEndGuard, &kEndGuard, sizeof kEndGuard);
    }
    // Source point 1 is no longer offered; older memory is moved to its successor.
    if (GetSourcePoint(INPUT_SOURCE_POINT) == 1)
        StoreValue(0, 2);
}

cMeteringSourcesGlobal::~cMeteringSourcesGlobal()
{
    UnregisterNetworkObject();
}

ULONG cMeteringSourcesGlobal::GetSourcePoint(UWORD method) const
{
    if (method < INPUT_SOURCE_POINT || method > THIRD_SOURCE_POINT)
        return 0;
    ULONG value = 0;
    std::memcpy(&value, mValues[method - INPUT_SOURCE_POINT], sizeof value);
    return value;
}

void cMeteringSourcesGlobal::StoreValue(int index, ULONG value)
{
    std::memcpy(mValues[index], &value, sizeof value);
}

void cMeteringSourcesGlobal::InformValue(int index)
{
    cJXNetMessage message(1);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = static_cast<UWORD>(INPUT_SOURCE_POINT + index);
    message.SetUBYTE(static_cast<UBYTE>(GetSourcePoint(message.mMethod)), 0);
    SendToInformList(message);
}

void cMeteringSourcesGlobal::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        SendStatus(message);
        break;
    case INPUT_SOURCE_POINT:
    case MIX_SOURCE_POINT:
    case THIRD_SOURCE_POINT:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Metering source point message too short, method %d", message.mMethod);
            break;
        }
        StoreValue(message.mMethod - INPUT_SOURCE_POINT, message.GetUBYTE(0));
        SendToInformList(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cMeteringSourcesGlobal::SetStatus(const cJXNetMessage& message)
{
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Metering sources global status too short, length %d", message.mLength);
        return;
    }
    const UBYTE version = message.GetUBYTE(0);
    if (version > STATUS_VERSION)
    {
        LogError(JX_HERE, "Metering sources global version mismatch");
        return;
    }
    const UWORD needed = version == STATUS_VERSION ? 4 : 3;
    if (message.mLength < needed)
    {
        LogError(JX_HERE, "Metering sources global status too short, length %d", message.mLength);
        return;
    }
    ULONG values[3] = {message.GetUBYTE(1), message.GetUBYTE(2), GetSourcePoint(THIRD_SOURCE_POINT)};
    if (version == 1 && values[0] == 1)
        values[0] = 2;
    if (version == STATUS_VERSION)
        values[2] = message.GetUBYTE(3);
    for (int i = 0; i < 3; ++i)
    {
        if (values[i] == GetSourcePoint(static_cast<UWORD>(INPUT_SOURCE_POINT + i)))
            continue;
        StoreValue(i, values[i]);
        InformValue(i);
    }
}

void cMeteringSourcesGlobal::SendStatus(const cJXNetMessage& request)
{
    mReplyMessage.SetLength(4);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetUBYTE(STATUS_VERSION, 0);
    for (int i = 0; i < 3; ++i)
        mReplyMessage.SetUBYTE(static_cast<UBYTE>(GetSourcePoint(static_cast<UWORD>(INPUT_SOURCE_POINT + i))),
                               static_cast<UWORD>(1 + i));
    Send(mReplyMessage);
}

void cMeteringSourcesGlobal::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    if (sourceMethod < INPUT_SOURCE_POINT || sourceMethod > THIRD_SOURCE_POINT)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(GetSourcePoint(sourceMethod)));
}
