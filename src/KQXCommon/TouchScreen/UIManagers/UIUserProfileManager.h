#pragma once

#include "KQXCommon/TouchScreen/UIManagers/UserProfile.h"

#include <QMetaType>
#include <QObject>

class cUserLoginListener;

Q_DECLARE_METATYPE(eUserPermissions)

// The touch screen's ten user profiles and who is logged in: the screens ask it whether the
// current user holds a permission and are told when that answer changes. With nobody logged
// in every permission is granted. GUI thread.
class cUIUserProfileManager : public QObject
{
    Q_OBJECT
public:
    static constexpr UWORD NO_USER = 0xFFFF;
    static constexpr int NUMBER_OF_USERS = 10;

    explicit cUIUserProfileManager(const char* coreboxPrefix);
    ~cUIUserProfileManager() override = default;

    // Logs a user in with the digest of the typed password; listener may be null.
    bool LoginUser(UWORD userId, ULONG passwordDigest, cUserLoginListener* listener);
    // Stores a profile; announces no permission change, even for the current user.
    void SetUserProfile(UWORD userId, const cUserProfile& profile);
    // 0xFFFF gives the manager's own profile; an unknown id is logged and gives profile 0.
    const cUserProfile& GetUserProfile(UWORD userId);
    cUserProfile* GetUserProfilePointer(UWORD userId);
    cUserProfile* GetCurrentUserProfile();
    UWORD GetCurrentUserID() const { return mCurrentUserID; }
    bool CurrentUserHasPermission(eUserPermissions permission);
    bool NoUserLoggedIn() const { return mCurrentUserID == NO_USER; }

signals:
    void UserProfileChanged(UWORD UserID);
    void NumberOfActiveUsersChanged();
    void UserLogin(UWORD UserID);
    void CurrentUserChanged(UWORD UserID);
    void PermissionChanged(bool Granted, eUserPermissions Permission);
    void InitialLogin();

private:
    static bool IsKnownUser(UWORD userId) { return userId < NUMBER_OF_USERS; }
    // Announces every permission whose grant differs between the two; all of them without old.
    void EmitChangedPermissions(const cUserProfile* oldProfile, const cUserProfile* newProfile);

    UWORD mCurrentUserID = NO_USER;
    // Stands for nobody logged in: every permission granted.
    cUserProfile mOwnProfile;
    cUserProfile mProfiles[NUMBER_OF_USERS];
};
