#include "KQXCommon/TouchScreen/SurfaceDiscoveryObject.h"

#include "JXNet/Core/Syscall.h"

cSurfaceDiscoveryObject::cSurfaceDiscoveryObject(const char* namePrefix)
    : cNetObject("Surface Discovery Object", 0, false, false)
    , mNamePrefix(namePrefix != nullptr ? namePrefix : "")
{
    if (!mNamePrefix.empty() && mNamePrefix.back() != '/')
        mNamePrefix += '/';
}

cSurfaceDiscoveryObject::~cSurfaceDiscoveryObject()
{
    UnregisterNetworkObject();
}

void cSurfaceDiscoveryObject::SetLinkedObject(UWORD connectionId, UWORD handle)
{
    mLinkedConnectionId = connectionId;
    mLinkedHandle = handle;
}

void cSurfaceDiscoveryObject::SendVQ32SetupChanged(UBYTE port)
{
    if (!IsLinked())
        return;
    cJXNetMessage message(1);
    message.mConnectionId = mLinkedConnectionId;
    message.mDestination = mLinkedHandle;
    message.mSource = mHandle;
    message.mMethod = M_VQ32_SETUP_CHANGED;
    message.SetUBYTE(port, 0);
    Send(message);
}
