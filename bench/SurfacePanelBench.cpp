// The surface panel's objects: building them at start-up, and the action tick that polls every
// key and rotary of the largest surface 50 times a second.
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/SwitchLEDUSBDriver.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
void Tick()
{
    cJXNetMessage tick(0);
    tick.mConnectionId = 0;
    tick.mSource = 0;
    tick.mDestination = REGISTRY_HANDLE;
    tick.mMethod = M_REG_TICK;
    Send(tick);
    GetRegistryRouter()->ProcessMessageBuffer();
}
} // namespace

static void BM_SurfacePanelBuild(benchmark::State& state)
{
    InitSyscall(0, false);
    cSurfaceHardwareDiscoveryBase discovery;
    discovery.SetUnitType(UNIT_TYPE_Q4800);
    for (auto _ : state)
    {
        cRegistryLocker lock;
        auto panel = std::make_unique<cSwitchLEDUSBDriver>(discovery, nullptr, false);
        benchmark::DoNotOptimize(panel->GetStripCount());
    }
    ShutdownSyscall();
}
BENCHMARK(BM_SurfacePanelBuild)->Unit(benchmark::kMicrosecond);

static void BM_SurfacePanelTick(benchmark::State& state)
{
    InitSyscall(0, false);
    cSurfaceHardwareDiscoveryBase discovery;
    discovery.SetUnitType(UNIT_TYPE_Q4800);
    std::unique_ptr<cSwitchLEDUSBDriver> panel;
    {
        cRegistryLocker lock;
        panel = std::make_unique<cSwitchLEDUSBDriver>(discovery, nullptr, false);
    }
    Tick();
    for (auto _ : state)
        Tick();
    {
        cRegistryLocker lock;
        panel.reset();
    }
    ShutdownSyscall();
}
BENCHMARK(BM_SurfacePanelTick)->Unit(benchmark::kMicrosecond);
