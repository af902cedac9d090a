#include "KQXCommon/DebugTiming.h"

#include "JXNet/Core/LogFunctions.h"

#include <QDateTime>
#include <atomic>
#include <cstdio>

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
    std::printf("Elapsed = %lldms\t(%s:%d)\n", static_cast<long long>(GetElapsedTime()), file, line);
    std::fflush(stdout);
}
