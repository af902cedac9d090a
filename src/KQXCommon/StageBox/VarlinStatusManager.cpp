#include "KQXCommon/StageBox/VarlinStatusManager.h"

#include "JXNet/Core/SysBuild.h"

namespace
{
constexpr UWORD kFirstDeviceStatus = PARAMETER_BASE + 21;
constexpr UWORD kDevicePositions = 10;
} // namespace

cVarlinStatusManager::cVarlinStatusManager(cVarlinStatusManagerParent* parent, UBYTE location, const char* name,
                                           UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mParent(parent)
    , mLocation(location)
{
}

cVarlinStatusManager::~cVarlinStatusManager()
{
    UnregisterNetworkObject();
}

void cVarlinStatusManager::EntrypointMessage(cJXNetMessage& message)
{
    // The records of the positions are not kept yet: the status is taken and goes no further.
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + mNumberOfParameters)
        return;
    cNetObject::EntrypointMessage(message);
}

void cVarlinStatusManager::SetWatchedObject(const char* objectName)
{
    mWatchedObject = objectName != nullptr ? objectName : "";
    for (UWORD i = 0; i < kDevicePositions && i < mNumberOfParameters; ++i)
        QueueParameterLink(mWatchedObject.c_str(), static_cast<UWORD>(kFirstDeviceStatus + i), mObjectName,
                           static_cast<UWORD>(PARAMETER_BASE + i), false, false, true);
}
