#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/USBDriverBase.h"

#include <string>

class cNonVolatileStorageManager;
class cUSBManager;
class cVarlinDeviceManager;
class cVarlinNetObject;

// The USB driver of one expander link. It owns the link's net object, under the link's name,
// from its construction to its destruction.
class cVarlinDriverBase : public cUSBDriverBase
{
public:
    cVarlinDriverBase(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage);
    ~cVarlinDriverBase() override;

    void SetDeviceManager(cVarlinDeviceManager* manager) { mDeviceManager = manager; }
    cVarlinDeviceManager* GetDeviceManager() const { return mDeviceManager; }
    cVarlinNetObject* GetVarlinNetObject() const { return mVarlinNetObject; }

    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    cVarlinDeviceManager* mDeviceManager = nullptr;
    cVarlinNetObject* mVarlinNetObject;
};
