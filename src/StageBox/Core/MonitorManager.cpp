#include "StageBox/Core/MonitorManager.h"

cMonitorManager::cMonitorManager()
    : cNetObject("Monitor Manager", NUMBER_OF_PARAMETERS)
{
}

cMonitorManager::~cMonitorManager()
{
    UnregisterNetworkObject();
}
