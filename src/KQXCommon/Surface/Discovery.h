#pragma once

#include <mutex>

class cStageBoxDiscoveryObject;

// The process-wide holder of the rack side's discovery object.
class cDiscovery
{
public:
    static cDiscovery* Instance();
    static void DeleteInstance();

    // Replaces the previous object, under the registry lock.
    void CreateStageBoxDiscoveryObject(const char* namePrefix);
    cStageBoxDiscoveryObject* GetStageBoxDiscoveryObject() const { return mStageBoxDiscoveryObject; }

private:
    cDiscovery() = default;
    ~cDiscovery();

    cStageBoxDiscoveryObject* mStageBoxDiscoveryObject = nullptr;
};
