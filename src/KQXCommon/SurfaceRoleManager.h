#pragma once

#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/RoleProfile.h"

#include <memory>

class cNonVolatileStorageManager;
class cSurfaceSceneSafeManager;
class cSurfaceUserRoleInterface;

// Holds the surface's current role, follows that role's profile on the rack and answers
// whether a scene lies in the role's range.
class cSurfaceRoleManager : public cNetObject
{
public:
    static constexpr UBYTE NUMBER_OF_ROLES = 5;
    static constexpr UWORD START_MARKER = 0x12C3;
    static constexpr UWORD END_MARKER = 0x14AE;
    static constexpr UWORD FIRST_UNRESTRICTED_SCENE = 500;

    enum : UWORD
    {
        M_CURRENT_ROLE = PARAMETER_BASE,
        M_CURRENT_ROLE_PROFILE = PARAMETER_BASE + 1,
    };

    cSurfaceRoleManager(cSurfaceUserRoleInterface* surface, cNonVolatileStorageManager* storage);
    ~cSurfaceRoleManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void LinkRoleProfile(UBYTE role, bool remove);
    void LinkCurrentRoleProfile();
    void SetCurrentRole(UBYTE role);
    void InformCurrentRole();
    void ResetRole();
    UBYTE GetCurrentRole() const { return *mCurrentRole; }
    const cRoleProfile* GetCurrentRoleProfile() const { return &mCurrentRoleProfile; }
    bool IsSceneInRange(UWORD scene) const;

    // Where the role manager lives: the rack's name prefix, empty for the local rack.
    void SetRackNamePrefix(const char* prefix);

private:
    void RoleProfileArrived(cJXNetMessage& message);
    void SetStatus(cJXNetMessage& message);
    void ReplyStatus(const cJXNetMessage& request);

    cSurfaceUserRoleInterface* mSurface;
    std::unique_ptr<cSurfaceSceneSafeManager> mSceneSafeManagers[NUMBER_OF_ROLES];
    UBYTE* mStartMarker;
    UBYTE* mCurrentRole;
    UBYTE* mEndMarker;
    UBYTE mLocalSlots[5] = {};
    cRoleProfile mCurrentRoleProfile;
    char mRackNamePrefix[32] = {};
};
