#include "KQXCommon/SurfaceUserIdentification.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "KQXCommon/NonVolatileWord.h"
#include "KQXCommon/SurfaceUserRoleInterface.h"

cSurfaceUserIdentification::cSurfaceUserIdentification(cSurfaceUserRoleInterface* surface,
                                                       cNonVolatileStorageManager* storage,
                                                       const char* profileManagerPath)
    : cUserIdentification(OBJECT_NAME, profileManagerPath, 14)
    , mSurface(surface)
{
    mStartMarker = AllocateSlot(storage, sizeof(UWORD), "Surface User Identification Start");
    mStoredUserID = AllocateSlot(storage, sizeof(UWORD), "Surface User Identification User");
    mEndMarker = AllocateSlot(storage, sizeof(UWORD), "Surface User Identification End");
    if (mStartMarker == nullptr || mStoredUserID == nullptr || mEndMarker == nullptr)
    {
        mStartMarker = mLocalSlots;
        mStoredUserID = mLocalSlots + 2;
        mEndMarker = mLocalSlots + 4;
    }

    if (mSurface != nullptr)
        mSurface->SetSurfaceLocked(true);
    if (ReadNonVolatileUWORD(mStartMarker) != START_MARKER || ReadNonVolatileUWORD(mEndMarker) != END_MARKER)
    {
        WriteNonVolatileUWORD(mStartMarker, START_MARKER);
        WriteNonVolatileUWORD(mEndMarker, END_MARKER);
    }
    // Every life starts with user 0 as the last user.
    WriteNonVolatileUWORD(mStoredUserID, 0);

    QueueParameterLink("Surface Scene Manager", PARAMETER_BASE, mObjectName, M_USER_SCENE, true, false, false);
}

cSurfaceUserIdentification::~cSurfaceUserIdentification()
{
    UnregisterNetworkObject();
}

UBYTE* cSurfaceUserIdentification::AllocateSlot(cNonVolatileStorageManager* storage, size_t size, const char* name)
{
    if (storage == nullptr)
        return nullptr;
    return static_cast<UBYTE*>(storage->AllocateBBSRAM(size, name));
}

UWORD cSurfaceUserIdentification::GetStoredUserID()
{
    return ReadNonVolatileUWORD(mStoredUserID);
}

void cSurfaceUserIdentification::StoreUserID(UWORD id)
{
    WriteNonVolatileUWORD(mStoredUserID, id);
}

void cSurfaceUserIdentification::UserIDChanged(UWORD id, bool sameUserAgain)
{
    if (id >= NUMBER_OF_USERS)
        return;
    const cUserProfile& profile = mProfiles[id];
    if (!sameUserAgain && profile.GetUserScene() != cUserProfile::NO_SCENE)
    {
        cJXNetMessage message(3);
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
        message.mSource = mHandle;
        message.mMethod = M_USER_SCENE;
        message.SetUWORD(profile.GetUserScene(), 0);
        message.SetUBYTE(0, 2);
        SendToInformList(message);
    }
    LogEvent(JX_HERE, "%s logged in", profile.GetName());
    if (mSurface != nullptr)
        mSurface->UserChanged();
}

void cSurfaceUserIdentification::LoginStateChanged(bool loggedIn)
{
    if (mSurface != nullptr)
        mSurface->SetSurfaceLocked(!loggedIn);
}
