#include "KQXCommon/ZerodBInput.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

namespace
{
constexpr UWORD kNumberOfParameters = 5;
}

cZerodBInput::cZerodBInput(const char* name) : cNetObject(name, kNumberOfParameters)
{
}

cZerodBInput::~cZerodBInput()
{
    UnregisterNetworkObject();
}

const cZerodBInput::sFixedParameter* cZerodBInput::Find(UWORD method)
{
    static const sFixedParameter kFixed[kNumberOfParameters] = {
        {PARAMETER_BASE + 0, 2, 0x9400},
        {PARAMETER_BASE + 1, 1, 0},
        {PARAMETER_BASE + 2, 1, 1},
        {PARAMETER_BASE + 3, 2, 0x8000},
        {PARAMETER_BASE + 4, 2, 0x0000},
    };
    for (const sFixedParameter& p : kFixed)
        if (p.mMethod == method)
            return &p;
    return nullptr;
}

void cZerodBInput::EntrypointMessage(cJXNetMessage& message)
{
    const sFixedParameter* fixed = Find(message.mMethod);
    if (fixed == nullptr)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < fixed->mLength)
    {
        LogError(JX_HERE, "%s - Message too short for method %d: %d bytes", mObjectName, message.mMethod,
                 message.mLength);
        return;
    }
    const UWORD value = fixed->mLength == 2 ? message.GetUWORD(0) : message.GetUBYTE(0);
    if (value == fixed->mValue)
        return;
    // Put every subscriber, the sender included, back on the fixed value.
    cJXNetMessage answer(message);
    if (fixed->mLength == 2)
        answer.SetUWORD(fixed->mValue, 0);
    else
        answer.SetUBYTE(static_cast<UBYTE>(fixed->mValue), 0);
    answer.mConnectionId = 0xFFFF;
    answer.mDestination = 0xFFFF;
    SendToInformList(answer);
}

void cZerodBInput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const sFixedParameter* fixed = Find(sourceMethod);
    if (fixed == nullptr)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    mReplyMessage.SetLength(fixed->mLength);
    if (fixed->mLength == 2)
        mReplyMessage.SetUWORD(fixed->mValue, 0);
    else
        mReplyMessage.SetUBYTE(static_cast<UBYTE>(fixed->mValue), 0);
    Send(mReplyMessage);
}
