#include "StageBox/Core/StageBoxMacAddressManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"

#include <cstdio>
#include <mutex>

namespace
{
void FormatMac(uint64_t address, char* out, size_t size)
{
    std::snprintf(out, size, "%02X:%02X:%02X:%02X:%02X:%02X", static_cast<unsigned>((address >> 40) & 0xFF),
                  static_cast<unsigned>((address >> 32) & 0xFF), static_cast<unsigned>((address >> 24) & 0xFF),
                  static_cast<unsigned>((address >> 16) & 0xFF), static_cast<unsigned>((address >> 8) & 0xFF),
                  static_cast<unsigned>(address & 0xFF));
}
} // namespace

cStageBoxMacAddressManager::cStageBoxMacAddressManager(cUSBManager* manager) : cUSBDriverBase(manager)
{
    if (manager == nullptr || !manager->IsDeviceOpen())
        return;
    std::lock_guard<std::recursive_mutex> lock(manager->GetMutex());
    const UBYTE request[3] = {0x00, 0x03, 0x14};
    if (!manager->WriteToDevice(request, sizeof request, "Error Tx File ") || !manager->FlushDevice())
        return;
    UBYTE reply[6] = {};
    // A partial answer is no address: keep 0 rather than a wrong one.
    if (!manager->ReadFromDevice(reply, sizeof reply))
        return;
    uint64_t address = 0;
    for (int i = 5; i >= 0; --i)
        address = (address << 8) | reply[i];
    mMacAddress = address;
    mExpanderMacBaseAddress = address + 1;

    char text[18];
    FormatMac(mMacAddress, text, sizeof text);
    LogEvent(JX_HERE, "Vexalink MAC Address: %s", text);
    FormatMac(mExpanderMacBaseAddress, text, sizeof text);
    LogEvent(JX_HERE, "VQ MAC Address Base: %s", text);
}
