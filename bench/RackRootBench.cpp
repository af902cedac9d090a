// Building and tearing down the whole in-process rack: the first thing every application
// life does, and what a configuration restart waits for.
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "StageBox/Core/QuentaBox.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// The rack's memory file goes under the data root in the home folder: keep it out of the
// real one. Set before the file locations are first asked for.
void UseTemporaryHome()
{
    static QTemporaryDir home;
    static const bool set = qputenv("HOME", home.path().toUtf8());
    (void)set;
}
} // namespace

static void BM_RackRootBuild(benchmark::State& state)
{
    UseTemporaryHome();
    // Any free port: a running program holds the fixed one.
    cQuentaBox::SetTCPMidiServerPort(0);
    for (auto _ : state)
    {
        InitSyscall(0, false);
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        std::unique_ptr<cQuentaBox> box;
        {
            cRegistryLocker lock;
            box = std::make_unique<cQuentaBox>(nullptr);
        }
        benchmark::DoNotOptimize(box->GetConstructionError());
        box->StopTCPMidiServer();
        {
            cRegistryLocker lock;
            box.reset();
        }
        ShutdownSyscall();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RackRootBuild)->Unit(benchmark::kMillisecond);
