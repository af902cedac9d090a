#pragma once

#include "JXNet/Core/NetObjct.h"

// "Corebox PSU Status": whether each of the two power supplies is good (4096, 4097; one byte).
class cPSUStatusMonitor : public cNetObject
{
public:
    static constexpr UWORD PSU_1 = PARAMETER_BASE;
    static constexpr UWORD PSU_2 = PARAMETER_BASE + 1;

    cPSUStatusMonitor();
    ~cPSUStatusMonitor() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override {}
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetState(int psu) const { return psu == 0 ? mPSU1 : mPSU2; }

private:
    bool mPSU1 = false;
    bool mPSU2 = false;
};
