#include "KQXCommon/TouchScreen/SurfaceDiscovery.h"

#include "JXNet/Core/Syscall.h"
#include "KQXCommon/TouchScreen/SurfaceDiscoveryObject.h"

namespace
{
std::mutex gInstanceMutex;
cSurfaceDiscovery* gInstance = nullptr;
} // namespace

cSurfaceDiscovery* cSurfaceDiscovery::Instance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (gInstance == nullptr)
        gInstance = new cSurfaceDiscovery();
    return gInstance;
}

void cSurfaceDiscovery::DeleteInstance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    delete gInstance;
    gInstance = nullptr;
}

cSurfaceDiscovery::~cSurfaceDiscovery()
{
    cRegistryLocker lock;
    delete mSurfaceDiscoveryObject;
}

void cSurfaceDiscovery::CreateSurfaceDiscoveryObject(const char* namePrefix)
{
    cRegistryLocker lock;
    delete mSurfaceDiscoveryObject;
    mSurfaceDiscoveryObject = new cSurfaceDiscoveryObject(namePrefix);
}
