#include "KQXCommon/UserIdentification.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/EthernetSwitchSetup.h"

cUserIdentification::cUserIdentification(const char* name, const char* profileManagerPath,
                                         UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
    , mProfileManagerPath(profileManagerPath != nullptr ? profileManagerPath : "")
{
}

cUserIdentification::~cUserIdentification()
{
    UnregisterNetworkObject();
}

UWORD cUserIdentification::GetStoredUserID()
{
    return 0;
}

void cUserIdentification::StoreUserID(UWORD)
{
}

void cUserIdentification::UserIDChanged(UWORD, bool)
{
}

void cUserIdentification::LoginStateChanged(bool)
{
}

void cUserIdentification::ProfileUpdated(UWORD)
{
}

void cUserIdentification::AllProfilesReceived()
{
    if (mLastUserID >= NUMBER_OF_USERS)
        return;
    const cUserProfile& profile = mProfiles[mLastUserID];
    if (profile.IsActive() && profile.GetPasswordDigest() == BLANK_PASSWORD_HASH)
        UpdateCurrentUserID(mLastUserID);
}

void cUserIdentification::Initialise()
{
    mLastUserID = GetStoredUserID();
    mPreviousUserID = mLastUserID;
    for (UWORD i = 0; i < NUMBER_OF_USERS; ++i)
        QueueParameterLink(mProfileManagerPath.c_str(), static_cast<UWORD>(PARAMETER_BASE + i), mObjectName,
                           static_cast<UWORD>(M_USER_PROFILE_0 + i), false, false, true);
}

void cUserIdentification::UpdateCurrentUserID(UWORD id)
{
    if (id >= NUMBER_OF_USERS)
    {
        LogError(JX_HERE, "User ID %d is not valid", id);
        return;
    }
    if (!mProfiles[id].IsActive())
    {
        LogError(JX_HERE, "User ID %d Profile is not active", id);
        return;
    }
    const bool wasLoggedIn = mCurrentUserID != NO_USER;
    bool different;
    if (wasLoggedIn)
    {
        different = id != mCurrentUserID;
        mPreviousUserID = mCurrentUserID;
    }
    else
    {
        different = mPreviousUserID != id && mPreviousUserID != NO_USER;
        mPreviousUserID = NO_USER;
    }
    mCurrentUserID = id;
    mLastUserID = id;
    StoreUserID(id);

    if (different)
    {
        UserIDChanged(id, false);
        mFirstLogin = false;
    }
    else if (mFirstLogin)
    {
        UserIDChanged(id, true);
        mFirstLogin = false;
    }
    if (!wasLoggedIn)
        LoginStateChanged(true);
}

bool cUserIdentification::CurrentUserHasPermission(eUserPermissions permission) const
{
    const cUserProfile* profile = GetCurrentUserProfile();
    return profile != nullptr && profile->HasPermission(permission);
}

const cUserProfile* cUserIdentification::GetCurrentUserProfile() const
{
    if (mCurrentUserID >= NUMBER_OF_USERS || !mAllProfilesReceived)
        return nullptr;
    return &mProfiles[mCurrentUserID];
}

void cUserIdentification::InformProfilesRefresh()
{
    cJXNetMessage message(0);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = M_PROFILES_REFRESH;
    SendToInformList(message);
}

void cUserIdentification::ProfileArrived(cJXNetMessage& message, UWORD id)
{
    mProfiles[id] = cUserProfile::UnpackJXNetMessage(message);
    mProfileReceived[id] = true;
    if (mAllProfilesReceived)
    {
        ProfileUpdated(id);
        return;
    }
    for (bool received : mProfileReceived)
        if (!received)
            return;
    mAllProfilesReceived = true;
    AllProfilesReceived();
}

void cUserIdentification::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == M_USER_ID)
    {
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "User ID message too short (%d bytes)", message.mLength);
            return;
        }
        UpdateCurrentUserID(message.GetUWORD(0));
        SendToInformList(message);
        return;
    }
    if (method >= M_USER_PROFILE_0 && method < M_USER_PROFILE_0 + NUMBER_OF_USERS)
    {
        ProfileArrived(message, static_cast<UWORD>(method - M_USER_PROFILE_0));
        return;
    }
    if (method == M_PREVIOUS_USER_ID || method == M_USER_SCENE || method == M_PROFILES_REFRESH)
        return; // outgoing only
    cNetObject::EntrypointMessage(message);
}

void cUserIdentification::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod != M_USER_ID && sourceMethod != M_PREVIOUS_USER_ID)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.SetLength(2);
    mReplyMessage.SetUWORD(sourceMethod == M_USER_ID ? mCurrentUserID : mPreviousUserID, 0);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = destinationMethod;
    Send(mReplyMessage);
}
