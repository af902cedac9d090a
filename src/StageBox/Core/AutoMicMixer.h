#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cFPGAInputProc;
class cNonVolatileStorageManager;
class cUSBManager;
struct sInputConfigurationSettings;

// The automatic mic mixer.
class cAutoMicMixer : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1174;

    cAutoMicMixer(cNonVolatileStorageManager* storage, const sInputConfigurationSettings& inputConfiguration, cFPGAInputProc* inputProc, cUSBManager* usbManager);
    ~cAutoMicMixer() override;

    // Least form: every input's On flag is off until the mixer's parameters are built.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void MixerConfigurationChanged() {}
    void InputConfigurationChanged() {}

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return *mInputConfiguration; }
    cFPGAInputProc* GetInputProc() const { return mInputProc; }
    cUSBManager* GetUsbManager() const { return mUsbManager; }

private:
    cNonVolatileStorageManager* mStorage;
    const sInputConfigurationSettings* mInputConfiguration;
    cFPGAInputProc* mInputProc;
    cUSBManager* mUsbManager;
};
