#include "KQXCommon/DebugTiming.h"

#include "JXNet/Core/LogFunctions.h"

#include <QDateTime>
#include <atomic>

namespace
{
std::atomic<qint64> gStartTime{0};
}

void ResetStartTime()
{
    LogTrace(JX_HERE, "ResetStartTime");
    gStartTime.store(QDateTime::currentMSecsSinceEpoch());
}

qint64 GetElapsedTime()
{
    return QDateTime::currentMSecsSinceEpoch() - gStartTime.load();
}

void PrintElapsedTime(const char* file, int line)
{
    LogTrace(file, line, "", "Elapsed = %lldms", static_cast<long long>(GetElapsedTime()));
}
