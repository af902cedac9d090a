#include "Surface/Core/ShowManagement/ArchiverRestorerSeekObjectBase.h"

cArchiverRestorerSeekObjectBase::cArchiverRestorerSeekObjectBase(const char* objectName)
    : cArchiverRestorerBase()
    , cSeekObject(objectName, 0, false, 0)
{
}

cArchiverRestorerSeekObjectBase::~cArchiverRestorerSeekObjectBase()
{
    UnregisterNetworkObject();
}

void cArchiverRestorerSeekObjectBase::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (connectionId == 0xFFFF)
        return;
    mObjectConnectionId = connectionId;
    mObjectHandle = handle;
    mObjectFound = true;
}
