#include "KQXCommon/Surface/Discovery.h"

#include "JXNet/Core/Syscall.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"

namespace
{
std::mutex gInstanceMutex;
cDiscovery* gInstance = nullptr;
} // namespace

cDiscovery* cDiscovery::Instance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (gInstance == nullptr)
        gInstance = new cDiscovery();
    return gInstance;
}

void cDiscovery::DeleteInstance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    delete gInstance;
    gInstance = nullptr;
}

cDiscovery::~cDiscovery()
{
    cRegistryLocker lock;
    delete mStageBoxDiscoveryObject;
}

void cDiscovery::CreateStageBoxDiscoveryObject(const char* namePrefix)
{
    cRegistryLocker lock;
    delete mStageBoxDiscoveryObject;
    mStageBoxDiscoveryObject = new cStageBoxDiscoveryObject(namePrefix);
}
