// The input mixer with its driver and the FPGA mixer's coefficient writes, as the rack runs them:
// one fade round with every input's fader and all 64 sends moving, and a DCA level change over
// 128 assigned inputs. Each also runs the same work on the model alone (no coefficient writes):
// the counter "ratio" is what the hardware path costs against the model.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{
// Every mix channel in use: groups, auxes, mains, a listen bus and matrices.
sMixerConfigurationSettings FullConfiguration()
{
    sMixerConfigurationSettings c;
    c.mMonoGroups = 8;
    c.mMonoAuxes = 24;
    c.mStereoAuxes = 8;
    c.mMainMixMode = MAIN_MIX_MODE_LR;
    c.mMainLRStereo = 1;
    c.mPAFLs = 1;
    c.mMonoMatrices = 4;
    c.mStereoMatrices = 4;
    return c;
}

// One input side: with the FPGA mixer behind the driver, or without (the model alone).
struct sInputSide
{
    explicit sInputSide(bool withFPGA)
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x200000, false, true);
        mIdentification = std::make_unique<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification.get();
        mIdentification->SetMixerConfiguration(FullConfiguration());
        if (withFPGA)
        {
            mFDSP = std::make_unique<cUSBDriverFDSP>(&mUSB);
            mFPGAMixer = std::make_unique<cFPGAMixer>(mFDSP.get());
            mFPGAMixer->BuildFPGAMixConfig(FullConfiguration());
        }
        mDriver = std::make_unique<cInputMixerDriver>(mStorage.get(), nullptr, nullptr, &mSafes, &mFilter,
                                                      mFPGAMixer.get(), nullptr);
        cInputMixer& mixer = Mixer();
        for (UBYTE s = 0; s < cInputMixer::NUMBER_OF_INPUTS; ++s)
        {
            mixer.SetFader(s, 0, 0);
            mixer.SetDCAAssign(0, s, true);
            for (UBYTE m = 0; m < cMixer::MIXES; ++m)
                mixer.SetAuxLevel(s, m, -2560, 0);
        }
        mixer.SetDCALevel(0, 0);
    }
    ~sInputSide()
    {
        mDriver.reset();
        mFPGAMixer.reset();
        mFDSP.reset();
        gQuentaIdentification = nullptr;
        mIdentification.reset();
        mStorage.reset();
    }
    cInputMixer& Mixer() { return *mDriver->GetInputMixer(); }

    // Starts a fade of every fader and every send when the last one has ended.
    void StartFadesIfIdle(bool& up)
    {
        cInputMixer& mixer = Mixer();
        if (mixer.AreFadesActive())
            return;
        up = !up;
        for (UBYTE s = 0; s < cInputMixer::NUMBER_OF_INPUTS; ++s)
        {
            mixer.SetFader(s, up ? 0 : -2560, 100);
            for (UBYTE m = 0; m < cMixer::MIXES; ++m)
                mixer.SetAuxLevel(s, m, up ? 0 : -2560, 100);
        }
    }
    void FadeRound()
    {
        for (int tick = 0; tick < 4; ++tick)
            Mixer().ActionTick();
    }

    QTemporaryDir mFolder;
    cUSBManager mUSB{"Dummy", nullptr};
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAMixer> mFPGAMixer;
    std::unique_ptr<cInputMixerDriver> mDriver;
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The model alone doing what the measured rack did, timed after the rack has gone (the two
// would share their net-object names).
template <typename tRound> double ModelSeconds(benchmark::IterationCount iterations, tRound round)
{
    sInputSide model(false);
    double seconds = 0;
    for (benchmark::IterationCount i = 0; i < iterations; ++i)
        seconds += round(model);
    return seconds;
}

void Report(benchmark::State& state, double rackSeconds, double modelSeconds)
{
    state.counters["rack_us"] = 1e6 * rackSeconds / state.iterations();
    state.counters["model_us"] = 1e6 * modelSeconds / state.iterations();
    state.counters["ratio"] = modelSeconds > 0 ? rackSeconds / modelSeconds : 0;
}

// One fade step of 128 faders and 128 x 64 sends: every cell recomputed and, with the
// hardware path, every changed one written as a coefficient.
void BM_InputMixerFadeRound(benchmark::State& state)
{
    InitSyscall(0, false);
    double rackSeconds = 0;
    {
        sInputSide rack(true);
        bool up = false;
        for (auto _ : state)
        {
            state.PauseTiming();
            rack.StartFadesIfIdle(up);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            rack.FadeRound();
            rackSeconds += Seconds(start, std::chrono::steady_clock::now());
        }
    }
    bool up = false;
    const double modelSeconds = ModelSeconds(state.iterations(), [&](sInputSide& model) {
        model.StartFadesIfIdle(up);
        const auto start = std::chrono::steady_clock::now();
        model.FadeRound();
        return Seconds(start, std::chrono::steady_clock::now());
    });
    Report(state, rackSeconds, modelSeconds);
    ShutdownSyscall();
}
BENCHMARK(BM_InputMixerFadeRound)->Unit(benchmark::kMicrosecond);

// A level change of the DCA all 128 inputs are assigned to: every cell of every input.
void BM_InputMixerDCALevelOver128Inputs(benchmark::State& state)
{
    InitSyscall(0, false);
    double rackSeconds = 0;
    {
        sInputSide rack(true);
        GAIN level = 0;
        for (auto _ : state)
        {
            level = static_cast<GAIN>(level == 0 ? -256 : 0);
            const auto start = std::chrono::steady_clock::now();
            rack.Mixer().SetDCALevel(0, level);
            rackSeconds += Seconds(start, std::chrono::steady_clock::now());
        }
    }
    GAIN level = 0;
    const double modelSeconds = ModelSeconds(state.iterations(), [&](sInputSide& model) {
        level = static_cast<GAIN>(level == 0 ? -256 : 0);
        const auto start = std::chrono::steady_clock::now();
        model.Mixer().SetDCALevel(0, level);
        return Seconds(start, std::chrono::steady_clock::now());
    });
    Report(state, rackSeconds, modelSeconds);
    ShutdownSyscall();
}
BENCHMARK(BM_InputMixerDCALevelOver128Inputs)->Unit(benchmark::kMicrosecond);
} // namespace
