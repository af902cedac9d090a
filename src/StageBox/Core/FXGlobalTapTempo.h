#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

class cDSPM5637x;
class cNonVolatileStorageManager;

// The tap tempo shared by the FX units.
class cFXGlobalTapTempo : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cFXGlobalTapTempo(cDSPM5637x* dsp, const char* name, cNonVolatileStorageManager* storage);
    ~cFXGlobalTapTempo() override;

    cDSPM5637x* GetDsp() const { return mDsp; }
    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    // The tap time in ms that the FX units copy.
    UWORD GetGlobalTapTime() const { return mGlobalTapTimeValue; }

private:
    cDSPM5637x* mDsp;
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    UWORD mGlobalTapTimeValue = 500;
};
