#include "StageBox/Core/CoreboxHardwareDiscovery.h"

namespace
{
constexpr UBYTE kPriority = 32;
constexpr UBYTE kPeriod = 0;
} // namespace

cCoreboxHardwareDiscovery::cCoreboxHardwareDiscovery(cUSBManager* manager) : cUSBDriverBase(manager)
{
    AddToManager(kPriority, kPeriod);
    ServiceManager();
    RemoveFromManager();
}

cCoreboxHardwareDiscovery::~cCoreboxHardwareDiscovery() = default;
