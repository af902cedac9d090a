#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>

// The USB bridge device through which a unit reaches its hardware. On the units it is a
// device file; on the PC there is none and the null device stands in.
class cUSBDevice
{
public:
    virtual ~cUSBDevice() = default;

    virtual bool IsOpen() const = 0;
    // Bytes written; fewer than asked (or -1) is a failed write.
    virtual long Write(const UBYTE* data, size_t length) = 0;
    // Bytes read; fewer than asked (or -1) is a failed read.
    virtual long Read(UBYTE* data, size_t length) = 0;
    virtual bool Flush() = 0;
    // The system's text for the last failure.
    virtual const char* GetErrorText() const = 0;
};

// The device a unit opens by name; on this machine there is none, so it is never open.
cUSBDevice* OpenUSBDevice(const char* deviceName);
