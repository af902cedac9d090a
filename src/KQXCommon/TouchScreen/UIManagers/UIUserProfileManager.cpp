#include "KQXCommon/TouchScreen/UIManagers/UIUserProfileManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/TouchScreen/UIManagers/UserLoginListener.h"

cUIUserProfileManager::cUIUserProfileManager(const char* /*coreboxPrefix*/) : QObject(nullptr)
{
    // The signals also travel queued to the screens.
    qRegisterMetaType<eUserPermissions>("eUserPermissions");
    qRegisterMetaType<UWORD>("UWORD");
    setObjectName(QStringLiteral("UI User Profile Manager"));
    mProfiles[0].SetToAdministrator();
}

bool cUIUserProfileManager::LoginUser(UWORD userId, ULONG passwordDigest, cUserLoginListener* listener)
{
    if (!IsKnownUser(userId))
    {
        LogError(JX_HERE, "Unknown User ID %d", static_cast<int>(userId));
        if (listener != nullptr)
            listener->LoginResult(userId, false);
        return false;
    }
    const cUserProfile& profile = mProfiles[userId];
    const bool success = profile.IsActive() && profile.GetPasswordDigest() == passwordDigest;
    if (listener != nullptr)
        listener->LoginResult(userId, success);
    if (!success)
        return false;

    if (userId == mCurrentUserID)
    {
        emit UserLogin(userId);
        return true;
    }
    const UWORD previous = mCurrentUserID;
    mCurrentUserID = userId;
    if (previous == NO_USER)
        emit InitialLogin();
    emit UserLogin(userId);
    emit CurrentUserChanged(userId);
    EmitChangedPermissions(previous == NO_USER ? nullptr : GetUserProfilePointer(previous), &mProfiles[userId]);
    return true;
}

void cUIUserProfileManager::SetUserProfile(UWORD userId, const cUserProfile& profile)
{
    if (!IsKnownUser(userId))
    {
        LogError(JX_HERE, "Unknown User ID %d", static_cast<int>(userId));
        return;
    }
    if (mProfiles[userId] == profile)
        return;
    const bool activeChanged = mProfiles[userId].IsActive() != profile.IsActive();
    mProfiles[userId] = profile;
    emit UserProfileChanged(userId);
    if (activeChanged)
        emit NumberOfActiveUsersChanged();
}

const cUserProfile& cUIUserProfileManager::GetUserProfile(UWORD userId)
{
    return *GetUserProfilePointer(userId);
}

cUserProfile* cUIUserProfileManager::GetUserProfilePointer(UWORD userId)
{
    if (userId == NO_USER)
        return &mOwnProfile;
    if (!IsKnownUser(userId))
    {
        LogError(JX_HERE, "Unknown User ID %d", static_cast<int>(userId));
        return &mProfiles[0];
    }
    return &mProfiles[userId];
}

cUserProfile* cUIUserProfileManager::GetCurrentUserProfile()
{
    return GetUserProfilePointer(mCurrentUserID);
}

bool cUIUserProfileManager::CurrentUserHasPermission(eUserPermissions permission)
{
    return GetCurrentUserProfile()->HasPermission(permission);
}

void cUIUserProfileManager::EmitChangedPermissions(const cUserProfile* oldProfile, const cUserProfile* newProfile)
{
    if (newProfile == nullptr)
    {
        LogError(JX_HERE, "New user profile null");
        return;
    }
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
    {
        const eUserPermissions permission = static_cast<eUserPermissions>(i);
        const bool granted = newProfile->HasPermission(permission);
        if (oldProfile == nullptr || oldProfile->HasPermission(permission) != granted)
            emit PermissionChanged(granted, permission);
    }
}
