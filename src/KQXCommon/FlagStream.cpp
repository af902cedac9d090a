#include "KQXCommon/FlagStream.h"

#include "JXNet/Core/LogFunctions.h"

#include <QByteArray>
#include <QIODevice>

int ReadFlagStreamVersion(QIODevice& device, int newest, const char* unit)
{
    char versionByte = 0;
    if (device.read(&versionByte, 1) != 1)
    {
        LogError(JX_HERE, "Truncated SceneSafesOrRecallFilter");
        return 0;
    }
    const int version = static_cast<UBYTE>(versionByte);
    if (version < 1 || version > newest)
    {
        LogError(JX_HERE, "Invalid %s Scene Safes Or Recall Filter Version: %d", unit, version);
        return 0;
    }
    return version;
}

bool ReadFlagPayload(QIODevice& device, int length, QByteArray& payload)
{
    payload = device.read(length);
    if (payload.size() == length)
        return true;
    LogError(JX_HERE, "Truncated SceneSafesOrRecallFilter");
    return false;
}

bool IsFlagPayloadComplete(const QByteArray& payload, size_t decoded, UBYTE sentinel, const char* unit)
{
    const int last = payload.size() - 1;
    if (decoded == static_cast<size_t>(last) && static_cast<UBYTE>(payload.at(last)) == sentinel)
        return true;
    // The decoders consume exactly the length of their version, so this reports 0 unless
    // the sentinel itself is wrong.
    LogError(JX_HERE, "Unexpected %s Scene Safes Data length: %d", unit, static_cast<int>(decoded) - last);
    return false;
}
