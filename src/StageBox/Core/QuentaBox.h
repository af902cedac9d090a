#pragma once

#include "JXNet/Core/JXTypes.h"

class cKQXStageBoxSceneManager;

// Four flags the rack is started with; created clear and never changed.
struct sStartupFlags
{
    UBYTE mFlags[4] = {0, 0, 0, 0};
};

// The composition root of the in-process rack. Holds what the rack's own objects ask of it:
// whether construction completed, the start-up flags and the scene manager.
class cQuentaBox
{
public:
    cQuentaBox() = default;
    virtual ~cQuentaBox() = default;
    cQuentaBox(const cQuentaBox&) = delete;
    cQuentaBox& operator=(const cQuentaBox&) = delete;

    int GetConstructionError() const { return mConstructionError; }
    const sStartupFlags& GetStartupFlags() const { return mStartupFlags; }
    cKQXStageBoxSceneManager* GetSceneManager() const { return mSceneManager; }

    int mConstructionError = 0;
    sStartupFlags mStartupFlags;
    cKQXStageBoxSceneManager* mSceneManager = nullptr;
};
