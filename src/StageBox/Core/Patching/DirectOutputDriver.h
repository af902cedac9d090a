#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Patching/DirectOutput.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cFPGAInputProc;
class cNonVolatileStorageManager;

// Owns an input channel's direct output and writes its gain word and the processor's tap
// point word.
class cDirectOutputDriver : public cProcessingDriver<cDirectOutput>
{
public:
    static constexpr UWORD GAIN_OFFSET = 0x72;

    cDirectOutputDriver(UBYTE channel, cNonVolatileStorageManager* storage, cFPGAInputProc* inputProc,
                        UWORD gainAddress);

    void ResetToDefaults() { Object()->ResetToDefaults(); }
    void SetSceneSafe(bool safe) { Object()->SetSceneSafe(safe ? 1 : 0); }
    void InputConfigurationChanged() { Object()->StereoConfigurationChanged(); }

    void SetGain(GAIN gain);
    void SetSourcePoint(SLONG point);

    cDirectOutput* GetDirectOutput() const { return Object(); }

private:
    cFPGAInputProc* mInputProc;
    UWORD mGainAddress;
};
