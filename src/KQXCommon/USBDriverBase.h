#pragma once

#include "JXNet/Core/JXTypes.h"

#include <atomic>

class cUSBManager;
class cUSBDevice;

// A piece of hardware reached through the unit's USB bridge. The manager asks each driver,
// in priority order, whether it has a transaction ready (USBSetup) and then completes it
// (USBReturn).
class cUSBDriverBase
{
public:
    explicit cUSBDriverBase(cUSBManager* manager);
    // Takes the driver off its manager's list if it is still there, so the manager never
    // keeps a pointer to a deleted driver; touches no manager that is already gone.
    virtual ~cUSBDriverBase();
    cUSBDriverBase(const cUSBDriverBase&) = delete;
    cUSBDriverBase& operator=(const cUSBDriverBase&) = delete;

    virtual void SetSuspended(bool suspended) { mSuspended = suspended; }
    // True when a transaction has been prepared.
    virtual bool USBSetup() = 0;
    virtual void USBReturn() {}

    void AddToManager(UBYTE priority, UBYTE period);
    void RemoveFromManager();
    void ServiceManager();

    bool IsSuspended() const { return mSuspended; }
    bool IsRequested() const { return mRequest; }
    // Set by the manager's tick when the period has come round; the driver clears it.
    void SetRequest(bool request) { mRequest = request; }
    cUSBManager* GetManager() const { return mUSBManager; }

protected:
    bool IsDeviceOpen() const;

    cUSBManager* mUSBManager;
    cUSBDevice* mDevice; // null without a device
    std::atomic<bool> mRequest{false};
    std::atomic<bool> mSuspended{false};

private:
    friend class cUSBManager;
    std::atomic<bool> mInManager{false}; // changed under the manager's mutex
};
