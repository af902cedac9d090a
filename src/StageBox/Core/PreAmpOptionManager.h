#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;

// Preamp options of the 128 inputs.
class cPreAmpOptionManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 128;

    explicit cPreAmpOptionManager(cNonVolatileStorageManager* storage);
    ~cPreAmpOptionManager() override;

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cNonVolatileStorageManager* mStorage;
};
