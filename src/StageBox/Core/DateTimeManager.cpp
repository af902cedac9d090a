#include "StageBox/Core/DateTimeManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/DateTimeUSBDriver.h"

cDateTimeManager::cDateTimeManager(cUSBManager* manager)
    : cNetObject("Date Time Manager", 1), mDriver(new cDateTimeUSBDriver(manager))
{
}

cDateTimeManager::~cDateTimeManager()
{
    UnregisterNetworkObject();
    delete mDriver;
}

void cDateTimeManager::SendChangeNotice()
{
    cJXNetMessage notice(0);
    notice.mMethod = PARAMETER_BASE;
    notice.mConnectionId = 0xFFFF;
    notice.mDestination = 0xFFFF;
    notice.mSource = mHandle;
    SendToInformList(notice);
}

void cDateTimeManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_SET_DATE_TIME:
        if (message.mLength < 4)
        {
            LogError(JX_HERE, "%s - Date and time message too short: %d bytes", mObjectName, message.mLength);
            return;
        }
        mDriver->SetTime(message.GetULONG(0));
        SendChangeNotice();
        break;
    case PARAMETER_BASE:
        SendChangeNotice();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}
