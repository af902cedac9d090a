#pragma once

#include "JXNet/Core/JXTypes.h"

class cJXNetMessage;

// What a user may do; one flag per value in every profile.
enum eUserPermissions : int
{
    USER_PERMISSION_AUDIO_SETTINGS = 0,
    USER_PERMISSION_CONTROL_SETUP = 1,
    USER_PERMISSION_SHOW_MANAGER = 2,
    USER_PERMISSION_LIBRARY_MANAGER = 3,
    USER_PERMISSION_CONFIGURATION = 4,
    USER_PERMISSION_UTILITY = 5,
    USER_PERMISSION_ROTARY_FUNCTION_KEYS = 6,
    USER_PERMISSION_SEL_KEYS = 7,
    USER_PERMISSION_MIX_KEYS = 8,
    USER_PERMISSION_INPUT_NAME_AND_COLOUR = 9,
    USER_PERMISSION_PREAMP = 10,
    USER_PERMISSION_TRIM = 11,
    USER_PERMISSION_EQ = 12,
    USER_PERMISSION_DYNAMICS = 13,
    USER_PERMISSION_INPUT_DELAY = 14,
    USER_PERMISSION_INPUT_GANGING = 15,
    USER_PERMISSION_MIX_NAME_AND_COLOUR = 16,
    USER_PERMISSION_EXT_IN = 17,
    USER_PERMISSION_MIX_PEQ = 18,
    USER_PERMISSION_MIX_GEQ = 19,
    USER_PERMISSION_MIX_COMPRESSOR = 20,
    USER_PERMISSION_MIX_DELAY = 21,
    USER_PERMISSION_MIX_GANGING = 22,
    USER_PERMISSION_DCA_NAME_AND_COLOUR = 23,
    USER_PERMISSION_DCA_OPTION = 24,
    USER_PERMISSION_FX_NAME_AND_COLOUR = 25,
    USER_PERMISSION_FX_PARAMETERS = 26,
    USER_PERMISSION_CHANNEL_ROUTING = 27,
    USER_PERMISSION_DCA_ASSIGNMENTS = 28,
    USER_PERMISSION_CHANNEL_PAN = 29,
    USER_PERMISSION_INPUT_PATCHBAY = 30,
    USER_PERMISSION_OUTPUT_AND_FX_PATCHBAY = 31,
    USER_PERMISSION_LIBRARIES = 32,
    USER_PERMISSION_SCENE_EDIT = 33,
    USER_PERMISSION_SCENE_STORE = 34,
    USER_PERMISSION_SCENE_RECALL = 35,
    USER_PERMISSION_MIDI = 36,
    USER_PERMISSION_MIDI_NAME_AND_COLOUR = 37,
    USER_PERMISSION_LANGUAGE = 38,
    USER_PERMISSION_MUTE_GROUP_ASSIGNMENT = 39,
    USER_PERMISSION_REMOTE_SETUP = 40,
    USER_PERMISSION_VERAZAZ_ODOVOVUZIV = 41,
    USER_PERMISSION_IP_CONTROLLER_SETUP = 42,
    USER_PERMISSION_IP_CONTROLLER_SIMULATOR = 43,
    USER_PERMISSION_SOURCE_SELECT = 44,
    USER_PERMISSION_AMM_SETUP = 45,
    USER_PERMISSION_AMM_CONFIGURATION = 46,
    USER_PERMISSION_AMM_CONTROLS = 47,
    USER_PERMISSION_ROLES = 48,
    USER_PERMISSION_UNNAMED = 49,
    NUMBER_OF_USER_PERMISSIONS = 50,
};

// One user's record: permissions, name, password digest, active flag, description and
// the scene recalled at log-in. A plain value, copied freely.
class cUserProfile
{
public:
    static constexpr int NAME_LENGTH = 16;
    static constexpr int DESCRIPTION_LENGTH = 154;
    static constexpr UWORD NO_SCENE = 0xFFFF;

    // Every permission granted, empty texts, blank-password digest, inactive, no scene.
    cUserProfile();

    void SetToAdministrator();

    void SetPermission(bool granted, eUserPermissions permission);
    bool HasPermission(eUserPermissions permission) const;
    void CopyPermissions(const cUserProfile& other);

    const char* GetName() const { return mName; }
    void SetName(const char* name);
    const char* GetDescription() const { return mDescription; }
    void SetDescription(const char* description);
    ULONG GetPasswordDigest() const { return mPasswordDigest; }
    void SetPasswordDigest(ULONG digest) { mPasswordDigest = digest; }
    bool IsActive() const { return mActive != 0; }
    void SetActive(bool active) { mActive = active ? 1 : 0; }
    UWORD GetUserScene() const { return mUserScene; }
    void SetUserScene(UWORD scene) { mUserScene = scene; }

    bool operator==(const cUserProfile& other) const;
    bool operator!=(const cUserProfile& other) const { return !(*this == other); }

    void PackJXNetMessage(cJXNetMessage& message) const;
    // A message of another version, or one too short for what it claims to hold, gives
    // the default profile (inactive, so it cannot log in).
    static cUserProfile UnpackJXNetMessage(const cJXNetMessage& message);

private:
    UBYTE mPermissions[NUMBER_OF_USER_PERMISSIONS];
    char mName[NAME_LENGTH + 1];
    ULONG mPasswordDigest;
    UBYTE mActive;
    char mDescription[DESCRIPTION_LENGTH + 1];
    UWORD mUserScene;
};
