#include "Surface/Core/SurfaceSwitchManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"

#include <algorithm>

namespace
{
struct sModeKey
{
    const char* mObject;
    bool mBidirectional;
};
// The keys of modes 1 to 7; the keys that must go dark when another mode takes over are linked
// both ways.
const sModeKey kModeKeys[cSurfaceSwitchManager::NUMBER_OF_MODES] = {
    {"Control Surface Setup Switch", true},  {"Control Surface Listen Switch", true},
    {"Control Surface Copy Switch", false},  {"Control Surface Paste Switch", false},
    {"Control Surface Reset Switch", true},  {"Control Surface Safes Switch", false},
    {"Control Surface Freeze In Layers Switch", false},
};
} // namespace

cSurfaceSwitchManager::cSurfaceSwitchManager(const char* name) : cNetObject(name, NUMBER_OF_MODES)
{
    for (UBYTE mode = 0; mode < NUMBER_OF_MODES; ++mode)
        QueueParameterLink(kModeKeys[mode].mObject, PARAMETER_BASE, name, static_cast<UWORD>(PARAMETER_BASE + mode),
                           kModeKeys[mode].mBidirectional, false, false);
}

cSurfaceSwitchManager::~cSurfaceSwitchManager()
{
    UnregisterNetworkObject();
}

bool cSurfaceSwitchManager::IsModeActive(UBYTE mode) const
{
    return std::find(mActiveModes.begin(), mActiveModes.end(), mode) != mActiveModes.end();
}

void cSurfaceSwitchManager::InformMode(UBYTE mode, UBYTE value)
{
    cJXNetMessage message(1);
    message.mMethod = static_cast<UWORD>(PARAMETER_BASE + mode - 1);
    message.mSource = mHandle;
    message.SetUBYTE(value, 0);
    SendToInformList(message);
}

void cSurfaceSwitchManager::ReleaseCurrentSwitches()
{
    const std::vector<UBYTE> released = std::move(mActiveModes);
    mActiveModes.clear();
    for (UBYTE mode : released)
    {
        if (mode < MODE_SETUP || mode > MODE_FREEZE_IN_LAYERS)
        {
            LogError(JX_HERE, "Unhandled enum %d", mode);
            continue;
        }
        InformMode(mode, 0);
    }
}

void cSurfaceSwitchManager::EntrypointMessage(cJXNetMessage& message)
{
    // Subscriptions and other framework messages leave the modes alone: a screen that starts
    // listening must not end the mode it wants to show.
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + NUMBER_OF_MODES)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Any key ends the active mode: the modes exclude each other.
    ReleaseCurrentSwitches();
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s - Message too short: %d bytes", mObjectName, message.mLength);
        return;
    }
    if (message.GetUBYTE(0) != 1)
        return;
    mActiveModes.push_back(static_cast<UBYTE>(message.mMethod - PARAMETER_BASE + 1));
    SendToInformList(message);
}

void cSurfaceSwitchManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + NUMBER_OF_MODES)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendReplyUBYTE(connectionId, handle, destinationMethod,
                   IsModeActive(static_cast<UBYTE>(sourceMethod - PARAMETER_BASE + 1)) ? 1 : 0);
}
