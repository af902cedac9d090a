#include "KQXCommon/Scene.h"

#include "JXNet/Core/LogFunctions.h"

#include <QIODevice>
#include <cstring>

void cScene::Clear()
{
    mHeader.Clear();
    mData.Clear();
}

void cScene::StripEmbeddedEntries()
{
    mData.RemoveEntries([](const char* name) { return std::strcmp(name, cSceneData::EMBEDDED_SCENE_RECALL) == 0; });
    mHeader.mEmbeddedRecall = false;
}

bool cScene::Write(QIODevice& device) const
{
    const char version = static_cast<char>(STREAM_VERSION);
    bool written = device.write(&version, 1) == 1;
    written = mHeader.Write(device) && written;
    written = WriteRecallFilter(device) && written;
    return mData.Write(device) && written;
}

bool cScene::Read(QIODevice& device)
{
    char version = 0;
    if (device.read(&version, 1) != 1 || static_cast<UBYTE>(version) != STREAM_VERSION)
    {
        LogError(JX_HERE, "Invalid Scene Version: %d", static_cast<UBYTE>(version));
        return false;
    }
    bool whole = mHeader.Read(device);
    whole = ReadRecallFilter(device) && whole;
    return mData.Read(device) && whole;
}

QIODevice& operator<<(QIODevice& device, const cScene& scene)
{
    scene.Write(device);
    return device;
}

QIODevice& operator>>(QIODevice& device, cScene& scene)
{
    scene.Read(device);
    return device;
}
