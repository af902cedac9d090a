#include "StageBox/Core/SourceSelectorController.h"

cSourceSelectorController::cSourceSelectorController(const char* name, cNonVolatileStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mStorage(storage)
{
}

cSourceSelectorController::~cSourceSelectorController()
{
    UnregisterNetworkObject();
}
