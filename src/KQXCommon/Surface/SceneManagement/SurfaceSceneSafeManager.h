#pragma once

#include "JXNet/Core/NetObjct.h"

#include <cstddef>

class cNonVolatileStorageManager;

// Holds one block of surface scene safes (the global one or a role's) in parameter memory.
class cSurfaceSceneSafeManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 329;
    static constexpr size_t BLOCK_SIZE = 576;

    cSurfaceSceneSafeManager(const char* name, cNonVolatileStorageManager& storage);
    ~cSurfaceSceneSafeManager() override;

    const UBYTE* GetSafes() const { return mSafes; }

private:
    UBYTE* mSafes;
};
