#include "KQXCommon/SceneManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/SceneData.h"

#include <cstring>

UWORD cSceneManager::mCrossfadeTicks = 0;

bool cSceneManager::RemoveEmbeddedSceneRecall(UWORD embeddedRecallNumber, cSceneData& data)
{
    const int present = data.CountEntries(cSceneData::EMBEDDED_SCENE_RECALL);
    if (embeddedRecallNumber >= present)
    {
        LogError(JX_HERE, "Ask to remove embedded recall that doesn't exist - EmbeddedRecallNumber = %d",
                 embeddedRecallNumber - present);
        return false;
    }
    int seen = 0;
    data.RemoveEntries([&](const char* name) {
        return std::strcmp(name, cSceneData::EMBEDDED_SCENE_RECALL) == 0 && seen++ == embeddedRecallNumber;
    });
    return present > 1 && data.GetLength() > 0;
}
