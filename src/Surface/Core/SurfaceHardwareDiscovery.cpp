#include "Surface/Core/SurfaceHardwareDiscovery.h"

#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "KQXCommon/Surface/UnitTypes.h"

cSurfaceHardwareDiscovery::cSurfaceHardwareDiscovery(cUSBManager* processingDevice)
    : cUSBDriverBase(processingDevice)
{
    // One pass over the board at start; the model itself comes from the set-up.
    AddToManager(32, 0);
    ServiceManager();
    RemoveFromManager();
    SetUnitType(UnitTypeFromSetting());
}

cSurfaceHardwareDiscovery::~cSurfaceHardwareDiscovery() = default;

ULONG cSurfaceHardwareDiscovery::UnitTypeFromSetting()
{
    bool ok = false;
    const int value = cProgramSettings().value(SETTINGS_KEY_CONSOLE_ID, DEFAULT_UNIT_TYPE).toInt(&ok);
    if (ok && value >= UNIT_TYPE_Q3600 && value <= UNIT_TYPE_K2000)
        return static_cast<ULONG>(value);
    return DEFAULT_UNIT_TYPE;
}

bool cSurfaceHardwareDiscovery::USBSetup()
{
    return mTransferDone == 0;
}

void cSurfaceHardwareDiscovery::USBReturn()
{
    mTransferDone = 1;
}
