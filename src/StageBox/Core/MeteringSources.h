#pragma once

#include "JXNet/Core/NetObjct.h"

class cMeteringDriver;
class cUSBManager;

// Turns the driver's raw meter values into six GAIN messages on every action tick.
class cMeteringSources : public cNetObject
{
public:
    enum : UWORD
    {
        ENABLE = 4096,
        INPUT_METERS_A = 4097,
        INPUT_METERS_B = 4098,
        MIX_METERS = 4099,
        DSP_METERS = 4100,
        DYNAMICS_METERS_A = 4101,
        DYNAMICS_METERS_B = 4102,
    };

    cMeteringSources(const char* name, cMeteringDriver* driver, cUSBManager* manager);
    ~cMeteringSources() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool IsEnabled() const { return mEnabled; }

private:
    void SendInputMetersA(const SWORD* table);
    void SendInputMetersB(const SWORD* table);
    void SendMixMeters(const SWORD* table);
    void SendDSPMeters(const SWORD* table);
    void SendDynamicsMetersA(const SWORD* table);
    void SendDynamicsMetersB(const SWORD* table);
    void Begin(UWORD method, UWORD length);
    void Put(const SWORD* table, ULONG raw, int shift);
    void Finish();

    cMeteringDriver* mDriver;
    cUSBManager* mUSBManager;
    bool mEnabled = true;
    cJXNetMessage mMeterMessage;
    UWORD mOffset = 0;
};
