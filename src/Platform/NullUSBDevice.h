#pragma once

#include "Platform/USBDevice.h"

// Stands in where no USB bridge exists: never open, every transfer fails.
class cNullUSBDevice : public cUSBDevice
{
public:
    bool IsOpen() const override { return false; }
    long Write(const UBYTE*, size_t) override { return -1; }
    long Read(UBYTE*, size_t) override { return -1; }
    bool Flush() override { return false; }
    const char* GetErrorText() const override { return "No such device"; }
};
