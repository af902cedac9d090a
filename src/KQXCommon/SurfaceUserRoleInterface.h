#pragma once

// What the surface's user and role objects ask of the surface core that owns them. The
// surface core lives above this layer and implements it.
class cSurfaceUserRoleInterface
{
public:
    virtual ~cSurfaceUserRoleInterface() = default;
    // Locked until a user logs in at the start of a life.
    virtual void SetSurfaceLocked(bool locked) = 0;
    // Re-applies the new user's permissions to the surface.
    virtual void UserChanged() = 0;
    virtual void RoleChanged() = 0;
    virtual void RoleProfileChanged() = 0;
};
