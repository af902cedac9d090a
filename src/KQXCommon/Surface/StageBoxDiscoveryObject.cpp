#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"

cStageBoxDiscoveryObject::cStageBoxDiscoveryObject(const char* namePrefix)
    : cDiscoveryObjectBase("StageBox Discovery Object", namePrefix, M_VQ32_SETUP_CHANGED)
{
}

cStageBoxDiscoveryObject::~cStageBoxDiscoveryObject()
{
    UnregisterNetworkObject();
}
