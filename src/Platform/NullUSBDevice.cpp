#include "Platform/NullUSBDevice.h"

cUSBDevice* OpenUSBDevice(const char*)
{
    // The PC has no USB bridge: every unit gets the same closed device.
    static cNullUSBDevice device;
    return &device;
}
