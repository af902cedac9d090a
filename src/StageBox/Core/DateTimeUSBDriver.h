#pragma once

#include "KQXCommon/USBDriverBase.h"

// Reads and sets the rack's real-time clock through the USB bridge.
class cDateTimeUSBDriver : public cUSBDriverBase
{
public:
    enum eRequest : UBYTE
    {
        REQUEST_NONE = 0,
        REQUEST_READ = 1,
        REQUEST_WRITE = 2,
    };
    static constexpr UBYTE PRIORITY = 37;

    explicit cDateTimeUSBDriver(cUSBManager* manager);
    ~cDateTimeUSBDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Converts seconds since 1970-01-01 00:00 UTC to the clock's local time and date words.
    void SetTime(ULONG secondsSinceEpoch);
    void RequestRead() { mDateTimeRequest = REQUEST_READ; }

    UBYTE GetRequest() const { return mDateTimeRequest; }
    ULONG GetTimeWord() const { return mTime; } // hour << 16 | minute << 8 | second
    ULONG GetDateWord() const { return mDate; } // year << 16 | month << 8 | day

private:
    UBYTE mDateTimeRequest = REQUEST_NONE;
    ULONG mTime = 0;
    ULONG mDate = 0;
};
