#include "StageBox/Core/PSUStatusMonitorDriver.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/PSUStatusMonitor.h"

cPSUStatusMonitorDriver::cPSUStatusMonitorDriver(cUSBManager* manager)
    : cUSBDriverBase(manager), mMonitor(new cPSUStatusMonitor())
{
    AddToManager(PRIORITY, PERIOD);
}

cPSUStatusMonitorDriver::~cPSUStatusMonitorDriver()
{
    RemoveFromManager();
    delete mMonitor;
}

bool cPSUStatusMonitorDriver::USBSetup()
{
    if (!IsRequested())
        return false;
    SetRequest(false);
    if (mUSBManager == nullptr)
        return false;
    const bool pins[2] = {mUSBManager->USBGetPortPin(PSU_1_PIN), mUSBManager->USBGetPortPin(PSU_2_PIN)};
    bool* stored[2] = {&mPin1, &mPin2};
    for (int i = 0; i < 2; ++i)
    {
        if (pins[i] == *stored[i])
            continue;
        *stored[i] = pins[i];
        // The monitor is a net object: it takes the change on the dispatch thread.
        cJXNetMessage change(1);
        change.mConnectionId = 0;
        change.mDestination = mMonitor->GetHandle();
        change.mSource = mMonitor->GetHandle();
        change.mMethod = static_cast<UWORD>(cPSUStatusMonitor::PSU_1 + i);
        change.SetUBYTE(pins[i] ? 1 : 0, 0);
        Send(change);
    }
    return false;
}
