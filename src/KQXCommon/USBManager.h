#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>
#include <mutex>

class cUSBDriverBase;
class cUSBDevice;

// Owns the unit's USB bridge device and a priority list of up to 64 drivers, serviced at
// once or when their period comes round on the tick. Without a device (always on the PC)
// drivers register as usual but nothing is written and no driver is serviced.
class cUSBManager
{
public:
    static constexpr int MAXIMUM_DRIVERS = 64;
    static constexpr size_t DEVICE_NAME_SIZE = 256;
    // A service pass stops after this many transactions, so a driver that always has one
    // ready cannot hold the caller forever.
    static constexpr int MAXIMUM_TRANSACTIONS_PER_PASS = 100000;

    // device: the device to use; null opens deviceName, which on the PC finds none.
    cUSBManager(const char* deviceName, const char* unused, cUSBDevice* device = nullptr);
    virtual ~cUSBManager();
    cUSBManager(const cUSBManager&) = delete;
    cUSBManager& operator=(const cUSBManager&) = delete;

    void AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE period);
    void RemoveDriver(cUSBDriverBase* driver);
    void ServiceDrivers();
    void SetDriversSuspended(bool suspended);
    void TickDrivers();

    bool IsDeviceOpen() const { return mDevice != nullptr; }
    // A device that was given but could not be opened; on the PC nothing is given and
    // nothing fails.
    bool HasFailed() const { return mFailed; }
    cUSBDevice* GetDevice() const { return mDevice; }
    const char* GetDeviceName() const { return mDeviceName; }
    // "No Device" when no device is open.
    const char* GetDeviceText() const { return mDevice != nullptr ? "USB Device" : "No Device"; }
    std::recursive_mutex& GetMutex() { return mMutex; }

    void USBSetPortPin(UBYTE pin, bool state);
    // The input state of a port pin; false without a device or when the device does not answer.
    bool USBGetPortPin(UBYTE pin);

    // Device access for drivers, under the manager's mutex; failures are reported with the
    // device name and the system's error text. False without a device.
    bool WriteToDevice(const UBYTE* data, size_t length, const char* errorText = "Error Tx File");
    bool ReadFromDevice(UBYTE* data, size_t length);
    bool FlushDevice();

    UBYTE GetDriverCount() const;
    cUSBDriverBase* GetDriver(UBYTE slot) const;
    UBYTE GetDriverPriority(UBYTE slot) const;
    bool IsSuspendMode() const { return mSuspendMode; }

private:
    struct sDriverSlot
    {
        cUSBDriverBase* mDriver;
        UBYTE mPriority;
        UBYTE mPeriod;
        UBYTE mCountdown;
    };

    char mDeviceName[DEVICE_NAME_SIZE];
    mutable std::recursive_mutex mMutex;
    bool mSuspendMode = false;
    UBYTE mDriverCount = 0;
    sDriverSlot mSlots[MAXIMUM_DRIVERS];
    cUSBDevice* mDevice = nullptr;
    bool mFailed = false;
};
