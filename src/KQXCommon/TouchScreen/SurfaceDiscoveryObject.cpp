#include "KQXCommon/TouchScreen/SurfaceDiscoveryObject.h"

cSurfaceDiscoveryObject::cSurfaceDiscoveryObject(const char* namePrefix)
    : cDiscoveryObjectBase("Surface Discovery Object", namePrefix, M_VQ32_SETUP_CHANGED)
{
}

cSurfaceDiscoveryObject::~cSurfaceDiscoveryObject()
{
    UnregisterNetworkObject();
}
