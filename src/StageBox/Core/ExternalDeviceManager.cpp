#include "StageBox/Core/ExternalDeviceManager.h"

cExternalDeviceManager::cExternalDeviceManager(cNonVolatileStorageManager* storage)
    : cNetObject("External Device Manager", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
{
}

cExternalDeviceManager::~cExternalDeviceManager()
{
    UnregisterNetworkObject();
}
