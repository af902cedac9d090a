#pragma once

#include "KQXCommon/USBDriverBase.h"

class cPSUStatusMonitor;

// Reads the two power-supply pins every 25 ticks and hands changes to "Corebox PSU Status".
class cPSUStatusMonitorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE PRIORITY = 21;
    static constexpr UBYTE PERIOD = 25;
    static constexpr UBYTE PSU_1_PIN = 72;
    static constexpr UBYTE PSU_2_PIN = 76;

    explicit cPSUStatusMonitorDriver(cUSBManager* manager);
    ~cPSUStatusMonitorDriver() override;

    bool USBSetup() override;

    cPSUStatusMonitor* GetMonitor() const { return mMonitor; }
    bool GetPinState(int psu) const { return psu == 0 ? mPin1 : mPin2; }

private:
    cPSUStatusMonitor* mMonitor;
    bool mPin1 = false;
    bool mPin2 = false;
};
