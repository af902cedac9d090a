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
    // Both inputs of a pair lose their preamp options; the pair's parameter is sent.
    void ClearPairOptions(UBYTE pair);
    UBYTE GetOptions(UBYTE input) const { return input < 128 ? mOptions[input] : 0; }

private:
    cNonVolatileStorageManager* mStorage;
    UBYTE mOptions[128] = {};
};
