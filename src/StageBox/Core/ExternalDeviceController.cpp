#include "StageBox/Core/ExternalDeviceController.h"

cExternalDeviceController::cExternalDeviceController(cExternalDeviceManager* manager)
    : mManager(manager)
{
}

cExternalDeviceController::~cExternalDeviceController()
{
}
