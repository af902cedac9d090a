#pragma once

#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/USBDriverBase.h"

class cUSBManager;

// The model of this surface, chosen from the local set-up ("Setup/ConsoleID") once at start.
class cSurfaceHardwareDiscovery : public cSurfaceHardwareDiscoveryBase, public cUSBDriverBase
{
public:
    static constexpr int DEFAULT_UNIT_TYPE = 9;

    explicit cSurfaceHardwareDiscovery(cUSBManager* processingDevice);
    ~cSurfaceHardwareDiscovery() override;

    bool USBSetup() override;
    void USBReturn() override;

    // The unit type a "Setup/ConsoleID" value selects: 10 to 14 as given, anything else 9.
    static ULONG UnitTypeFromSetting();

private:
    UBYTE mTransferDone = 0;
};
