#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXTypes.h"

// Base of every functional object: a unique name, a handle from the registry, a fixed
// number of parameters and, per parameter, the subscribers told of every change.
class cNetObject
{
public:
    static constexpr UWORD MAXIMUM_PARAMETERS = 0xF000;

    cNetObject(const char* name, UWORD numberOfParameters, bool tick = false, bool tock = false);
    virtual ~cNetObject();
    cNetObject(const cNetObject&) = delete;
    cNetObject& operator=(const cNetObject&) = delete;

    virtual void EntrypointMessage(cJXNetMessage& message);
    virtual void ActionTick();
    virtual void ActionTock();
    virtual void RemoveConnection(UWORD connectionId, bool lostComms);
    virtual void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod);

    // First call of every derived destructor: afterwards nothing reaches the object.
    void UnregisterNetworkObject();

    void SendToInformList(const cJXNetMessage& message);
    UWORD GetNumberOfInformListItems(UWORD method) const;

    const char* GetObjectName() const { return mObjectName; }
    UWORD GetHandle() const { return mHandle; }
    bool IsRegistered() const { return mRegistered; }
    UWORD GetNumberOfParameters() const { return mNumberOfParameters; }

    // Delete-list count held for (connection id, handle); 0 when there is no entry.
    UWORD GetDeleteListCount(UWORD connectionId, UWORD handle) const;

    // Called by the registry when it accepts the object.
    void SetRegistration(UWORD handle, const char* name);

protected:
    struct sInformListEntry
    {
        sInformListEntry* mNext;
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mDestinationMethod;
        UBYTE mDatagram;
    };
    struct sDeleteListEntry
    {
        sDeleteListEntry* mNext;
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mCount;
    };

    void AddObjectToInformList(const cJXNetMessage& message);
    void RemoveObjectFromInformList(const cJXNetMessage& message);
    void AddObjectToDeleteList(UWORD connectionId, UWORD handle);
    void RemoveObjectFromDeleteList(UWORD connectionId, UWORD handle);
    void RemoveDeletedObject(UWORD connectionId, UWORD handle);

    // Sends a payload-less system notice from the reply message.
    void SendNotice(UWORD connectionId, UWORD handle, UWORD method);
    // Sends one value from the reply message: the usual answer to a sync-up.
    void SendReplyUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value);
    void SendReplyUWORD(UWORD connectionId, UWORD handle, UWORD method, UWORD value);

    const char* mObjectName = nullptr;
    sDeleteListEntry* mDeleteList = nullptr;
    bool mRegistered = false;
    UWORD mNumberOfParameters;
    sInformListEntry** mInformLists = nullptr;
    cJXNetMessage mInformMessage;
    UWORD mHandle = INVALID_HANDLE;
    cJXNetMessage mReplyMessage;

private:
    template <typename Predicate> void RemoveInformEntries(Predicate remove);
};
