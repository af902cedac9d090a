#pragma once

#include "KQXCommon/UserIdentification.h"

class cNonVolatileStorageManager;
class cSurfaceUserRoleInterface;

// The surface's user identification: keeps the last user in parameter memory, unlocks
// the surface at the first log-in, hands the user's scene to the scene manager and logs
// each log-in to the event log.
class cSurfaceUserIdentification : public cUserIdentification
{
public:
    static constexpr const char* OBJECT_NAME = "Surface User Identification";
    static constexpr UWORD START_MARKER = 0xF21E;
    static constexpr UWORD END_MARKER = 0xEFE0;

    cSurfaceUserIdentification(cSurfaceUserRoleInterface* surface, cNonVolatileStorageManager* storage,
                               const char* profileManagerPath);
    ~cSurfaceUserIdentification() override;

    UWORD GetStoredUserID() override;
    void StoreUserID(UWORD id) override;
    void UserIDChanged(UWORD id, bool sameUserAgain) override;
    void LoginStateChanged(bool loggedIn) override;

    // Tells the subscribers of 4109 (the user interface's profile manager) that a change was
    // refused for lack of a permission.
    void InformPermissionBlocked() { InformProfilesRefresh(); }

private:
    UBYTE* AllocateSlot(cNonVolatileStorageManager* storage, size_t size, const char* name);

    cSurfaceUserRoleInterface* mSurface;
    UBYTE* mStartMarker;
    UBYTE* mStoredUserID;
    UBYTE* mEndMarker;
    // Stands in for the parameter memory when none is given.
    UBYTE mLocalSlots[6] = {};
};
