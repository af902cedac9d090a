// A DCA fade as the rack runs it: 128 inputs sending to every mix and 24 mixes, all assigned to
// one DCA, with the input and mix mixers writing their coefficients to the FPGA mixer and the
// mix processor. One round is four engine ticks: the DCA object's step and every mixer's tick.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include "MixBusConfiguration.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{
constexpr UBYTE kDCA = 0;
constexpr UBYTE kAssignedMixes = 24;

struct sDCARack
{
    sDCARack()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x200000, false, true);
        mIdentification = std::make_unique<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification.get();
        mIdentification->SetMixerConfiguration(FullMixBusConfiguration());
        mConfiguration = mIdentification->GetMixerConfiguration();
        mFDSP = std::make_unique<cUSBDriverFDSP>(&mUSB);
        mFPGAMixer = std::make_unique<cFPGAMixer>(mFDSP.get());
        mFPGAMixer->BuildFPGAMixConfig(mConfiguration);
        mMixProc = std::make_unique<cFPGAMixProc>(mFDSP.get());
        mDCA = std::make_unique<cDCALevelsAndMutes>(mStorage.get(), &mSafes, &mFilter, mConfiguration);
        mInputs = std::make_unique<cInputMixerDriver>(mStorage.get(), mDCA.get(), nullptr, &mSafes, &mFilter,
                                                      mFPGAMixer.get(), nullptr);
        mMixes = std::make_unique<cMixMixerDriver>(mStorage.get(), mDCA.get(), nullptr, &mSafes, &mFilter,
                                                   mFPGAMixer.get(), mMixProc.get(), nullptr, mConfiguration);
        mDCA->PushStateToMixers();
        cInputMixer& inputs = *mInputs->GetInputMixer();
        for (UBYTE s = 0; s < cInputMixer::NUMBER_OF_INPUTS; ++s)
        {
            inputs.SetFader(s, 0, 0);
            inputs.SetDCAAssign(kDCA, s, true);
            for (UBYTE m = 0; m < cMixer::MIXES; ++m)
                inputs.SetAuxLevel(s, m, -2560, 0);
        }
        cMixMixer& mixes = *mMixes->GetMixMixer();
        for (UBYTE m = 0; m < kAssignedMixes; ++m)
        {
            mixes.SetLevel(m, 0, 0);
            mixes.SetDCAAssign(kDCA, m, true);
        }
    }
    ~sDCARack()
    {
        mMixes.reset();
        mInputs.reset();
        mDCA.reset();
        mMixProc.reset();
        mFPGAMixer.reset();
        mFDSP.reset();
        gQuentaIdentification = nullptr;
        mIdentification.reset();
        mStorage.reset();
    }

    // A fade of 100 ticks between 0 dB and -10 dB, started when the last one has ended.
    void StartFadeIfIdle()
    {
        if (mDCA->AreFadesActive())
            return;
        mUp = !mUp;
        cJXNetMessage level(4);
        level.mMethod = cDCALevelsAndMutes::M_LEVEL + kDCA;
        level.mConnectionId = 0xFFFF;
        level.SetUWORD(static_cast<UWORD>(mUp ? 0x8000 : 0x8000 - 2560), 0);
        level.SetUWORD(100, 2);
        mDCA->EntrypointMessage(level);
    }
    void FadeRound()
    {
        for (int tick = 0; tick < 4; ++tick)
        {
            mDCA->ActionTick();
            mInputs->GetInputMixer()->ActionTick();
            mMixes->GetMixMixer()->ActionTick();
        }
    }

    QTemporaryDir mFolder;
    cUSBManager mUSB{"Dummy", nullptr};
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    sMixerConfigurationSettings mConfiguration;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAMixer> mFPGAMixer;
    std::unique_ptr<cFPGAMixProc> mMixProc;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    std::unique_ptr<cInputMixerDriver> mInputs;
    std::unique_ptr<cMixMixerDriver> mMixes;
    bool mUp = true;
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// One step of the DCA's fade over its 128 inputs (every send cell) and 24 mixes.
void BM_DCAFadeRound(benchmark::State& state)
{
    InitSyscall(0, false);
    double seconds = 0;
    {
        sDCARack rack;
        for (auto _ : state)
        {
            state.PauseTiming();
            rack.StartFadeIfIdle();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            rack.FadeRound();
            seconds += Seconds(start, std::chrono::steady_clock::now());
        }
    }
    state.counters["round_us"] = 1e6 * seconds / state.iterations();
    // A round is 80 ms of engine time: the share of it the step takes.
    state.counters["tick_share"] = seconds / state.iterations() / 0.080;
    ShutdownSyscall();
}
BENCHMARK(BM_DCAFadeRound)->Unit(benchmark::kMicrosecond);
} // namespace
