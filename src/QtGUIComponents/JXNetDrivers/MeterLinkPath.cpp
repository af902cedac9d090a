#include "QtGUIComponents/JXNetDrivers/MeterLinkPath.h"

#include "JXNet/Core/LogFunctions.h"

#include <cstring>

bool IsUsableMeterLinkPath(const char* path, const char* operation)
{
    if (path == nullptr)
    {
        LogError(JX_HERE, "%s() without a source path", operation);
        return false;
    }
    const size_t length = strnlen(path, kMaxMeterLinkPath + 1);
    if (length > kMaxMeterLinkPath)
    {
        LogError(JX_HERE, "%s() source path longer than %d characters: %.127s...", operation,
                 int(kMaxMeterLinkPath), path);
        return false;
    }
    return true;
}
