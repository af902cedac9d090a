// One tick round of the whole rack engine as the dispatch thread runs it: every ticking
// object's tick, then what the ticks sent. Idle is the floor every round pays; busy has every
// channel delay changing and every mix graphic EQ redesigning all its bands each round, the
// heaviest load a recall puts on the tick.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/Processing/Delay.h"
#include "StageBox/Core/Processing/GraphicEQDriver.h"
#include "StageBox/Core/Processing/GraphicEQUnit.h"
#include "StageBox/Core/Processing/InputDelayDriver.h"
#include "StageBox/Core/Processing/MixDelayDriver.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// The engine on a rack whose writes go nowhere, as on the PC, its start-up links made.
class cEngine
{
public:
    cEngine()
    {
        InitSyscall(0, false);
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        mUSB = std::make_unique<cUSBManager>("Bench", nullptr);
        mDSP = std::make_unique<cDSPManager>(mUSB.get());
        mMac = std::make_unique<cStageBoxMacAddressManager>(mUSB.get());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Audio Core SRAM"), 0x200000, false,
                                                                true);
        {
            cRegistryLocker lock;
            mIdentification = std::make_unique<cQuentaIdentification>(nullptr, mStorage.get());
            gQuentaIdentification = mIdentification.get();
            mCore = std::make_unique<cAudioCoreVN>(mUSB.get(), mDSP.get(), mStorage.get(), &mUpdateFilters,
                                                   mMac.get(), nullptr, nullptr, false, nullptr);
            mIdentification->AttachAudioCore(mCore.get());
        }
        cSystemBuilder* builder = GetSystemBuilder();
        for (int round = 0; round < 5000 && builder != nullptr && (builder->IsBusy() || builder->GetQueued() > 0);
             ++round)
            Tick();
        for (int c = 0; c < cAudioCoreVN::INPUT_CHANNELS; ++c)
            mDelays.push_back(mCore->GetInputChannel(c)->GetDelayDriver()->GetDelay());
        for (int m = 0; m < cAudioCoreVN::MIX_CHANNELS; ++m)
        {
            mDelays.push_back(mCore->GetMixChannel(m)->GetDelayDriver()->GetDelay());
            mGraphicEQs.push_back(mCore->GetMixChannel(m)->GetGraphicEQDriver()->GetUnit());
        }
        for (const char* name : {"PFL 01 Delay Left", "PFL 02 Delay Left", "PFL 01 Delay Right", "PFL 02 Delay Right"})
            if (cDelay* delay = dynamic_cast<cDelay*>(GetRegistryRouter()->FindObject(name)))
                mDelays.push_back(delay);
    }
    ~cEngine()
    {
        {
            cRegistryLocker lock;
            mCore.reset();
            gQuentaIdentification = nullptr;
            mIdentification.reset();
        }
        mStorage.reset();
        mMac.reset();
        mDSP.reset();
        mUSB.reset();
        ShutdownSyscall();
    }

    // The registry's tick message and everything it leads to.
    static void Tick()
    {
        cJXNetMessage tick;
        tick.SetLength(0);
        tick.mConnectionId = 0;
        tick.mSource = ACTION_TICK_SOURCE;
        tick.mDestination = REGISTRY_HANDLE;
        tick.mMethod = M_REG_TICK;
        Send(tick);
        GetRegistryRouter()->ProcessMessageBuffer();
    }

    // A new value for every delay and every fader of every graphic EQ; each round's values
    // differ from the last round's.
    void MakeBusy(int round)
    {
        cJXNetMessage delay(2);
        delay.mMethod = cDelay::P_DELAY;
        delay.SetUWORD(static_cast<UWORD>(100 + 50 * (round % 2)), 0);
        for (cDelay* d : mDelays)
            d->EntrypointMessage(delay);
        cJXNetMessage fader(2);
        for (cGraphicEQUnit* unit : mGraphicEQs)
            for (int b = 0; b < cGraphicEQUnit::BANDS; ++b)
            {
                fader.mMethod = static_cast<UWORD>(cGraphicEQUnit::P_FIRST_FADER + b);
                fader.SetUWORD(static_cast<UWORD>(0x8000 + (((b + round) % 25) - 12) * 256), 0);
                unit->EntrypointMessage(fader);
            }
    }

    size_t Delays() const { return mDelays.size(); }

private:
    QTemporaryDir mFolder;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilters;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cDSPManager> mDSP;
    std::unique_ptr<cStageBoxMacAddressManager> mMac;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cAudioCoreVN> mCore;
    std::vector<cDelay*> mDelays;
    std::vector<cGraphicEQUnit*> mGraphicEQs;
};
} // namespace

static void BM_EngineTickIdle(benchmark::State& state)
{
    cEngine engine;
    for (auto _ : state)
        cEngine::Tick();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineTickIdle)->Unit(benchmark::kMicrosecond);

static void BM_EngineTickEveryDelayAndGraphicEQBusy(benchmark::State& state)
{
    cEngine engine;
    int round = 0;
    for (auto _ : state)
    {
        engine.MakeBusy(++round);
        cEngine::Tick();
    }
    state.counters["delays"] = static_cast<double>(engine.Delays());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineTickEveryDelayAndGraphicEQBusy)->Unit(benchmark::kMicrosecond);
