// The graphic EQ's tick on a full rack of 64 mix channels: correcting the faders for the
// bells' overlap and designing and writing every band that moved. All 28 faders moved is the
// heaviest tick (a recall-like sweep); one fader moved is what a screen drag costs, measured
// in the same run for the ratio.
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/Processing/GraphicEQDriver.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kMixes = 64;

// 64 units on a mix processor whose writes go nowhere, as on the PC.
class cGraphicEQRack
{
public:
    cGraphicEQRack()
    {
        InitSyscall(0, false);
        mManager = std::make_unique<cUSBManager>("Bench", nullptr);
        mFDSP = std::make_unique<cUSBDriverFDSP>(mManager.get());
        mMix = std::make_unique<cFPGAMixProc>(mFDSP.get());
        cRegistryLocker lock;
        for (int m = 0; m < kMixes; ++m)
        {
            char name[64];
            std::snprintf(name, sizeof name, "Graphic EQ, Bench Channel %02d ", m + 1);
            const UWORD base = static_cast<UWORD>(256 * m);
            mDrivers.push_back(std::make_unique<cGraphicEQDriver>(
                name, mMix.get(), static_cast<UWORD>(base + cFPGAMixProc::TAP_GRAPHIC_EQ),
                static_cast<UWORD>(base + cFPGAMixProc::TAP_GRAPHIC_EQ_2),
                static_cast<UWORD>(base + cFPGAMixProc::TAP_GRAPHIC_EQ_3), nullptr, false));
        }
    }
    ~cGraphicEQRack()
    {
        {
            cRegistryLocker lock;
            mDrivers.clear();
        }
        mMix.reset();
        mFDSP.reset();
        mManager.reset();
        ShutdownSyscall();
    }

    // Moves the first `bands` faders of every unit (a pattern that shifts with round, so every
    // moved fader changes) and runs each unit's tick.
    void Round(int round, int bands)
    {
        cJXNetMessage fader(2);
        for (const auto& driver : mDrivers)
        {
            cGraphicEQUnit* unit = driver->GetUnit();
            for (int b = 0; b < bands; ++b)
            {
                fader.mMethod = static_cast<UWORD>(cGraphicEQUnit::P_FIRST_FADER + b);
                const int dB = ((b + round) % 25) - 12;
                fader.SetUWORD(static_cast<UWORD>(0x8000 + dB * 256), 0);
                unit->EntrypointMessage(fader);
            }
            unit->ActionTick();
        }
    }

private:
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAMixProc> mMix;
    std::vector<std::unique_ptr<cGraphicEQDriver>> mDrivers;
};

void TickRound(benchmark::State& state, int bands)
{
    cGraphicEQRack rack;
    int round = 0;
    for (auto _ : state)
        rack.Round(++round, bands);
    state.SetItemsProcessed(state.iterations() * kMixes);
}
} // namespace

static void BM_GraphicEQTickAllFadersMoved(benchmark::State& state)
{
    TickRound(state, cGraphicEQUnit::BANDS);
}
BENCHMARK(BM_GraphicEQTickAllFadersMoved)->Unit(benchmark::kMicrosecond);

static void BM_GraphicEQTickOneFaderMoved(benchmark::State& state)
{
    TickRound(state, 1);
}
BENCHMARK(BM_GraphicEQTickOneFaderMoved)->Unit(benchmark::kMicrosecond);
