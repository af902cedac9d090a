#include "JXNet/Core/NetObjct.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"

namespace
{
constexpr UWORD kAddRequestLength = 10;
constexpr UWORD kRemoveRequestLength = 8;
} // namespace

cNetObject::cNetObject(const char* name, UWORD numberOfParameters, bool tick, bool tock)
    : mNumberOfParameters(numberOfParameters)
{
    if (numberOfParameters > MAXIMUM_PARAMETERS)
        LogError(JX_HERE, "%s - NumberOfParameters  = 0x%X, exceeds maximum", name ? name : "",
                 numberOfParameters);
    if (mNumberOfParameters != 0)
        mInformLists = new sInformListEntry*[mNumberOfParameters]();

    cRegistryRouter* registry = GetRegistryRouter();
    if (registry == nullptr)
    {
        LogError(JX_HERE, "No registry for net object %s", name ? name : "");
        return;
    }
    if (!registry->RegisterNetworkObject(this, name))
        return;
    if (tick)
        registry->AddToTickList(this);
    if (tock)
        registry->AddToTockList(this);
}

cNetObject::~cNetObject()
{
    if (mRegistered)
        LogError(JX_HERE, "This object (%s) should have been unregistered by now", mObjectName);
    UnregisterNetworkObject();
    delete[] mInformLists;
    mInformLists = nullptr;
}

void cNetObject::SetRegistration(UWORD handle, const char* name)
{
    mHandle = handle;
    mObjectName = name;
    mRegistered = true;
    mReplyMessage.mSource = handle;
}

void cNetObject::UnregisterNetworkObject()
{
    if (mRegistered)
    {
        if (cRegistryRouter* registry = GetRegistryRouter())
            registry->UnregisterNetworkObject(this);
        mRegistered = false;
    }
    while (mDeleteList != nullptr)
    {
        sDeleteListEntry* entry = mDeleteList;
        mDeleteList = entry->mNext;
        SendNotice(entry->mConnectionId, entry->mHandle, M_OBJECT_DELETED);
        delete entry;
    }
    RemoveInformEntries([](const sInformListEntry&) { return true; });
}

void cNetObject::SendNotice(UWORD connectionId, UWORD handle, UWORD method)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = method;
    mReplyMessage.SetLength(0);
    Send(mReplyMessage);
}

void cNetObject::SendReplyUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = method;
    mReplyMessage.SetLength(1);
    mReplyMessage.SetUBYTE(value, 0);
    Send(mReplyMessage);
}

void cNetObject::SendReplyUWORD(UWORD connectionId, UWORD handle, UWORD method, UWORD value)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = method;
    mReplyMessage.SetLength(2);
    mReplyMessage.SetUWORD(value, 0);
    Send(mReplyMessage);
}

void cNetObject::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_OBJECT_ADD_TO_INFORM_LIST:
        AddObjectToInformList(message);
        break;
    case M_OBJECT_REMOVE_FROM_INFORM_LIST:
        RemoveObjectFromInformList(message);
        break;
    case M_OBJECT_ADD_TO_DELETE_LIST:
        AddObjectToDeleteList(message.mConnectionId, message.mSource);
        break;
    case M_OBJECT_DELETED:
        RemoveDeletedObject(message.mConnectionId, message.mSource);
        break;
    case M_OBJECT_REMOVE_FROM_DELETE_LIST:
        RemoveObjectFromDeleteList(message.mConnectionId, message.mSource);
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        LogError(JX_HERE, "NYI - %s for %s on %d", SystemMethodName(message.mMethod), mObjectName,
                 message.mMethod);
        SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        break;
    default:
        LogError(JX_HERE, "Unknown Method: %d  Source: %d, ConnId: %d ObjectName: \"%s\", mHandle = %d",
                 message.mMethod, message.mSource, message.mConnectionId, mObjectName ? mObjectName : "",
                 mHandle);
        break;
    }
}

void cNetObject::ActionTick()
{
    LogError(JX_HERE, "Object %s, scanned with no ActionTick?", mObjectName);
}

void cNetObject::ActionTock()
{
    LogError(JX_HERE, "Object %s, tock scanned with no ActionTock?", mObjectName);
}

template <typename Predicate> void cNetObject::RemoveInformEntries(Predicate remove)
{
    if (mInformLists == nullptr)
        return;
    for (UWORD i = 0; i < mNumberOfParameters; ++i)
    {
        sInformListEntry** link = &mInformLists[i];
        while (*link != nullptr)
        {
            sInformListEntry* entry = *link;
            if (remove(*entry))
            {
                *link = entry->mNext;
                delete entry;
            }
            else
                link = &entry->mNext;
        }
    }
}

void cNetObject::RemoveConnection(UWORD connectionId, bool)
{
    RemoveInformEntries([connectionId](const sInformListEntry& e) { return e.mConnectionId == connectionId; });
    sDeleteListEntry** link = &mDeleteList;
    while (*link != nullptr)
    {
        sDeleteListEntry* entry = *link;
        if (entry->mConnectionId == connectionId)
        {
            *link = entry->mNext;
            delete entry;
        }
        else
            link = &entry->mNext;
    }
}

void cNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD, UWORD sourceMethod)
{
    LogError(JX_HERE, "UpdateNewObject needs overloading to enable sync-up");
    LogError(JX_HERE, "Object Name: \"%s\" SourceMethod: 0x%X, Destination Handle: 0x%X  ConnectionId: %d",
             mObjectName, sourceMethod, handle, connectionId);
    if (sourceMethod >= PARAMETER_BASE)
        LogError(JX_HERE, "PARAMETER_BASE Adjusted SourceMethod: %d,", sourceMethod - PARAMETER_BASE);
    else if (sourceMethod >= NON_PARAMETER_BASE)
        LogError(JX_HERE, "NON_PARAMETER_BASE Adjusted SourceMethod: %d,", sourceMethod - NON_PARAMETER_BASE);
}

void cNetObject::AddObjectToInformList(const cJXNetMessage& message)
{
    if (message.mLength < kAddRequestLength)
    {
        LogError(JX_HERE, "Inform list request too short (%d bytes) for %s", message.mLength, mObjectName);
        return;
    }
    const UWORD connectionId = message.GetUWORD(0);
    const UWORD handle = message.GetUWORD(2);
    const UWORD destinationMethod = message.GetUWORD(4);
    const UWORD sourceMethod = message.GetUWORD(6);
    const UBYTE datagram = message.GetUBYTE(8);
    const UBYTE sync = message.GetUBYTE(9);
    const UWORD index = static_cast<UWORD>(sourceMethod - PARAMETER_BASE);
    if (sourceMethod < PARAMETER_BASE || index >= mNumberOfParameters)
    {
        LogError(JX_HERE, "Add Parameter out of range Object Name: \"%s\" Parameter: %d, mNumberOfParameters: %d",
                 mObjectName, index, mNumberOfParameters);
        LogError(JX_HERE, "ConnectionId: %d, Handle: %d, DestinationMethod: %d, SourceMethod: %d", connectionId,
                 handle, destinationMethod, sourceMethod);
        return;
    }
    for (sInformListEntry* e = mInformLists[index]; e != nullptr; e = e->mNext)
    {
        if (e->mConnectionId == connectionId && e->mHandle == handle && e->mDestinationMethod == destinationMethod)
            return;
    }
    mInformLists[index] = new sInformListEntry{mInformLists[index], connectionId, handle, destinationMethod, datagram};
    SendNotice(connectionId, handle, M_OBJECT_ADD_TO_DELETE_LIST);
    if (sync != 0)
        UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cNetObject::RemoveObjectFromInformList(const cJXNetMessage& message)
{
    if (message.mLength < kRemoveRequestLength)
    {
        LogError(JX_HERE, "Inform list removal too short (%d bytes) for %s", message.mLength, mObjectName);
        return;
    }
    const UWORD connectionId = message.GetUWORD(0);
    const UWORD handle = message.GetUWORD(2);
    const UWORD destinationMethod = message.GetUWORD(4);
    const UWORD sourceMethod = message.GetUWORD(6);
    const UWORD index = static_cast<UWORD>(sourceMethod - PARAMETER_BASE);
    if (sourceMethod < PARAMETER_BASE || index >= mNumberOfParameters)
    {
        LogError(JX_HERE,
                 "Remove Parameter out of range Object Name: \"%s\" Parameter: %d Adjusted: %d, mNumberOfParameters: %d",
                 mObjectName, sourceMethod, index, mNumberOfParameters);
        LogError(JX_HERE, "ConnectionId: %d, Handle: %d, Method: %d", connectionId, handle, destinationMethod);
        return;
    }
    for (sInformListEntry** link = &mInformLists[index]; *link != nullptr; link = &(*link)->mNext)
    {
        sInformListEntry* e = *link;
        if (e->mConnectionId == connectionId && e->mHandle == handle && e->mDestinationMethod == destinationMethod)
        {
            *link = e->mNext;
            delete e;
            SendNotice(connectionId, handle, M_OBJECT_REMOVE_FROM_DELETE_LIST);
            return;
        }
    }
}

void cNetObject::AddObjectToDeleteList(UWORD connectionId, UWORD handle)
{
    for (sDeleteListEntry* e = mDeleteList; e != nullptr; e = e->mNext)
    {
        if (e->mConnectionId == connectionId && e->mHandle == handle)
        {
            ++e->mCount;
            return;
        }
    }
    mDeleteList = new sDeleteListEntry{mDeleteList, connectionId, handle, 1};
}

void cNetObject::RemoveObjectFromDeleteList(UWORD connectionId, UWORD handle)
{
    for (sDeleteListEntry** link = &mDeleteList; *link != nullptr; link = &(*link)->mNext)
    {
        sDeleteListEntry* e = *link;
        if (e->mConnectionId == connectionId && e->mHandle == handle)
        {
            if (e->mCount > 0)
                --e->mCount;
            if (e->mCount == 0)
            {
                *link = e->mNext;
                delete e;
            }
            return;
        }
    }
}

void cNetObject::RemoveDeletedObject(UWORD connectionId, UWORD handle)
{
    RemoveInformEntries([connectionId, handle](const sInformListEntry& e) {
        return e.mConnectionId == connectionId && e.mHandle == handle;
    });
    for (sDeleteListEntry** link = &mDeleteList; *link != nullptr; link = &(*link)->mNext)
    {
        sDeleteListEntry* e = *link;
        if (e->mConnectionId == connectionId && e->mHandle == handle)
        {
            *link = e->mNext;
            delete e;
            return;
        }
    }
}

UWORD cNetObject::GetDeleteListCount(UWORD connectionId, UWORD handle) const
{
    for (const sDeleteListEntry* e = mDeleteList; e != nullptr; e = e->mNext)
    {
        if (e->mConnectionId == connectionId && e->mHandle == handle)
            return e->mCount;
    }
    return 0;
}

void cNetObject::SendToInformList(const cJXNetMessage& message)
{
    const UWORD index = static_cast<UWORD>(message.mMethod - PARAMETER_BASE);
    if (mInformLists == nullptr || index >= mNumberOfParameters || mInformLists[index] == nullptr)
        return;
    mInformMessage = message;
    mInformMessage.mSource = mHandle;
    for (const sInformListEntry* e = mInformLists[index]; e != nullptr; e = e->mNext)
    {
        if (e->mHandle == message.mSource && e->mConnectionId == message.mConnectionId)
            continue;
        mInformMessage.mDestination = e->mHandle;
        mInformMessage.mConnectionId = e->mConnectionId;
        mInformMessage.mMethod = e->mDestinationMethod;
        if (e->mDatagram != 0)
            SendDatagram(mInformMessage);
        else
            Send(mInformMessage);
    }
}

UWORD cNetObject::GetNumberOfInformListItems(UWORD method) const
{
    const UWORD index = static_cast<UWORD>(method - PARAMETER_BASE);
    if (method < PARAMETER_BASE || index >= mNumberOfParameters)
    {
        LogError(JX_HERE, "Parameter out of range Object Name: \"%s\" Parameter: %d", mObjectName, index);
        return 0;
    }
    UWORD count = 0;
    for (const sInformListEntry* e = mInformLists[index]; e != nullptr; e = e->mNext)
        ++count;
    return count;
}
