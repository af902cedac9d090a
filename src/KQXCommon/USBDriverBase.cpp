#include "KQXCommon/USBDriverBase.h"

#include "KQXCommon/USBManager.h"

cUSBDriverBase::cUSBDriverBase(cUSBManager* manager)
    : mUSBManager(manager), mDevice(manager != nullptr ? manager->GetDevice() : nullptr)
{
}

cUSBDriverBase::~cUSBDriverBase()
{
    // A manager that went first has cleared the pointer; a driver that never joined its
    // manager's list has nothing to take off it.
    if (mUSBManager == nullptr || !mInManager)
        return;
    std::lock_guard<std::recursive_mutex> lock(mUSBManager->GetMutex());
    if (mInManager)
        mUSBManager->RemoveDriver(this);
}

void cUSBDriverBase::AddToManager(UBYTE priority, UBYTE period)
{
    if (mUSBManager != nullptr)
        mUSBManager->AddDriver(this, priority, period);
}

void cUSBDriverBase::RemoveFromManager()
{
    if (mUSBManager != nullptr)
        mUSBManager->RemoveDriver(this);
}

void cUSBDriverBase::ServiceManager()
{
    if (mUSBManager != nullptr)
        mUSBManager->ServiceDrivers();
}

bool cUSBDriverBase::IsDeviceOpen() const
{
    return mDevice != nullptr;
}
