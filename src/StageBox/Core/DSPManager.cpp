#include "StageBox/Core/DSPManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/DspDiagnosticManager.h"
#include "StageBox/Core/USBDriverDSP.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr UBYTE kPriority = 16;
constexpr UBYTE kPeriod = 0;
constexpr UBYTE kMonitorBus = 0x61;
constexpr UBYTE kFirstFxBus = 0x62;
constexpr size_t kBootFrameLength = 50;
constexpr ULONG kBootWordCount = 2048;
constexpr UWORD kYImageStart = 11;
constexpr ULONG kBandFilterStart = 2048;
constexpr int kBandFilterRows = 32;

// The DSP boot programs and initial memory images are device firmware; none ships with the
// program, so the images are neutral (all zero) at their stated sizes.
const ULONG kMonitorBootProgram0[cDSPManager::BOOT_PROGRAM_WORDS] = {};
const ULONG kMonitorBootProgram1[cDSPManager::BOOT_PROGRAM_WORDS] = {};
const ULONG kFxBootProgram[cDSPManager::BOOT_PROGRAM_WORDS] = {};
const ULONG kMonitorXImage[cDSPManager::IMAGE_WORDS] = {};
const ULONG kMonitorYImage[cDSPManager::IMAGE_WORDS] = {};
const ULONG kFxXImage[cDSPManager::IMAGE_WORDS] = {};
const ULONG kFxYImage[cDSPManager::IMAGE_WORDS] = {};

// One-third-octave band-pass bank of monitor DSP 0: gain c, feedback a1, feedback a2.
// Rows not known here are left at zero (a silent band).
struct sBandFilter
{
    double mC, mA1, mA2;
};
sBandFilter BandFilter(int row)
{
    switch (row)
    {
    case 0: return {0.000451175, 1.9990908, -0.999097651};
    case 15: return {0.014020017, 1.96525789, -0.971959965};
    case 30:
    case 31: return {0.309878406, -1.1974331, -0.380243188};
    default: return {0.0, 0.0, 0.0};
    }
}

ULONG Q23Half(double value)
{
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(value * 0.5 * 8388608.0)));
}

const ULONG kMonitorYTail[15] = {0xFF933DA4,
                                 3290327,
                                 2107123,
                                 3459410,
                                 2107123,
                                 0xFFC07792,
                                 3353379,
                                 5938679,
                                 2791826,
                                 5938679,
                                 static_cast<ULONG>(-981858),
                                 3627478,
                                 2017775,
                                 21852,
                                 2017775};
} // namespace

cDSPManager::cDSPManager(cUSBManager* manager) : cUSBDriverBase(manager)
{
    AddToManager(kPriority, kPeriod);
    mStatus = STATUS_OK;

    if (IsDeviceOpen())
        ProgramDSPs();

    mMonitorBusDriver = new cUSBDriverDSP(manager, kMonitorBus);
    for (UBYTE n = 0; n < MONITOR_DSPS; ++n)
        mMonitorDSPs[n] = new cDSPM5637x(mMonitorBusDriver, n);
    for (UBYTE n = 0; n < MONITOR_DSPS; ++n)
        InitialiseMonitorDSP(n);

    for (UBYTE b = 0; b < FX_BUSES; ++b)
        mFxBusDrivers[b] = new cUSBDriverDSP(manager, static_cast<UBYTE>(kFirstFxBus + b));
    for (UBYTE n = 0; n < FX_DSPS; ++n)
        mFxDSPs[n] = new cDSPM5637x(mFxBusDrivers[n / 2], static_cast<UBYTE>(n % 2));
    for (UBYTE n = 0; n < FX_DSPS; ++n)
    {
        mFxDSPs[n]->WriteXMemBlock(kFxXImage, 0, IMAGE_WORDS);
        mFxDSPs[n]->WriteYMemBlock(kFxYImage, kYImageStart, IMAGE_WORDS);
    }
    for (UBYTE n = 0; n < FX_DSPS; ++n)
        InitialiseFxDSP(n);

    for (cDSPM5637x* dsp : mMonitorDSPs)
        dsp->WriteULONGYMem(300, 0x555555);
    for (cDSPM5637x* dsp : mFxDSPs)
        dsp->WriteULONGYMem(300, 0x555555);

    ServiceManager();

    if (IsDeviceOpen() && !CheckDSPs())
    {
        mStatus = STATUS_DSP_FAILED;
        return;
    }
    mDiagnosticManager = new cDspDiagnosticManager(mMonitorDSPs, mFxDSPs);
}

cDSPManager::~cDSPManager()
{
    RemoveFromManager();
    delete mDiagnosticManager;
    for (cDSPM5637x*& dsp : mMonitorDSPs)
    {
        delete dsp;
        dsp = nullptr;
    }
    for (cDSPM5637x*& dsp : mFxDSPs)
    {
        delete dsp;
        dsp = nullptr;
    }
    delete mMonitorBusDriver;
    for (cUSBDriverDSP*& driver : mFxBusDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

cDSPM5637x* cDSPManager::GetMonitorDSP(UBYTE n)
{
    if (n >= MONITOR_DSPS)
    {
        LogError(JX_HERE, "DSPNumber = %d, out of range!", n);
        return nullptr;
    }
    return mMonitorDSPs[n];
}

cDSPM5637x* cDSPManager::GetFxDSP(UBYTE n)
{
    if (n >= FX_DSPS)
    {
        LogError(JX_HERE, "DSPNumber = %d, out of range!", n);
        return nullptr;
    }
    return mFxDSPs[n];
}

void cDSPManager::ProgramDSPs()
{
    mCountWordSent = false;
    mStartWordSent = false;
    mBootLine = 0;
    while (mBootLine < BOOT_PROGRAM_WORDS)
        ProgramDSPsTranaction();
    if (mUSBManager != nullptr)
        mUSBManager->FlushDevice();
}

// One boot frame to all ten chips at once: the word count, then the start word, then one
// line of each chip's program.
void cDSPManager::ProgramDSPsTranaction()
{
    UBYTE frame[kBootFrameLength] = {0x00, 0x32, 0x02, 0x00, 0x00, 0x00, 0x28, 0x60, 0x41, 0x00};
    ULONG words[MONITOR_DSPS + FX_DSPS];
    if (!mCountWordSent)
    {
        for (ULONG& w : words)
            w = kBootWordCount;
        mCountWordSent = true;
    }
    else if (!mStartWordSent)
    {
        for (ULONG& w : words)
            w = 0;
        mStartWordSent = true;
    }
    else
    {
        words[0] = kMonitorBootProgram0[mBootLine];
        words[1] = kMonitorBootProgram1[mBootLine];
        for (int i = 0; i < FX_DSPS; ++i)
            words[2 + i] = kFxBootProgram[mBootLine];
        ++mBootLine;
    }
    for (int i = 0; i < MONITOR_DSPS + FX_DSPS; ++i)
        for (int b = 0; b < 4; ++b)
            frame[10 + 4 * i + b] = static_cast<UBYTE>(words[i] >> (8 * b));
    if (mUSBManager != nullptr)
        mUSBManager->WriteToDevice(frame, sizeof frame, "Error Tx File");
}

void cDSPManager::InitialiseMonitorDSP(UBYTE n)
{
    cDSPM5637x* dsp = mMonitorDSPs[n];
    dsp->WriteXMemBlock(kMonitorXImage, 0, IMAGE_WORDS);
    dsp->WriteYMemBlock(kMonitorYImage, kYImageStart, IMAGE_WORDS);
    if (n == 0)
    {
        for (int k = 0; k < kBandFilterRows; ++k)
        {
            const sBandFilter row = BandFilter(k);
            const ULONG at = kBandFilterStart + 5 * static_cast<ULONG>(k);
            dsp->WriteULONGYMem(at, Q23Half(row.mA2));
            dsp->WriteULONGYMem(at + 1, Q23Half(row.mA1));
            dsp->WriteULONGYMem(at + 2, Q23Half(-row.mC));
            dsp->WriteULONGYMem(at + 3, 0);
            dsp->WriteULONGYMem(at + 4, Q23Half(row.mC));
        }
        for (ULONG i = 0; i < 15; ++i)
            dsp->WriteULONGYMem(2203 + i, kMonitorYTail[i]);
    }
    dsp->WriteULONGYMem(2218, 0x7FFFFF);
    dsp->WriteULONGYMem(2219, 0x7FFFFF);
    for (ULONG a = 4176; a <= 4179; ++a)
        dsp->WriteULONGXMem(a, 1);
    static const ULONG kBuffers[MONITOR_DSPS][4] = {{0x2000, 0x2000, 0x4000, 0x4000},
                                                    {0x30000, 0x34000, 0x32000, 0x36000}};
    for (ULONG i = 0; i < 4; ++i)
        dsp->WriteULONGXMem(4168 + i, kBuffers[n][i]);
}

void cDSPManager::InitialiseFxDSP(UBYTE n)
{
    cDSPM5637x* dsp = mFxDSPs[n];
    dsp->WriteULONGXMem(0x200, 3);
    dsp->WriteULONGXMem(0x201, n % 2 == 0 ? 0x70 : 0x78);
    static const ULONG kValues[] = {0x2000, 0x4000, 0x4000, 0xC80,  0xD80,  0x1000, 0x1000,
                                    0x2000, 0x6000, 0x8000, 0xD00, 0xDC0, 0x1800, 0x8000};
    for (ULONG i = 0; i < sizeof kValues / sizeof kValues[0]; ++i)
        dsp->WriteULONGXMem(0x49 + i, kValues[i]);
}

bool cDSPManager::CheckDSPs()
{
    // The chips need a moment after their start-up writes before they answer.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    for (UBYTE n = 0; n < MONITOR_DSPS; ++n)
        if (mMonitorDSPs[n]->ReadULONGXMem(CHECK_ADDRESS) != CHECK_VALUE)
        {
            LogError(JX_HERE, "Monitor DSP number %d failed", n);
            return false;
        }
    for (UBYTE n = 0; n < FX_DSPS; ++n)
        if (mFxDSPs[n]->ReadULONGXMem(CHECK_ADDRESS) != CHECK_VALUE)
        {
            LogError(JX_HERE, "FX DSP number %d failed", n);
            return false;
        }
    return true;
}
