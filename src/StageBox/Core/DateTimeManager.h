#pragma once

#include "JXNet/Core/NetObjct.h"

class cUSBManager;
class cDateTimeUSBDriver;

// "Date Time Manager": sets the rack's real-time clock and tells its subscribers (4096,
// without payload) whenever the time was set.
class cDateTimeManager : public cNetObject
{
public:
    static constexpr UWORD M_SET_DATE_TIME = NON_PARAMETER_BASE; // 256: 32-bit seconds since 1970

    explicit cDateTimeManager(cUSBManager* manager);
    ~cDateTimeManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    cDateTimeUSBDriver* GetDriver() const { return mDriver; }

private:
    void SendChangeNotice();

    cDateTimeUSBDriver* mDriver;
};
