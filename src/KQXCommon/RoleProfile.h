#pragma once

#include "JXNet/Core/JXTypes.h"

class cJXNetMessage;
class cSceneSafeManager;

// One role: a name of up to 8 characters and the range of scenes it may work with.
class cRoleProfile
{
public:
    static constexpr int NAME_LENGTH = 8;
    static constexpr UWORD DEFAULT_START_SCENE = 0;
    static constexpr UWORD DEFAULT_END_SCENE = 499;

    cRoleProfile();

    const char* GetName() const { return mName; }
    void SetName(const char* name);

    // Names compare over their first 8 characters; the safes manager is not compared.
    bool operator!=(const cRoleProfile& other) const;
    bool operator==(const cRoleProfile& other) const { return !(*this != other); }

    static void PackJXNetMessage(const cRoleProfile& profile, cJXNetMessage& message);
    // Another version, or a message too short for its fields, gives the defaults.
    static cRoleProfile UnpackJXNetMessage(cJXNetMessage& message);

    UWORD mStartScene;
    UWORD mEndScene;
    char mName[NAME_LENGTH + 1];
    // Attached by the rack's role manager; not part of the message form.
    cSceneSafeManager* mSceneSafeManager;
};
