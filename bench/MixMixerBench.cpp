// The mix-to-mix mixer with its driver, the FPGA mixer and the mix processor behind it: a recall
// of a full status with a cross-fade (the status applied, then every tick of the fade until it
// lands), and a change of the mixer configuration.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include "MixBusConfiguration.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{
struct sMixSide
{
    sMixSide()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x200000, false, true);
        mConfiguration = FullMixBusConfiguration();
        mFDSP = std::make_unique<cUSBDriverFDSP>(&mUSB);
        mFPGAMixer = std::make_unique<cFPGAMixer>(mFDSP.get());
        mFPGAMixer->BuildFPGAMixConfig(mConfiguration);
        mMixProc = std::make_unique<cFPGAMixProc>(mFDSP.get());
        mDriver = std::make_unique<cMixMixerDriver>(mStorage.get(), nullptr, nullptr, &mSafes, &mFilter,
                                                    mFPGAMixer.get(), mMixProc.get(), nullptr, mConfiguration);
    }
    ~sMixSide()
    {
        mDriver.reset();
        mMixProc.reset();
        mFPGAMixer.reset();
        mFDSP.reset();
        mStorage.reset();
    }
    cMixMixer& Mixer() { return *mDriver->GetMixMixer(); }
    // A full status of the layout, every byte after the header set to fill: flags on or off,
    // levels at 0 dB or +1 dB, positions 0 or 1.
    cJXNetMessage Status(UBYTE fill)
    {
        cJXNetMessage m;
        const UWORD length = Mixer().GetStatusLength();
        m.SetLength(length);
        const sMixerConfigurationSettings& c = mConfiguration;
        const UBYTE header[] = {2, c.mMonoGroups, c.mStereoGroups, c.mMonoFXSends, c.mStereoFXSends, c.mMonoAuxes,
                                c.mStereoAuxes, c.mMonoMatrices, c.mStereoMatrices,
                                Mixer().GetNumberOfGetSetStatusMainsChannels(false), c.mMainLRStereo};
        for (UWORD i = 0; i < length; ++i)
            m.SetUBYTE(i < sizeof header ? header[i] : fill, i);
        return m;
    }

    QTemporaryDir mFolder;
    cUSBManager mUSB{"Dummy", nullptr};
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    sMixerConfigurationSettings mConfiguration;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAMixer> mFPGAMixer;
    std::unique_ptr<cFPGAMixProc> mMixProc;
    std::unique_ptr<cMixMixerDriver> mDriver;
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// A recall with a one-second cross-fade (50 ticks): the status applied, then the fade run out.
void BM_MixMixerRecallWithCrossfade(benchmark::State& state)
{
    InitSyscall(0, false);
    double applySeconds = 0;
    double fadeSeconds = 0;
    int ticks = 0;
    {
        sMixSide rack;
        cJXNetMessage statuses[2] = {rack.Status(0), rack.Status(1)};
        int which = 0;
        for (auto _ : state)
        {
            which ^= 1;
            cSceneManager::mCrossfadeTicks = 50;
            auto start = std::chrono::steady_clock::now();
            statuses[which].mMethod = M_ALL_SET_CURRENT_STORE;
            rack.Mixer().EntrypointMessage(statuses[which]);
            auto middle = std::chrono::steady_clock::now();
            for (int t = 0; t < 400 && rack.Mixer().AreFadesActive(); ++t, ++ticks)
                rack.Mixer().ActionTick();
            auto end = std::chrono::steady_clock::now();
            applySeconds += Seconds(start, middle);
            fadeSeconds += Seconds(middle, end);
        }
        cSceneManager::mCrossfadeTicks = 0;
    }
    state.counters["apply_us"] = 1e6 * applySeconds / state.iterations();
    state.counters["fade_us"] = 1e6 * fadeSeconds / state.iterations();
    state.counters["ticks"] = double(ticks) / state.iterations();
    ShutdownSyscall();
}
BENCHMARK(BM_MixMixerRecallWithCrossfade)->Unit(benchmark::kMicrosecond);

// The mixer-configuration change: layout, defaults, every cell off and the full refresh.
void BM_MixMixerConfigurationChange(benchmark::State& state)
{
    InitSyscall(0, false);
    {
        sMixSide rack;
        sMixerConfigurationSettings other = FullMixBusConfiguration();
        other.mMonoAuxes = 12;
        other.mStereoGroups = 6;
        bool flip = false;
        for (auto _ : state)
        {
            flip = !flip;
            rack.mConfiguration = flip ? other : FullMixBusConfiguration();
            state.PauseTiming();
            rack.mFPGAMixer->BuildFPGAMixConfig(rack.mConfiguration);
            state.ResumeTiming();
            rack.mDriver->MixerConfigurationChanged();
        }
    }
    ShutdownSyscall();
}
BENCHMARK(BM_MixMixerConfigurationChange)->Unit(benchmark::kMicrosecond);
} // namespace
