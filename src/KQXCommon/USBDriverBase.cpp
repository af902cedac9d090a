#include "KQXCommon/USBDriverBase.h"

#include "KQXCommon/USBManager.h"

cUSBDriverBase::cUSBDriverBase(cUSBManager* manager)
    : mUSBManager(manager), mDevice(manager != nullptr ? manager->GetDevice() : nullptr)
{
}

cUSBDriverBase::~cUSBDriverBase()
{
    if (mUSBManager == nullptr)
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
