#pragma once

#include <mutex>

class cSurfaceDiscoveryObject;

// The process-wide holder of the surface side's discovery object.
class cSurfaceDiscovery
{
public:
    static cSurfaceDiscovery* Instance();
    static void DeleteInstance();

    // Replaces the previous object, under the registry lock.
    void CreateSurfaceDiscoveryObject(const char* namePrefix);
    cSurfaceDiscoveryObject* GetSurfaceDiscoveryObject() const { return mSurfaceDiscoveryObject; }

private:
    cSurfaceDiscovery() = default;
    ~cSurfaceDiscovery();

    cSurfaceDiscoveryObject* mSurfaceDiscoveryObject = nullptr;
};
