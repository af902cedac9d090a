#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;

// Integration of external wireless-microphone receivers.
class cExternalDeviceManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    explicit cExternalDeviceManager(cNonVolatileStorageManager* storage);
    ~cExternalDeviceManager() override;

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    cNonVolatileStorageManager* mStorage;
};
