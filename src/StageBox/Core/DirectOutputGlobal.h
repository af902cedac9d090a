#pragma once

#include "JXNet/Core/JXTypes.h"

class cNonVolatileStorageManager;

// Settings shared by every direct output.
class cDirectOutputGlobal
{
public:
    explicit cDirectOutputGlobal(cNonVolatileStorageManager* storage);
    virtual ~cDirectOutputGlobal();
    cDirectOutputGlobal(const cDirectOutputGlobal&) = delete;
    cDirectOutputGlobal& operator=(const cDirectOutputGlobal&) = delete;

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cNonVolatileStorageManager* mStorage;
};
