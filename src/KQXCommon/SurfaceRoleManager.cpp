#include "KQXCommon/SurfaceRoleManager.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/NonVolatileWord.h"
#include "KQXCommon/Surface/SceneManagement/SurfaceSceneSafeManager.h"
#include "KQXCommon/SurfaceUserRoleInterface.h"

#include <cstdio>

namespace
{
constexpr UBYTE kStatusVersion = 1;
}

cSurfaceRoleManager::cSurfaceRoleManager(cSurfaceUserRoleInterface* surface, cNonVolatileStorageManager* storage)
    : cNetObject("Surface Role Manager", 2, false, false)
    , mSurface(surface)
{
    if (storage != nullptr)
    {
        mStartMarker = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(UWORD), "Surface Role Manager Start"));
        mCurrentRole = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(UBYTE), "Surface Role Manager Role"));
        mEndMarker = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(UWORD), "Surface Role Manager End"));
    }
    else
    {
        mStartMarker = mLocalSlots;
        mCurrentRole = mLocalSlots + 2;
        mEndMarker = mLocalSlots + 3;
    }
    if (ReadNonVolatileUWORD(mStartMarker) != START_MARKER || ReadNonVolatileUWORD(mEndMarker) != END_MARKER)
    {
        *mCurrentRole = 0;
        WriteNonVolatileUWORD(mStartMarker, START_MARKER);
        WriteNonVolatileUWORD(mEndMarker, END_MARKER);
    }
    else if (*mCurrentRole >= NUMBER_OF_ROLES)
    {
        // A role the rack does not have would link to a parameter that does not exist.
        *mCurrentRole = 0;
    }

    if (storage != nullptr)
    {
        for (UBYTE i = 0; i < NUMBER_OF_ROLES; ++i)
        {
            char name[64];
            std::snprintf(name, sizeof name, "Surface Role Scene Safe Manager %d", i + 1);
            mSceneSafeManagers[i] = std::make_unique<cSurfaceSceneSafeManager>(name, *storage);
        }
    }
}

cSurfaceRoleManager::~cSurfaceRoleManager()
{
    UnregisterNetworkObject();
    for (auto& manager : mSceneSafeManagers)
        manager.reset();
}

void cSurfaceRoleManager::SetRackNamePrefix(const char* prefix)
{
    strlcpy(mRackNamePrefix, prefix != nullptr ? prefix : "", sizeof mRackNamePrefix);
}

void cSurfaceRoleManager::LinkRoleProfile(UBYTE role, bool remove)
{
    char path[64];
    std::snprintf(path, sizeof path, "%sRole Manager", mRackNamePrefix);
    QueueParameterLink(path, static_cast<UWORD>(PARAMETER_BASE + role), mObjectName, M_CURRENT_ROLE_PROFILE, false,
                       remove, true);
}

void cSurfaceRoleManager::LinkCurrentRoleProfile()
{
    LinkRoleProfile(*mCurrentRole, false);
}

void cSurfaceRoleManager::SetCurrentRole(UBYTE role)
{
    if (role >= NUMBER_OF_ROLES)
    {
        LogError(JX_HERE, "Role %d out of range", role);
        return;
    }
    const UBYTE old = *mCurrentRole;
    if (role == old)
        return;
    LinkRoleProfile(old, true);
    *mCurrentRole = role;
    LinkRoleProfile(role, false);
    if (mSurface != nullptr)
        mSurface->RoleChanged();
}

void cSurfaceRoleManager::InformCurrentRole()
{
    cJXNetMessage message(1);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = M_CURRENT_ROLE;
    message.SetUBYTE(*mCurrentRole, 0);
    SendToInformList(message);
}

void cSurfaceRoleManager::ResetRole()
{
    if (*mCurrentRole == 0)
        return;
    SetCurrentRole(0);
    InformCurrentRole();
}

bool cSurfaceRoleManager::IsSceneInRange(UWORD scene) const
{
    if (scene >= FIRST_UNRESTRICTED_SCENE)
        return true;
    return scene >= mCurrentRoleProfile.mStartScene && scene <= mCurrentRoleProfile.mEndScene;
}

void cSurfaceRoleManager::RoleProfileArrived(cJXNetMessage& message)
{
    const cRoleProfile profile = cRoleProfile::UnpackJXNetMessage(message);
    if (!(profile != mCurrentRoleProfile))
        return;
    mCurrentRoleProfile.mStartScene = profile.mStartScene;
    mCurrentRoleProfile.mEndScene = profile.mEndScene;
    mCurrentRoleProfile.SetName(profile.mName);
    if (mSurface != nullptr)
        mSurface->RoleProfileChanged();
}

void cSurfaceRoleManager::SetStatus(cJXNetMessage& message)
{
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "cSurfaceRoleManager status message too short (%d bytes)", message.mLength);
        return;
    }
    const UBYTE version = message.GetUBYTE(0);
    if (version != kStatusVersion)
    {
        LogError(JX_HERE, "Bad version number in cSurfaceRoleManager message, Version = %d", version);
        return;
    }
    const UBYTE role = message.GetUBYTE(1);
    if (role != *mCurrentRole)
    {
        SetCurrentRole(role);
        InformCurrentRole();
    }
}

void cSurfaceRoleManager::ReplyStatus(const cJXNetMessage& request)
{
    mReplyMessage.SetLength(2);
    mReplyMessage.SetUBYTE(kStatusVersion, 0);
    mReplyMessage.SetUBYTE(*mCurrentRole, 1);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = M_REPLY_OK;
    Send(mReplyMessage);
}

void cSurfaceRoleManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_CURRENT_ROLE:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Current role message too short");
            return;
        }
        SetCurrentRole(message.GetUBYTE(0));
        return;
    case M_CURRENT_ROLE_PROFILE:
        RoleProfileArrived(message);
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        ReplyStatus(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cSurfaceRoleManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod != M_CURRENT_ROLE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.SetLength(1);
    mReplyMessage.SetUBYTE(*mCurrentRole, 0);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = destinationMethod;
    Send(mReplyMessage);
}
