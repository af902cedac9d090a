#include "StageBox/Core/SignalGeneratorManager.h"

cSignalGeneratorManager::cSignalGeneratorManager()
    : cNetObject("Signal Generator Manager", NUMBER_OF_PARAMETERS)
{
}

cSignalGeneratorManager::~cSignalGeneratorManager()
{
    UnregisterNetworkObject();
}
