#include "StageBox/Core/FXGlobalTapTempo.h"

cFXGlobalTapTempo::cFXGlobalTapTempo(cDSPM5637x* dsp, const char* name, cNonVolatileStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mDsp(dsp)
    , mName(name != nullptr ? name : "")
    , mStorage(storage)
{
}

cFXGlobalTapTempo::~cFXGlobalTapTempo()
{
    UnregisterNetworkObject();
}
