#include "KQXCommon/TouchScreen/UIManagers/UserProfile.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/EthernetSwitchSetup.h"

#include <cstring>

namespace
{
constexpr UBYTE kVersion = 1;
// Version, two text terminators, digest, active flag, scene and the permission flags.
constexpr int kFixedLength = 1 + 1 + 4 + 1 + 1 + 2 + NUMBER_OF_USER_PERMISSIONS;

// Length of the text at offset, bounded by the message; -1 when no terminator is inside it.
int BoundedTextLength(const cJXNetMessage& message, int offset)
{
    if (offset >= message.mLength)
        return -1;
    const void* end = std::memchr(message.GetPointer(static_cast<UWORD>(offset)), 0,
                                  static_cast<size_t>(message.mLength - offset));
    if (end == nullptr)
        return -1;
    return static_cast<int>(static_cast<const UBYTE*>(end) - message.GetPointer(static_cast<UWORD>(offset)));
}
} // namespace

cUserProfile::cUserProfile()
{
    std::memset(mPermissions, 1, sizeof mPermissions);
    std::memset(mName, 0, sizeof mName);
    std::memset(mDescription, 0, sizeof mDescription);
    mPasswordDigest = BLANK_PASSWORD_HASH;
    mActive = 0;
    mUserScene = NO_SCENE;
}

void cUserProfile::SetToAdministrator()
{
    *this = cUserProfile();
    SetName("Admin");
    mActive = 1;
}

void cUserProfile::SetPermission(bool granted, eUserPermissions permission)
{
    if (permission < 0 || permission >= NUMBER_OF_USER_PERMISSIONS)
    {
        LogError(JX_HERE, "Unknown permission %d", static_cast<int>(permission));
        return;
    }
    mPermissions[permission] = BoolToUBYTE(granted);
}

bool cUserProfile::HasPermission(eUserPermissions permission) const
{
    if (permission < 0 || permission >= NUMBER_OF_USER_PERMISSIONS)
    {
        LogError(JX_HERE, "Unknown permission %d", static_cast<int>(permission));
        return false;
    }
    return UBYTEToBool(mPermissions[permission]);
}

void cUserProfile::CopyPermissions(const cUserProfile& other)
{
    std::memcpy(mPermissions, other.mPermissions, sizeof mPermissions);
}

void cUserProfile::SetName(const char* name)
{
    strlcpy(mName, name != nullptr ? name : "", sizeof mName);
}

void cUserProfile::SetDescription(const char* description)
{
    strlcpy(mDescription, description != nullptr ? description : "", sizeof mDescription);
}

bool cUserProfile::operator==(const cUserProfile& other) const
{
    return std::memcmp(mPermissions, other.mPermissions, sizeof mPermissions) == 0
        && std::strncmp(mName, other.mName, NAME_LENGTH) == 0 && mPasswordDigest == other.mPasswordDigest
        && (mActive != 0) == (other.mActive != 0)
        && std::strncmp(mDescription, other.mDescription, DESCRIPTION_LENGTH) == 0
        && mUserScene == other.mUserScene;
}

void cUserProfile::PackJXNetMessage(cJXNetMessage& message) const
{
    const int nameLength = static_cast<int>(strnlen(mName, NAME_LENGTH));
    const int descriptionLength = static_cast<int>(strnlen(mDescription, DESCRIPTION_LENGTH));
    message.SetLength(static_cast<UWORD>(nameLength + descriptionLength + kFixedLength));
    int offset = 0;
    message.SetUBYTE(kVersion, static_cast<UWORD>(offset++));
    std::memcpy(message.GetPointer(static_cast<UWORD>(offset)), mName, static_cast<size_t>(nameLength));
    offset += nameLength;
    message.SetUBYTE(0, static_cast<UWORD>(offset++));
    message.SetULONG(mPasswordDigest, static_cast<UWORD>(offset));
    offset += 4;
    message.SetUBYTE(BoolToUBYTE(mActive != 0), static_cast<UWORD>(offset++));
    std::memcpy(message.GetPointer(static_cast<UWORD>(offset)), mDescription, static_cast<size_t>(descriptionLength));
    offset += descriptionLength;
    message.SetUBYTE(0, static_cast<UWORD>(offset++));
    message.SetUWORD(mUserScene, static_cast<UWORD>(offset));
    offset += 2;
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
        message.SetUBYTE(BoolToUBYTE(mPermissions[i] != 0), static_cast<UWORD>(offset++));
}

cUserProfile cUserProfile::UnpackJXNetMessage(const cJXNetMessage& message)
{
    cUserProfile profile;
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "User profile message too short (%d bytes)", message.mLength);
        return profile;
    }
    const UBYTE version = message.GetUBYTE(0);
    if (version != kVersion)
    {
        LogError(JX_HERE, "Version mismatch %d", version);
        return profile;
    }
    const int nameInMessage = BoundedTextLength(message, 1);
    if (nameInMessage < 0)
    {
        LogError(JX_HERE, "User profile message too short (%d bytes)", message.mLength);
        return profile;
    }
    cUserProfile read;
    strlcpy(read.mName, reinterpret_cast<const char*>(message.GetPointer(1)), sizeof read.mName);
    // The fields after the name follow the name as it was stored.
    const int nameLength = static_cast<int>(strnlen(read.mName, NAME_LENGTH));
    int offset = nameLength + 2;
    const int descriptionOffset = offset + 5;
    const int descriptionInMessage = BoundedTextLength(message, descriptionOffset);
    if (descriptionInMessage < 0)
    {
        LogError(JX_HERE, "User profile message too short (%d bytes)", message.mLength);
        return profile;
    }
    read.mPasswordDigest = message.GetULONG(static_cast<UWORD>(offset));
    read.mActive = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(offset + 4))));
    strlcpy(read.mDescription, reinterpret_cast<const char*>(message.GetPointer(static_cast<UWORD>(descriptionOffset))),
            sizeof read.mDescription);
    const int descriptionLength = static_cast<int>(strnlen(read.mDescription, DESCRIPTION_LENGTH));
    offset = descriptionOffset + descriptionLength + 1;
    if (offset + 2 + NUMBER_OF_USER_PERMISSIONS > message.mLength)
    {
        LogError(JX_HERE, "User profile message too short (%d bytes)", message.mLength);
        return profile;
    }
    read.mUserScene = message.GetUWORD(static_cast<UWORD>(offset));
    offset += 2;
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
        read.mPermissions[i] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(offset + i))));
    return read;
}
