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
