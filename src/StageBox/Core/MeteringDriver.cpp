#include "StageBox/Core/MeteringDriver.h"

#include "KQXCommon/USBManager.h"
#include "StageBox/Core/MeteringSources.h"

#include <cstring>

namespace
{
constexpr UBYTE kPriority = 17;
constexpr UBYTE kPeriod = 1;
constexpr UBYTE kInputBusCode = 0x68;
constexpr UBYTE kMixBusCode = 0x88;
constexpr UBYTE kDynamicsBusCode = 0xA8;
constexpr size_t kRequestLength = 400;
constexpr size_t kReplyLength = 386;
const UBYTE kInputPointHigh[cMeteringDriver::INPUT_POINTS] = {0xE2, 0xE1, 0xE7, 0xE8, 0xE0, 0xE3, 0xE5, 0xE4, 0xE6};
const UWORD kMixPointAddress[cMeteringDriver::MIX_POINTS] = {0xE000, 0xE080, 0xE180, 0xE200, 0xE380,
                                                             0xE400, 0xE100, 0xE280, 0xE300};

void ClearAll(std::atomic<ULONG>& value)
{
    value.store(0, std::memory_order_relaxed);
}
template <typename T, size_t N> void ClearAll(T (&values)[N])
{
    for (T& v : values)
        ClearAll(v);
}
} // namespace

cMeteringDriver::cMeteringDriver(const char* sourcesName, cUSBManager* manager) : cUSBDriverBase(manager)
{
    ClearAll(mInput);
    ClearAll(mMix);
    ClearAll(mMonitor16);
    ClearAll(mMonitor62);
    ClearAll(mFx16);
    ClearAll(mFx20);
    ClearAll(mDynamics);
    mMeteringSources = new cMeteringSources(sourcesName, this, manager);
    AddToManager(kPriority, kPeriod);
}

cMeteringDriver::~cMeteringDriver()
{
    RemoveFromManager();
    delete mMeteringSources;
    mMeteringSources = nullptr;
}

bool cMeteringDriver::USBSetup()
{
    if (!mRequest)
        return false;
    switch (mPhase)
    {
    case PHASE_INPUT:
        ToggleProcessingBank(0x60);
        GetInputProcessingMeters();
        break;
    case PHASE_MIX:
        ToggleProcessingBank(0x80);
        GetMixProcessingMeters();
        break;
    case PHASE_DYNAMICS:
        ToggleProcessingBank(0xA0);
        GetDynamicsProcessingMeters();
        break;
    default:
        GetDSPMeters();
        mRequest = false;
        break;
    }
    return true;
}

void cMeteringDriver::USBReturn()
{
    switch (mPhase)
    {
    case PHASE_INPUT:
        for (int point = 0; point < INPUT_POINTS; ++point)
            for (int half = 0; half < 2; ++half)
                ReadMeterReply(&mInput[point][half * WORDS_PER_REQUEST]);
        mPhase = PHASE_MIX;
        break;
    case PHASE_MIX:
        for (int point = 0; point < MIX_POINTS; ++point)
            ReadMeterReply(mMix[point]);
        mPhase = PHASE_DYNAMICS;
        break;
    case PHASE_DYNAMICS:
        for (int point = 0; point < DYNAMICS_POINTS; ++point)
            ReadMeterReply(mDynamics[point]);
        mPhase = PHASE_DSP;
        break;
    default:
    {
        ULONG reply[(MONITOR_DSPS + FX_DSPS) * DSP_REPLY_WORDS_PER_DSP];
        if (mUSBManager != nullptr && mUSBManager->ReadFromDevice(reinterpret_cast<UBYTE*>(reply), sizeof reply))
        {
            for (int dsp = 0; dsp < MONITOR_DSPS; ++dsp)
            {
                const ULONG* block = reply + dsp * DSP_REPLY_WORDS_PER_DSP;
                for (int i = 0; i < DSP_GROUP_16; ++i)
                    mMonitor16[dsp][i].store(block[i], std::memory_order_relaxed);
                for (int i = 0; i < MONITOR_GROUP; ++i)
                    mMonitor62[dsp][i].store(block[DSP_GROUP_16 + i], std::memory_order_relaxed);
            }
            for (int dsp = 0; dsp < FX_DSPS; ++dsp)
            {
                const ULONG* block = reply + (MONITOR_DSPS + dsp) * DSP_REPLY_WORDS_PER_DSP;
                for (int i = 0; i < DSP_GROUP_16; ++i)
                    mFx16[dsp][i].store(block[i], std::memory_order_relaxed);
                for (int i = 0; i < FX_GROUP; ++i)
                    mFx20[dsp][i].store(block[DSP_GROUP_16 + i], std::memory_order_relaxed);
            }
        }
        mPhase = PHASE_INPUT;
        break;
    }
    }
}

void cMeteringDriver::ToggleProcessingBank(UBYTE bank)
{
    const UBYTE frame[18] = {0x00, 0x12, 0x02, 0x00, 0x00, 0x00, 0x08, 0x5F, 0x01,
                             0x00, static_cast<UBYTE>(bank | 0x0D), 0x00, 0xE3, 0x00, 0x00, 0x00, 0x00, 0x00};
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame, sizeof frame, "Error Tx File");
}

void cMeteringDriver::SendMeterRequest(UBYTE busCode, UWORD address)
{
    UBYTE frame[kRequestLength] = {0x01, 0x90, 0x02, 0x00, 0x00, 0x01, 0x86, 0x5F, 0x00, 0x00};
    frame[10] = busCode;
    frame[12] = static_cast<UBYTE>(address >> 8);
    frame[13] = static_cast<UBYTE>(address);
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame, sizeof frame, "Error Tx File");
}

bool cMeteringDriver::ReadMeterReply(std::atomic<ULONG>* values)
{
    UBYTE reply[kReplyLength];
    if (mUSBManager == nullptr || !mUSBManager->ReadFromDevice(reply, sizeof reply))
        return false;
    for (int k = 0; k < WORDS_PER_REQUEST; ++k)
    {
        const UBYTE* word = reply + 5 + 6 * k;
        values[k].store((static_cast<ULONG>(word[0]) << 16) | (static_cast<ULONG>(word[1]) << 8) | word[2],
                        std::memory_order_relaxed);
    }
    return true;
}

void cMeteringDriver::GetInputProcessingMeters()
{
    for (int point = 0; point < INPUT_POINTS; ++point)
    {
        SendMeterRequest(kInputBusCode, static_cast<UWORD>(kInputPointHigh[point] << 8));
        SendMeterRequest(kInputBusCode, static_cast<UWORD>((kInputPointHigh[point] << 8) | 0x40));
    }
}

void cMeteringDriver::GetMixProcessingMeters()
{
    for (int point = 0; point < MIX_POINTS; ++point)
        SendMeterRequest(kMixBusCode, kMixPointAddress[point]);
}

void cMeteringDriver::GetDynamicsProcessingMeters()
{
    for (int point = 0; point < DYNAMICS_POINTS; ++point)
        SendMeterRequest(kDynamicsBusCode, static_cast<UWORD>(0xE000 + 0x80 * point));
}

void cMeteringDriver::GetDSPMeters()
{
    const UBYTE frame[3] = {0x00, 0x03, 0x08};
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame, sizeof frame, "Error Tx File");
}
