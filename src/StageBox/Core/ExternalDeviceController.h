#pragma once

#include "JXNet/Core/JXTypes.h"

class cExternalDeviceManager;

// Works the external-device manager's connections.
class cExternalDeviceController
{
public:
    explicit cExternalDeviceController(cExternalDeviceManager* manager);
    virtual ~cExternalDeviceController();
    cExternalDeviceController(const cExternalDeviceController&) = delete;
    cExternalDeviceController& operator=(const cExternalDeviceController&) = delete;

    cExternalDeviceManager* GetManager() const { return mManager; }

private:
    cExternalDeviceManager* mManager;
};
