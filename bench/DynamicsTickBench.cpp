// The dynamics units' tick on a full rack of 64 units: every unit with all 60 points changed
// (a recall-like sweep: validation, the crossover cascade and every coefficient written) against
// one point changed per unit, measured in the same run for the ratio.
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/DynamicsProgramDefines.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/Processing/DynamicsUnit.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// The manager and its units on a dynamics processor whose writes go nowhere, as on the PC.
class cDynamicsRack
{
public:
    cDynamicsRack()
    {
        InitSyscall(0, false);
        mManager = std::make_unique<cUSBManager>("Bench", nullptr);
        mFDSP = std::make_unique<cUSBDriverFDSP>(mManager.get());
        mDynProc = std::make_unique<cFPGADynProc>(mFDSP.get());
        cRegistryLocker lock;
        mDynamics = std::make_unique<cDynamicsManager>(mDynProc.get(), &mMapper, nullptr);
    }
    ~cDynamicsRack()
    {
        {
            cRegistryLocker lock;
            mDynamics.reset();
        }
        mDynProc.reset();
        mFDSP.reset();
        mManager.reset();
        ShutdownSyscall();
    }

    // Sets the first `points` points of every unit to alternate ends of their ranges, so each
    // changes every round, and runs each unit's tick.
    void Round(int round, int points)
    {
        cJXNetMessage value(2);
        for (UBYTE u = 0; u < cDynamicsManager::UNITS; ++u)
        {
            cDynamicsUnit* unit = mDynamics->GetUnit(u);
            for (int p = 0; p < points; ++p)
            {
                const sBrenixParamTypeInfo info =
                    cDynamicsProgramDefines::GetParamPointInfo(static_cast<eBrenixParamPoint>(p));
                value.mMethod = static_cast<UWORD>(cDynamicsUnit::M_FIRST_POINT + p);
                value.SetUWORD((round + p) % 2 == 0 ? info.mMinimum : info.mMaximum, 0);
                unit->EntrypointMessage(value);
            }
            unit->ActionTick();
        }
    }

private:
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGADynProc> mDynProc;
    cChannelMapper mMapper;
    std::unique_ptr<cDynamicsManager> mDynamics;
};

void TickRound(benchmark::State& state, int points)
{
    cDynamicsRack rack;
    int round = 0;
    for (auto _ : state)
        rack.Round(++round, points);
    state.SetItemsProcessed(state.iterations() * cDynamicsManager::UNITS);
}
} // namespace

static void BM_DynamicsTickAllPointsChanged(benchmark::State& state)
{
    TickRound(state, cDynamicsUnit::POINTS);
}
BENCHMARK(BM_DynamicsTickAllPointsChanged)->Unit(benchmark::kMicrosecond);

static void BM_DynamicsTickOnePointChanged(benchmark::State& state)
{
    TickRound(state, 1);
}
BENCHMARK(BM_DynamicsTickOnePointChanged)->Unit(benchmark::kMicrosecond);
