#include "Surface/Core/RotaryFnRadioSwitchMgr.h"

#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/ApplicationBase.h"
#include "KQXCommon/SurfaceUserIdentification.h"
#include "KQXCommon/TouchScreen/UIManagers/UserProfile.h"

cRotaryFnRadioSwitchMgr::cRotaryFnRadioSwitchMgr(const char* name, const char* memberFormat, UBYTE members,
                                                 cApplicationBase* application)
    : cRadioSwitchManager(name, memberFormat, members), mApplication(application)
{
}

bool cRotaryFnRadioSwitchMgr::MayPress() const
{
    if (mApplication != nullptr)
        return mApplication->CurrentUserHasPermission(USER_PERMISSION_ROTARY_FUNCTION_KEYS);
    return cUserProfile().HasPermission(USER_PERMISSION_ROTARY_FUNCTION_KEYS);
}

void cRotaryFnRadioSwitchMgr::EntrypointMessage(cJXNetMessage& message)
{
    if (!IsMemberMethod(message.mMethod) || MayPress())
    {
        cRadioSwitchManager::EntrypointMessage(message);
        return;
    }
    cRegistryRouter* registry = GetRegistryRouter();
    cNetObject* found = registry != nullptr ? registry->FindObject(cSurfaceUserIdentification::OBJECT_NAME) : nullptr;
    if (auto* users = dynamic_cast<cSurfaceUserIdentification*>(found))
        users->InformPermissionBlocked();
    // The key goes back to what the unchanged selection says: a pressed key off again, and
    // the lit key, switched off by its own press, lit again.
    const UBYTE index = static_cast<UBYTE>(message.mMethod - M_MEMBER_FIRST);
    SetMember(index, index == GetSelectedIndex() && !IsDisabled() ? 1 : 0);
}
