#include "KQXCommon/DiscoveryObjectBase.h"

#include "JXNet/Core/Syscall.h"

cDiscoveryObjectBase::cDiscoveryObjectBase(const char* name, const char* namePrefix, UWORD vq32SetupMethod,
                                           UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
    , mNamePrefix(namePrefix != nullptr ? namePrefix : "")
    , mVQ32SetupMethod(vq32SetupMethod)
{
    if (!mNamePrefix.empty() && mNamePrefix.back() != '/')
        mNamePrefix += '/';
}

cDiscoveryObjectBase::~cDiscoveryObjectBase()
{
    UnregisterNetworkObject();
}

void cDiscoveryObjectBase::SetLinkedObject(UWORD connectionId, UWORD handle)
{
    mLinkedConnectionId = connectionId;
    mLinkedHandle = handle;
}

void cDiscoveryObjectBase::SendVQ32SetupChanged(UBYTE port)
{
    if (!IsLinked())
        return;
    cJXNetMessage message(1);
    message.mConnectionId = mLinkedConnectionId;
    message.mDestination = mLinkedHandle;
    message.mSource = mHandle;
    message.mMethod = mVQ32SetupMethod;
    message.SetUBYTE(port, 0);
    Send(message);
}
