#include "StageBox/Core/AutoMicMixer.h"

cAutoMicMixer::cAutoMicMixer(cNonVolatileStorageManager* storage, const sInputConfigurationSettings& inputConfiguration, cFPGAInputProc* inputProc, cUSBManager* usbManager)
    : cNetObject("AutoMicMixer", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
    , mInputConfiguration(&inputConfiguration)
    , mInputProc(inputProc)
    , mUsbManager(usbManager)
{
}

cAutoMicMixer::~cAutoMicMixer()
{
    UnregisterNetworkObject();
}
