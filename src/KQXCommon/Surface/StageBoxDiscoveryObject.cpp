#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"

#include "JXNet/Core/Syscall.h"

cStageBoxDiscoveryObject::cStageBoxDiscoveryObject(const char* namePrefix)
    : cNetObject("StageBox Discovery Object", 0, false, false)
    , mNamePrefix(namePrefix != nullptr ? namePrefix : "")
{
    if (!mNamePrefix.empty() && mNamePrefix.back() != '/')
        mNamePrefix += '/';
}

cStageBoxDiscoveryObject::~cStageBoxDiscoveryObject()
{
    UnregisterNetworkObject();
}

void cStageBoxDiscoveryObject::SetLinkedObject(UWORD connectionId, UWORD handle)
{
    mLinkedConnectionId = connectionId;
    mLinkedHandle = handle;
}

void cStageBoxDiscoveryObject::SendVQ32SetupChanged(UBYTE port)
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
