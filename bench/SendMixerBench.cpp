// The send mixer's hot paths on a full input mixer (128 sources): one fade round of a recall
// that moves every fader, aux send and pan, a DCA level change over every source, and one
// send level change against a recomputation of the whole matrix (the saving of handing on
// only the cells a change can affect).
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/Mixing/Mixer.h"
#include "StageBox/Core/Mixing/MixerDriver.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{
// A mixer whose messages reach no subscriber: the cost measured is the model's own.
class cBenchMixer : public cMixer
{
public:
    cBenchMixer(cMixerDriver* driver, const sMixerConfigurationSettings& configuration)
        : cMixer("Bench Mixer", 60000, nullptr, 128, driver, configuration, nullptr, nullptr, nullptr, nullptr)
    {
    }
    ~cBenchMixer() override { UnregisterNetworkObject(); }
    void FollowPanSettingsChanged(UWORD) override {}
    void UpdateStereoLinks() override {}
    void SendMute(UBYTE) override {}
    void SendMutedByDCA(UBYTE, bool) override {}
    void SendCell(UBYTE, UBYTE) override {}
    UWORD GetPAFLSelectBase() const override { return 4096; }
    UWORD GetGroupRoutingBase() const override { return 5376; }
    UWORD GetSendOnBase() const override { return 13568; }
    UWORD GetSendPreBase() const override { return 21760; }
    UWORD GetSendLevelBase() const override { return 29952; }
    UWORD GetSendPanBase() const override { return 38144; }
    UWORD GetMainRoutingBase() const override { return 46336; }
    UWORD GetMonoRoutingBase() const override { return 46464; }
    UWORD GetMuteBase() const override { return 46592; }
    UWORD GetFaderBase() const override { return 46720; }
    UWORD GetMainPanBase() const override { return 46848; }
    UWORD GetSurroundYBase() const override { return 46976; }
    UWORD GetLCRModeBase() const override { return 47104; }
    UWORD GetDivergenceBase() const override { return 47232; }
    UWORD GetLFELevelBase() const override { return 47360; }
    UWORD GetNonLFELevelBase() const override { return 47488; }
    UWORD GetWedgeMarkBase() const override { return 47616; }
    UWORD GetIEMMarkBase() const override { return 47744; }
    UWORD GetDCAAssignBase() const override { return 47872; }
    UWORD GetMatrixOnBase() const override { return 0; }
    UWORD GetMatrixPreBase() const override { return 0; }
    UWORD GetMatrixLevelBase() const override { return 0; }
    UWORD GetMatrixPanBase() const override { return 0; }
    void SendAllParameters() override {}
    const sSendingChannelSafes* GetFlagRecordInBlock(const cStageBoxSceneSafesOrRecallFilter*, UBYTE) const override
    {
        return nullptr;
    }
};

class cCountingDriver : public cMixerDriver
{
public:
    explicit cCountingDriver(const sMixerConfigurationSettings& configuration)
    {
        mAudioObject = new cBenchMixer(this, configuration);
    }
    ~cCountingDriver() override { DestroyAudioObject(); }
    void SetSendGain(UBYTE, UBYTE, GAIN gain, UBYTE) override { mLast += gain; }
    cBenchMixer& Mixer() { return *static_cast<cBenchMixer*>(mAudioObject); }
    long mLast = 0;
};

// Mono groups, mono and stereo auxes, stereo mains, two listen buses.
sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings c;
    c.mMonoGroups = 8;
    c.mMonoAuxes = 16;
    c.mStereoAuxes = 8;
    c.mMainMixMode = MAIN_MIX_MODE_LR;
    c.mMainLRStereo = 1;
    c.mPAFLs = 2;
    return c;
}

struct sRack
{
    sRack() : mConfiguration(Configuration())
    {
        InitSyscall(0, false);
        mDriver = std::make_unique<cCountingDriver>(mConfiguration);
        cMixer& mixer = mDriver->Mixer();
        for (UBYTE s = 0; s < 128; ++s)
        {
            mixer.SetFader(s, 0, 0);
            mixer.SetDCAAssign(0, s, true);
        }
        mixer.SetDCALevel(0, 0);
    }
    ~sRack()
    {
        mDriver.reset();
        ShutdownSyscall();
    }
    sMixerConfigurationSettings mConfiguration;
    std::unique_ptr<cCountingDriver> mDriver;
};

// Every fader, aux send and aux pan of every source fading: the tick that steps them all.
void BM_SendMixerRecallFadeRound(benchmark::State& state)
{
    sRack rack;
    cMixer& mixer = rack.mDriver->Mixer();
    bool up = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!mixer.AreFadesActive())
        {
            up = !up;
            for (UBYTE s = 0; s < 128; ++s)
            {
                mixer.SetFader(s, up ? 0 : -2560, 100);
                for (UBYTE m = 8; m < 40; ++m)
                    mixer.SetAuxLevel(s, m, up ? 0 : -2560, 100);
                for (UBYTE m = 24; m < 40; m += 2)
                    mixer.SetAuxPan(mixer.GetRecords(), s, m, up ? 0x4A00 : 0, 100, false);
            }
        }
        state.ResumeTiming();
        for (int tick = 0; tick < 4; ++tick)
            mixer.ActionTick();
    }
    benchmark::DoNotOptimize(rack.mDriver->mLast);
}
BENCHMARK(BM_SendMixerRecallFadeRound)->Unit(benchmark::kMicrosecond);

// A DCA that every source is assigned to: every cell of the matrix is recomputed.
void BM_SendMixerDCALevelOverEverySource(benchmark::State& state)
{
    sRack rack;
    cMixer& mixer = rack.mDriver->Mixer();
    GAIN level = 0;
    for (auto _ : state)
    {
        level = static_cast<GAIN>(level == 0 ? -256 : 0);
        mixer.SetDCALevel(0, level);
    }
    benchmark::DoNotOptimize(rack.mDriver->mLast);
}
BENCHMARK(BM_SendMixerDCALevelOverEverySource)->Unit(benchmark::kMicrosecond);

// One send level change, and per iteration the same change followed by a recomputation of
// the whole matrix: the counter "ratio" is how many single changes one full pass costs.
void BM_SendMixerOneSendAgainstWholeMatrix(benchmark::State& state)
{
    sRack rack;
    cMixer& mixer = rack.mDriver->Mixer();
    GAIN level = 0;
    double single = 0, whole = 0;
    for (auto _ : state)
    {
        level = static_cast<GAIN>(level == 0 ? -256 : 0);
        auto start = std::chrono::steady_clock::now();
        mixer.SetAuxLevel(17, 10, level, 0);
        auto middle = std::chrono::steady_clock::now();
        mixer.RefreshAllSendGains();
        auto end = std::chrono::steady_clock::now();
        single += std::chrono::duration<double>(middle - start).count();
        whole += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["single_us"] = 1e6 * single / state.iterations();
    state.counters["ratio"] = single > 0 ? whole / single : 0;
    benchmark::DoNotOptimize(rack.mDriver->mLast);
}
BENCHMARK(BM_SendMixerOneSendAgainstWholeMatrix)->Unit(benchmark::kMicrosecond);
} // namespace
