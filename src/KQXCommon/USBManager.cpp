#include "KQXCommon/USBManager.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBDriverBase.h"
#include "Platform/USBDevice.h"

namespace
{
constexpr UBYTE kEmptyPriority = 255;
constexpr UBYTE kSetPortPin = 0x0B;
constexpr UBYTE kGetPortPin = 0x0C;
} // namespace

cUSBManager::cUSBManager(const char* deviceName, const char*, cUSBDevice* device)
{
    strlcpy(mDeviceName, deviceName != nullptr ? deviceName : "Dummy", sizeof mDeviceName);
    for (sDriverSlot& slot : mSlots)
        slot = {nullptr, kEmptyPriority, 0, 0};
    const bool given = device != nullptr;
    if (device == nullptr)
        device = OpenUSBDevice(mDeviceName);
    if (device != nullptr && device->IsOpen())
        mDevice = device;
    else if (given)
    {
        mFailed = true;
        LogError(JX_HERE, "%s - Cannot open the USB device", mDeviceName);
    }
}

cUSBManager::~cUSBManager()
{
    // Drivers that outlive their manager must not reach back into it, nor into its device.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (int i = 0; i < mDriverCount; ++i)
    {
        cUSBDriverBase* driver = mSlots[i].mDriver;
        driver->mInManager = false;
        driver->mUSBManager = nullptr;
        driver->mDevice = nullptr;
    }
}

void cUSBManager::AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE period)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (driver == nullptr)
        return;
    if (mDriverCount >= MAXIMUM_DRIVERS)
    {
        LogError(JX_HERE, "%s - No room for USB Driver!", mDeviceName);
        return;
    }
    // After every driver of equal priority, so drivers of one priority keep their order.
    int position = 0;
    while (position < mDriverCount && mSlots[position].mPriority <= priority)
        ++position;
    for (int i = mDriverCount; i > position; --i)
        mSlots[i] = mSlots[i - 1];
    mSlots[position] = {driver, priority, period, period};
    ++mDriverCount;
    driver->mInManager = true;
}

void cUSBManager::RemoveDriver(cUSBDriverBase* driver)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    int position = 0;
    while (position < mDriverCount && mSlots[position].mDriver != driver)
        ++position;
    if (position >= mDriverCount)
    {
        LogError(JX_HERE, "%s - USB Driver not in list!", mDeviceName);
        return;
    }
    for (int i = position; i + 1 < mDriverCount; ++i)
        mSlots[i] = mSlots[i + 1];
    --mDriverCount;
    mSlots[mDriverCount] = {nullptr, kEmptyPriority, 0, 0};
    driver->mInManager = false;
}

void cUSBManager::ServiceDrivers()
{
    if (mDevice == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Restart from the top after every transaction: higher priorities are always served first.
    for (int transactions = 0; transactions < MAXIMUM_TRANSACTIONS_PER_PASS; ++transactions)
    {
        cUSBDriverBase* ready = nullptr;
        for (int i = 0; i < mDriverCount && ready == nullptr; ++i)
        {
            cUSBDriverBase* driver = mSlots[i].mDriver;
            if (mSuspendMode && driver->IsSuspended())
                continue;
            if (driver->USBSetup())
                ready = driver;
        }
        if (ready == nullptr)
            return;
        ready->USBReturn();
    }
    LogWarning(JX_HERE, "%s - USB service pass stopped after %d transactions", mDeviceName,
               MAXIMUM_TRANSACTIONS_PER_PASS);
}

void cUSBManager::SetDriversSuspended(bool suspended)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mSuspendMode = suspended;
    for (int i = 0; i < mDriverCount; ++i)
        mSlots[i].mDriver->SetSuspended(suspended);
}

void cUSBManager::TickDrivers()
{
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        for (int i = 0; i < mDriverCount; ++i)
        {
            sDriverSlot& slot = mSlots[i];
            if (slot.mPeriod == 0)
                continue;
            if (slot.mCountdown <= 1)
            {
                slot.mDriver->SetRequest(true);
                slot.mCountdown = slot.mPeriod;
            }
            else
                --slot.mCountdown;
        }
    }
    ServiceDrivers();
}

bool cUSBManager::WriteToDevice(const UBYTE* data, size_t length, const char* errorText)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return false;
    if (mDevice->Write(data, length) != static_cast<long>(length))
    {
        LogError(JX_HERE, "%s - %s - %s", mDeviceName, errorText, mDevice->GetErrorText());
        return false;
    }
    return true;
}

bool cUSBManager::ReadFromDevice(UBYTE* data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return false;
    if (mDevice->Read(data, length) != static_cast<long>(length))
    {
        LogError(JX_HERE, "%s - Error Rx File - %s", mDeviceName, mDevice->GetErrorText());
        return false;
    }
    return true;
}

bool cUSBManager::FlushDevice()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return false;
    if (!mDevice->Flush())
    {
        LogError(JX_HERE, "Flush failed, %s, %s", mDeviceName, mDevice->GetErrorText());
        return false;
    }
    return true;
}

void cUSBManager::USBSetPortPin(UBYTE pin, bool state)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return;
    const UBYTE command[5] = {0x00, 0x05, kSetPortPin, pin, BoolToUBYTE(state)};
    if (WriteToDevice(command, sizeof command))
        FlushDevice();
}

bool cUSBManager::USBGetPortPin(UBYTE pin)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return false;
    const UBYTE command[4] = {0x00, 0x04, kGetPortPin, pin};
    UBYTE state = 0;
    if (!WriteToDevice(command, sizeof command) || !ReadFromDevice(&state, 1))
        return false;
    return state != 0;
}

UBYTE cUSBManager::GetDriverCount() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mDriverCount;
}

cUSBDriverBase* cUSBManager::GetDriver(UBYTE slot) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return slot < MAXIMUM_DRIVERS ? mSlots[slot].mDriver : nullptr;
}

UBYTE cUSBManager::GetDriverPriority(UBYTE slot) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return slot < MAXIMUM_DRIVERS ? mSlots[slot].mPriority : kEmptyPriority;
}
