#pragma once

#include "JXNet/Core/JXTypes.h"

// Where a unit keeps its scene files; location 1 is the rack's scene folder.
class cKQXSceneStorageManager
{
public:
    explicit cKQXSceneStorageManager(UBYTE location) : mLocation(location) {}
    virtual ~cKQXSceneStorageManager() = default;
    cKQXSceneStorageManager(const cKQXSceneStorageManager&) = delete;
    cKQXSceneStorageManager& operator=(const cKQXSceneStorageManager&) = delete;

    UBYTE GetLocation() const { return mLocation; }

private:
    UBYTE mLocation;
};
