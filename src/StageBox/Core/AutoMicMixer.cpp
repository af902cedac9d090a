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

void cAutoMicMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    constexpr UWORD kFirstOnFlag = 4097;
    constexpr UWORD kInputs = 128;
    if (sourceMethod >= kFirstOnFlag && sourceMethod < kFirstOnFlag + kInputs)
    {
        SendReplyUBYTE(connectionId, handle, destinationMethod, 0);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
