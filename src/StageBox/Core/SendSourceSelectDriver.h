#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"
#include "StageBox/Core/ChannelSourcePoints.h"

class cInputMixerDriver;
class cNonVolatileStorageManager;
class cSendSourceSelect;

// Where the input sends to one mix channel take their signal: hands each choice of the owned
// object to the input mixer's driver as a tap code.
class cSendSourceSelectDriver : public cAudioDriver
{
public:
    static constexpr UBYTE NUMBER_OF_MIXES = 64;

    cSendSourceSelectDriver(const char* name, UBYTE mix, cNonVolatileStorageManager* storage,
                            cInputMixerDriver* inputMixerDriver, bool inactive);
    ~cSendSourceSelectDriver() override;

    // The tap code the input mixer uses for a point (points the hardware has no tap for
    // fall back to the nearest earlier one).
    static UBYTE GetTapCode(eInputChannelSourcePoint point);
    void SetSource(eInputChannelSourcePoint point, bool alternate);
    // Not safe any more, and both sources back to their defaults.
    void ResetToDefaults();
    void SetSceneSafe(bool safe);
    bool GetSceneSafe() const;

    cSendSourceSelect* GetSendSourceSelect() const;
    const char* GetObjectName() const;
    UBYTE GetMixNumber() const { return mMix; }
    bool IsInactive() const;

private:
    UBYTE mMix;
    cInputMixerDriver* mInputMixerDriver;
};
