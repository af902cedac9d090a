#pragma once

#include "JXNet/Core/JXTypes.h"

class cScene;
class cSceneHeader;

// Where a scene manager keeps its numbered scenes.
class cSceneStorageManagerBase
{
public:
    virtual ~cSceneStorageManagerBase() = default;

    // Answers whether the scene's file was written whole.
    virtual bool SaveScene(UWORD sceneNumber, const cScene& scene) = 0;
    // Answer whether a whole, valid scene or header was read.
    virtual bool LoadScene(UWORD sceneNumber, cScene& scene) = 0;
    virtual bool LoadSceneHeader(UWORD sceneNumber, cSceneHeader& header) = 0;
    virtual void DeleteScene(UWORD sceneNumber) = 0;
};
