#pragma once

#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/TouchScreen/UIManagers/UserProfile.h"

#include <string>

// Knows the ten user profiles the rack sends, who is logged in, and logs a user in
// automatically when that user has no password.
class cUserIdentification : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_USERS = 10;
    static constexpr UWORD NO_USER = 0xFFFF;

    enum : UWORD
    {
        M_USER_ID = PARAMETER_BASE,
        M_PREVIOUS_USER_ID = PARAMETER_BASE + 1,
        M_USER_PROFILE_0 = PARAMETER_BASE + 2,
        M_USER_SCENE = PARAMETER_BASE + 12,
        M_PROFILES_REFRESH = PARAMETER_BASE + 13,
    };

    cUserIdentification(const char* name, const char* profileManagerPath, UWORD numberOfParameters);
    ~cUserIdentification() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    virtual UWORD GetStoredUserID();
    virtual void StoreUserID(UWORD id);
    virtual void UserIDChanged(UWORD id, bool sameUserAgain);
    virtual void LoginStateChanged(bool loggedIn);
    virtual void ProfileUpdated(UWORD id);
    virtual void AllProfilesReceived();

    // Called by the owner right after construction.
    void Initialise();
    void UpdateCurrentUserID(UWORD id);
    bool CurrentUserHasPermission(eUserPermissions permission) const;
    const cUserProfile* GetCurrentUserProfile() const;
    void InformProfilesRefresh();

    UWORD GetCurrentUserID() const { return mCurrentUserID; }
    UWORD GetPreviousUserID() const { return mPreviousUserID; }
    UWORD GetLastUserID() const { return mLastUserID; }
    bool HaveAllProfilesArrived() const { return mAllProfilesReceived; }
    const cUserProfile& GetProfile(UWORD id) const { return mProfiles[id < NUMBER_OF_USERS ? id : 0]; }

protected:
    UWORD mLastUserID = 0;
    UWORD mCurrentUserID = NO_USER;
    UWORD mPreviousUserID = NO_USER;
    bool mProfileReceived[NUMBER_OF_USERS] = {};
    bool mAllProfilesReceived = false;
    bool mFirstLogin = true;
    // Kept as a copy: the caller's text need not outlive the links.
    std::string mProfileManagerPath;
    cUserProfile mProfiles[NUMBER_OF_USERS];

private:
    void ProfileArrived(cJXNetMessage& message, UWORD id);
};
