#include "KQXCommon/SystemBuilderMivra.h"

#include "JXNet/Core/Syscall.h"

#include <cstdio>

namespace
{
constexpr UWORD kBusyParameterLength = 2;
constexpr UWORD kPathSize = 128;
} // namespace

cSystemBuilderMivra::cSystemBuilderMivra(UBYTE busyStatusValue, cConnectionTerminatedBehaviourDelegate* delegate)
    : cSystemBuilder("Mivra System Builder", 1, 40, DROP_COMMANDS_FOR_LOST_HOST, delegate)
    , mBusyStatusValue(busyStatusValue)
{
}

cSystemBuilderMivra::~cSystemBuilderMivra()
{
    UnregisterNetworkObject();
}

void cSystemBuilderMivra::FillBusyParameter(cJXNetMessage& message)
{
    message.SetLength(kBusyParameterLength);
    message.SetUBYTE(IsBusy() ? 1 : 0, 0);
    message.SetUBYTE(mBusyStatusValue, 1);
}

void cSystemBuilderMivra::InformBusyState()
{
    cJXNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = BUSY_PARAMETER;
    FillBusyParameter(message);
    SendToInformList(message);
}

void cSystemBuilderMivra::SetBusy()
{
    cSystemBuilder::SetBusy();
    InformBusyState();
}

void cSystemBuilderMivra::ClearBusy()
{
    cSystemBuilder::ClearBusy();
    InformBusyState();
}

void cSystemBuilderMivra::RemoveConnection(UWORD connectionId, bool lostComms)
{
    {
        // Busy changes inform the subscribers from any thread under this lock.
        std::lock_guard<std::recursive_mutex> lock(mBuilderLock);
        cNetObject::RemoveConnection(connectionId, lostComms);
    }
    cSystemBuilder::RemoveConnection(connectionId, lostComms);
}

void cSystemBuilderMivra::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod != BUSY_PARAMETER)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = destinationMethod;
    FillBusyParameter(mReplyMessage);
    Send(mReplyMessage);
}

void cSystemBuilderMivra::LinkToSystemBusyStatusManager(const char* prefix, UBYTE remove)
{
    char destination[kPathSize];
    std::snprintf(destination, sizeof(destination), "%sSystem Busy Status Manager", prefix != nullptr ? prefix : "");
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", GetObjectName() ? GetObjectName() : "");
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination);
    command.mSourceParameter = BUSY_PARAMETER;
    command.mDestinationParameter = BUSY_PARAMETER;
    command.mSync = 1;
    command.mRemove = remove;
    AddLinkCommandToList(command, false);
}
