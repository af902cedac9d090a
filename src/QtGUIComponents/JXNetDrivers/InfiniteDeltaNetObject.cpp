#include "QtGUIComponents/JXNetDrivers/InfiniteDeltaNetObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/JXNetDrivers/InfiniteDeltaDriver.h"

cInfiniteDeltaNetObject::cInfiniteDeltaNetObject(const char* name, cInfiniteDeltaDriver* driver)
    : cNetObject(name, 1, false, false)
    , mDriver(driver)
{
}

cInfiniteDeltaNetObject::~cInfiniteDeltaNetObject()
{
    UnregisterNetworkObject();
}

void cInfiniteDeltaNetObject::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != PARAMETER_BASE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                 mObjectName);
        return;
    }
    mDriver->DeltaReceived(SWORD(message.GetUWORD(0)));
}
