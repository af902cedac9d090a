#include "KQXCommon/EventLog/MemoryEventLogger.h"

cMemoryEventLogger::cMemoryEventLogger(QObject* parent)
    : cBaseEventLogger(parent)
{
}

void cMemoryEventLogger::InitOnThread()
{
    cBaseEventLogger::InitOnThread();
    SetInitialised();
}
