#include "StageBox/Core/MeteringSources.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/MeterTable.h"
#include "StageBox/Core/MeteringDriver.h"

namespace
{
constexpr int kShift = 6;
// Points whose taps run hotter are read two bits further down.
constexpr int kHotShift = 8;
} // namespace

cMeteringSources::cMeteringSources(const char* name, cMeteringDriver* driver, cUSBManager* manager)
    : cNetObject(name, 7, true), mDriver(driver), mUSBManager(manager)
{
}

cMeteringSources::~cMeteringSources()
{
    UnregisterNetworkObject();
}

void cMeteringSources::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != ENABLE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Metering enable message too short, length %d", message.mLength);
        return;
    }
    mEnabled = message.GetUBYTE(0) != 0;
}

// The meters reach subscribers on the next tick; there is nothing to send at once.
void cMeteringSources::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod >= ENABLE && sourceMethod <= DYNAMICS_METERS_B)
        return;
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cMeteringSources::ActionTick()
{
    if (!mEnabled || mDriver == nullptr)
        return;
    const SWORD* table = GetMeterTable();
    SendInputMetersA(table);
    SendInputMetersB(table);
    SendMixMeters(table);
    SendDSPMeters(table);
    SendDynamicsMetersA(table);
    SendDynamicsMetersB(table);
}

void cMeteringSources::Begin(UWORD method, UWORD length)
{
    mMeterMessage.SetLength(length);
    mMeterMessage.mMethod = method;
    mMeterMessage.mSource = mHandle;
    mMeterMessage.mConnectionId = 0xFFFF;
    mMeterMessage.mDestination = 0xFFFF;
    mOffset = 0;
}

void cMeteringSources::Put(const SWORD* table, ULONG raw, int shift)
{
    // Without a table (no engine built) every meter reads off.
    const UWORD gain = table != nullptr ? MeterValueToGain(table, raw >> shift) : static_cast<UWORD>(METER_TABLE_OFF);
    mMeterMessage.SetUWORD(gain, mOffset);
    mOffset = static_cast<UWORD>(mOffset + 2);
}

void cMeteringSources::Finish()
{
    if (mOffset != mMeterMessage.mLength)
        LogError(JX_HERE, "Meter message %d filled %d of %d bytes", mMeterMessage.mMethod, mOffset,
                 mMeterMessage.mLength);
    SendToInformList(mMeterMessage);
}

void cMeteringSources::SendInputMetersA(const SWORD* table)
{
    Begin(INPUT_METERS_A, 1280);
    for (int channel = 0; channel < cMeteringDriver::INPUT_CHANNELS; ++channel)
        for (int point = 0; point <= 4; ++point)
            Put(table, mDriver->GetInputMeter(point, channel), kShift);
    Finish();
}

void cMeteringSources::SendInputMetersB(const SWORD* table)
{
    Begin(INPUT_METERS_B, 1024);
    for (int channel = 0; channel < cMeteringDriver::INPUT_CHANNELS; ++channel)
    {
        Put(table, mDriver->GetInputMeter(5, channel), kShift);
        Put(table, mDriver->GetInputMeter(6, channel), kShift);
        Put(table, mDriver->GetInputMeter(7, channel), kHotShift);
        Put(table, mDriver->GetInputMeter(8, channel), kHotShift);
    }
    Finish();
}

void cMeteringSources::SendMixMeters(const SWORD* table)
{
    Begin(MIX_METERS, 1152);
    for (int channel = 0; channel < cMeteringDriver::MIX_CHANNELS; ++channel)
    {
        for (int point = 0; point <= 7; ++point)
            Put(table, mDriver->GetMixMeter(point, channel), kShift);
        Put(table, mDriver->GetMixMeter(8, channel), kHotShift);
    }
    Finish();
}

void cMeteringSources::SendDSPMeters(const SWORD* table)
{
    Begin(DSP_METERS, 764);
    for (int dsp = 0; dsp < cMeteringDriver::MONITOR_DSPS; ++dsp)
        for (int i = 0; i < cMeteringDriver::DSP_GROUP_16; ++i)
            Put(table, mDriver->GetMonitorDSPMeter16(dsp, i), kShift);
    for (int i = 0; i < cMeteringDriver::MONITOR_GROUP; ++i)
        Put(table, mDriver->GetMonitorDSPMeter62(0, i), kShift);
    for (int dsp = 0; dsp < cMeteringDriver::FX_DSPS; ++dsp)
        for (int i = 0; i < cMeteringDriver::DSP_GROUP_16; ++i)
            Put(table, mDriver->GetFxDSPMeter16(dsp, i), kShift);
    for (int dsp = 0; dsp < cMeteringDriver::FX_DSPS; ++dsp)
        for (int i = 0; i < cMeteringDriver::FX_GROUP; ++i)
            Put(table, mDriver->GetFxDSPMeter20(dsp, i), kShift);
    Finish();
}

void cMeteringSources::SendDynamicsMetersA(const SWORD* table)
{
    Begin(DYNAMICS_METERS_A, 1280);
    for (int unit = 0; unit < cMeteringDriver::DYNAMICS_UNITS; ++unit)
    {
        for (int point = 0; point <= 3; ++point)
            Put(table, mDriver->GetDynamicsMeter(point, unit), kShift);
        for (int point = 4; point <= 7; ++point)
            Put(table, mDriver->GetDynamicsMeter(point, unit), kHotShift);
        for (int point = 8; point <= 9; ++point)
            Put(table, mDriver->GetDynamicsMeter(point, unit), kShift);
    }
    Finish();
}

void cMeteringSources::SendDynamicsMetersB(const SWORD* table)
{
    Begin(DYNAMICS_METERS_B, 1024);
    for (int unit = 0; unit < cMeteringDriver::DYNAMICS_UNITS; ++unit)
    {
        for (int point = 10; point <= 11; ++point)
            Put(table, mDriver->GetDynamicsMeter(point, unit), kShift);
        for (int point = 12; point <= 15; ++point)
            Put(table, mDriver->GetDynamicsMeter(point, unit), kHotShift);
        for (int point = 16; point <= 17; ++point)
            Put(table, mDriver->GetDynamicsMeter(point, unit), kShift);
    }
    Finish();
}
