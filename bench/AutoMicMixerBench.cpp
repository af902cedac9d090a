// One pass of the automatic mic mixer with four AMMs of 16 members, every member on: the two
// level blocks read, the NOM gate (or gain sharing) of every AMM and the gain writes. Both
// modes run in the same program for the ratio.
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/USBManager.h"
#include "Platform/USBDevice.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/MeterTable.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// A device that forgets what is written and reads level blocks whose levels move every read,
// so microphones keep opening and closing.
class cLevelDevice : public cUSBDevice
{
public:
    bool IsOpen() const override { return true; }
    long Write(const UBYTE*, size_t length) override { return static_cast<long>(length); }
    long Read(UBYTE* data, size_t length) override
    {
        ++mReads;
        for (size_t i = 0; i < length; ++i)
            data[i] = static_cast<UBYTE>((i * 7 + mReads * 13) & 0x1F);
        return static_cast<long>(length);
    }
    bool Flush() override { return true; }
    const char* GetErrorText() const override { return ""; }

private:
    size_t mReads = 0;
};

class cAMMRack
{
public:
    explicit cAMMRack(bool nom)
    {
        InitSyscall(0, false);
        mManager = std::make_unique<cUSBManager>("Bench", nullptr, &mDevice);
        mFDSP = std::make_unique<cUSBDriverFDSP>(mManager.get());
        mInputProc = std::make_unique<cFPGAInputProc>(mFDSP.get());
        {
            cRegistryLocker lock;
            mAMM = std::make_unique<cAutoMicMixer>(nullptr, mInput, mInputProc.get(), mManager.get());
        }
        Deliver(cAutoMicMixer::P_NUMBER_OF_AMMS, 1, 4);
        cJXNetMessage list(2 * cAutoMicMixer::SLOTS);
        list.mMethod = cAutoMicMixer::P_CHANNEL_LIST;
        for (int s = 0; s < cAutoMicMixer::SLOTS; ++s)
            list.SetUWORD(static_cast<UWORD>(s), static_cast<UWORD>(2 * s));
        mAMM->EntrypointMessage(list);
        for (UWORD n = 0; n < 4; ++n)
            Deliver(static_cast<UWORD>(cAutoMicMixer::P_BEST_MIC_ON + n), 1, 0);
        Deliver(cAutoMicMixer::P_NOM_MODE, 1, nom ? 1 : 0);
        for (UWORD i = 0; i < cAutoMicMixer::SLOTS; ++i)
            Deliver(static_cast<UWORD>(cAutoMicMixer::P_INPUT_MUTE + i), 1, 0);
        mManager->TickDrivers();
    }
    ~cAMMRack()
    {
        {
            cRegistryLocker lock;
            mAMM.reset();
        }
        mInputProc.reset();
        mFDSP.reset();
        mManager.reset();
        ShutdownSyscall();
    }

    void Pass() { mManager->TickDrivers(); }

private:
    void Deliver(UWORD method, UWORD length, UBYTE value)
    {
        cJXNetMessage message(length);
        message.mMethod = method;
        message.SetUBYTE(value, 0);
        mAMM->EntrypointMessage(message);
    }

    cMeterTable mMeterTable;
    cLevelDevice mDevice;
    sInputConfigurationSettings mInput;
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAInputProc> mInputProc;
    std::unique_ptr<cAutoMicMixer> mAMM;
};

void AMMPass(benchmark::State& state, bool nom)
{
    cAMMRack rack(nom);
    for (auto _ : state)
        rack.Pass();
    state.SetItemsProcessed(state.iterations() * cAutoMicMixer::SLOTS);
}

void BM_AMMPassNOM(benchmark::State& state)
{
    AMMPass(state, true);
}
void BM_AMMPassGainSharing(benchmark::State& state)
{
    AMMPass(state, false);
}
BENCHMARK(BM_AMMPassNOM)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AMMPassGainSharing)->Unit(benchmark::kMicrosecond);
} // namespace
