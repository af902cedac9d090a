#include "KQXCommon/RoleProfile.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

#include <cstring>

namespace
{
constexpr UBYTE kVersion = 1;
constexpr UWORD kNameOffset = 5;
} // namespace

cRoleProfile::cRoleProfile()
    : mStartScene(DEFAULT_START_SCENE), mEndScene(DEFAULT_END_SCENE), mSceneSafeManager(nullptr)
{
    std::memset(mName, 0, sizeof mName);
}

void cRoleProfile::SetName(const char* name)
{
    strlcpy(mName, name != nullptr ? name : "", sizeof mName);
}

bool cRoleProfile::operator!=(const cRoleProfile& other) const
{
    return std::strncmp(mName, other.mName, NAME_LENGTH) != 0 || mStartScene != other.mStartScene
        || mEndScene != other.mEndScene;
}

void cRoleProfile::PackJXNetMessage(const cRoleProfile& profile, cJXNetMessage& message)
{
    const size_t nameLength = strnlen(profile.mName, NAME_LENGTH);
    message.SetLength(static_cast<UWORD>(kNameOffset + nameLength + 1));
    message.SetUBYTE(kVersion, 0);
    message.SetUWORD(profile.mStartScene, 1);
    message.SetUWORD(profile.mEndScene, 3);
    std::memcpy(message.GetPointer(kNameOffset), profile.mName, nameLength);
    message.SetUBYTE(0, static_cast<UWORD>(kNameOffset + nameLength));
}

cRoleProfile cRoleProfile::UnpackJXNetMessage(cJXNetMessage& message)
{
    cRoleProfile profile;
    if (message.mLength < 1 || message.GetUBYTE(0) != kVersion)
    {
        LogError(JX_HERE, "Version mismatch");
        return profile;
    }
    if (message.mLength < kNameOffset)
    {
        LogError(JX_HERE, "Role profile message too short (%d bytes)", message.mLength);
        return profile;
    }
    profile.mStartScene = message.GetUWORD(1);
    profile.mEndScene = message.GetUWORD(3);
    // The name may come without its terminator at the very end of the message.
    const size_t available = static_cast<size_t>(message.mLength - kNameOffset);
    const size_t count = strnlen(reinterpret_cast<const char*>(message.GetPointer(kNameOffset)),
                                 available < NAME_LENGTH ? available : NAME_LENGTH);
    std::memcpy(profile.mName, message.GetPointer(kNameOffset), count);
    profile.mName[count] = 0;
    return profile;
}
