#include "StageBox/Core/MonitorManager.h"

#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/FX/FXManagerNetObject.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/MonitorManagerDriver.h"

#include "Processing/ProcessingFixture.h"

#include <memory>

namespace
{
constexpr UBYTE kMixerBus = 0x15;
constexpr UBYTE kMixBus = 0x95;
constexpr UBYTE kDynamicsBus = 0xB5;
constexpr UBYTE kFirstFxBus = 0x62;
using cMgr = cMonitorManager;
using cDrv = cMonitorManagerDriver;

// The listen points on a recording rack: the three FPGA processors, the FPGA mixer laid out
// for a configuration and the DSP manager's FX DSPs all write to the recording device.
class MonitorManagerTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        sMixerConfigurationSettings c;
        c.mMonoGroups = 4;
        c.mStereoGroups = 2;
        c.mMonoAuxes = 8;
        c.mMainMixMode = 1;
        c.mPAFLs = 2;
        c.mStereoMatrices = 2;
        mMixer.BuildFPGAMixConfig(c);
        mDSPs = std::make_unique<cDSPManager>(&mRack.mManager);
        mDriver = Make<cMonitorManagerDriver>(nullptr, nullptr, nullptr, nullptr, &mInputProc, &mMixProc, &mDynProc,
                                              &mMixer, mDSPs.get());
        mManager = mDriver->GetMonitorManager();
        mManager->SetFXSendCut([this](bool cut, UBYTE bus) { mCuts.emplace_back(cut, bus); });
        ClearAll();
    }
    void TearDown() override
    {
        mOwned.clear();
        mDSPs.reset();
        cProcessingFixture::TearDown();
    }
    void Flush()
    {
        for (int i = 0; i < 100000 && mFDSP.GetCommandBuffer(FPGA_MIXER)->HasEntries(); ++i)
            mFDSP.FlushCommandBuffers();
        mRack.mManager.ServiceDrivers();
    }
    // The last value written to a processor register, or -1.
    int64_t Register(UBYTE bus, UWORD number)
    {
        Flush();
        uint64_t word = 0;
        if (!mRack.mDevice.FindFPGAWord(bus, static_cast<UWORD>(number - 0x2000), &word))
            return -1;
        return static_cast<int64_t>(word & 0xFFFFFFFFu);
    }
    // The listen source word of a slot on the FPGA mixer, or -1.
    int64_t Listen(UBYTE slot, UBYTE source)
    {
        Flush();
        uint64_t word = 0;
        if (!mRack.mDevice.FindFPGAWord(kMixerBus, static_cast<UWORD>(mMixer.GetListenWord(slot, source) * 8 + slot),
                                        &word))
            return -1;
        return static_cast<int64_t>(word);
    }
    void ClearAll()
    {
        Flush();
        mRack.mDevice.Clear();
    }
    bool NothingWritten()
    {
        Flush();
        return mRack.mDevice.FPGAWrites(INPUT_BUS).empty() && mRack.mDevice.FPGAWrites(kMixBus).empty() &&
               mRack.mDevice.FPGAWrites(kDynamicsBus).empty() && mRack.mDevice.FPGAWrites(kMixerBus).empty();
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            mManager->ActionTick();
    }
    void Select(UBYTE bus, std::initializer_list<int> bytes)
    {
        cPayload p;
        for (int b : bytes)
            p.Byte(b);
        Deliver(*mManager, static_cast<UWORD>(cMgr::M_LISTEN_POINT + bus), p);
    }

    cFPGAMixer mMixer{&mFDSP};
    cFPGAMixProc mMixProc{&mFDSP};
    cFPGADynProc mDynProc{&mFDSP};
    std::unique_ptr<cDSPManager> mDSPs;
    cMonitorManagerDriver* mDriver = nullptr;
    cMgr* mManager = nullptr;
    std::vector<std::pair<bool, UBYTE>> mCuts;
};
} // namespace

TEST_F(MonitorManagerTest, AChannelPointIsWrittenOnTheFourthTickAndTheBusIsCutAtOnce)
{
    // PEQ of input 5 on bus 0.
    Select(0, {8, 0, 5, 5});
    ASSERT_EQ(1u, mCuts.size());
    EXPECT_EQ(std::make_pair(true, UBYTE(0)), mCuts[0]);
    Ticks(3);
    EXPECT_TRUE(NothingWritten());
    Ticks(1);
    EXPECT_EQ(0xA00, Register(INPUT_BUS, 40));
    EXPECT_EQ(0xA00, Register(INPUT_BUS, 41));
    EXPECT_EQ(816, Register(INPUT_BUS, 36));
    EXPECT_EQ(816, Register(INPUT_BUS, 37));
    EXPECT_GT(Listen(0, 0), 0);
    EXPECT_GT(Listen(1, 0), 0);

    // The compressor of the stereo mix pair 12/13 on bus 1.
    Select(1, {11, 2, 12, 13});
    Ticks(4);
    EXPECT_EQ(int64_t(cDrv::ChannelRegisterValue(12)), Register(kMixBus, 31));
    EXPECT_EQ(int64_t(cDrv::ChannelRegisterValue(13)), Register(kMixBus, 32));
    EXPECT_EQ(0x810, cDrv::ChannelRegisterValue(12)); // 12 rotated right by three is 0x81
    EXPECT_EQ(141 * 16, Register(kMixBus, 27));
    EXPECT_EQ(141 * 16, Register(kMixBus, 28));
    EXPECT_GT(Listen(2, 1), 0);
    EXPECT_GT(Listen(3, 1), 0);

    // Off clears both slots at once and gives the sends back.
    ClearAll();
    mCuts.clear();
    Select(0, {0});
    EXPECT_EQ(0, Listen(0, 0));
    EXPECT_EQ(0, Listen(1, 0));
    ASSERT_EQ(1u, mCuts.size());
    EXPECT_EQ(std::make_pair(false, UBYTE(0)), mCuts[0]);
    EXPECT_EQ(cMgr::APPLY_WAITING, mManager->GetApplyState(0));
    Ticks(4);
    EXPECT_EQ(MONITOR_OFF, mManager->GetSourcePoint(0));
    EXPECT_EQ(cMgr::APPLY_IDLE, mManager->GetApplyState(0));
}

TEST_F(MonitorManagerTest, OnlyTheLastOfQuickChangesIsWrittenAndFXReturnsStaySilent)
{
    Select(0, {8, 0, 5, 5});
    Ticks(2);
    Select(0, {3, 0, 9, 9});
    Ticks(3);
    Flush();
    EXPECT_TRUE(mRack.mDevice.FPGAWrites(INPUT_BUS).empty());
    Ticks(1);
    EXPECT_EQ(3 * 16, Register(INPUT_BUS, 36));
    EXPECT_EQ(int64_t(cDrv::ChannelRegisterValue(9)), Register(INPUT_BUS, 40));

    // An FX return has no FPGA tap: the old point is released, the bus cut, nothing more.
    ClearAll();
    mCuts.clear();
    Select(0, {8, 1, 2, 2});
    Ticks(6);
    Flush();
    EXPECT_TRUE(mRack.mDevice.FPGAWrites(INPUT_BUS).empty());
    EXPECT_EQ(0, Listen(0, 0));
    ASSERT_EQ(1u, mCuts.size());
    EXPECT_TRUE(mCuts[0].first);
}

TEST_F(MonitorManagerTest, FXAndDynamicsPointsAndTheirRelease)
{
    cRecordingObject ui("UI", 4);
    SubscribeLocal(*mManager, ui, cMgr::M_LISTEN_POINT + 1);
    Drain();
    ui.Clear();

    // Point 2 of FX unit 3 lives on FX DSP 1.
    Select(1, {13, 3});
    Ticks(4);
    Flush();
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(kFirstFxBus, 0x100000 | 2197, 0x7FFFFF));
    ClearAll();

    // Another unit's cancel is ignored; the unit's own turns the bus off and tells the screens.
    mManager->CancelFXListen(2, MONITOR_FX_POINT_2, 1);
    EXPECT_EQ(MONITOR_FX_POINT_2, mManager->GetSourcePoint(1));
    mManager->CancelFXListen(3, MONITOR_FX_POINT_2, 1);
    Drain();
    EXPECT_EQ(MONITOR_OFF, mManager->GetSourcePoint(1));
    mRack.mManager.ServiceDrivers();
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(kFirstFxBus, 0x100000 | 2197, 0));
    const std::vector<cJXNetMessage> heard = ReceivedWithMethod(ui, cMgr::M_LISTEN_POINT + 1);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(1, heard.back().mLength);
    EXPECT_EQ(MONITOR_OFF, heard.back().GetUBYTE(0));

    // Band 2 of a dynamic EQ pair 4/5 on bus 1.
    Select(1, {21, 4, 5});
    Ticks(4);
    EXPECT_EQ(int64_t(cDrv::ChannelRegisterValue(4)), Register(kDynamicsBus, 30));
    EXPECT_EQ(int64_t(cDrv::ChannelRegisterValue(5)), Register(kDynamicsBus, 31));
    EXPECT_EQ(0x8D0, Register(kDynamicsBus, 26));
    EXPECT_EQ(0x8D0, Register(kDynamicsBus, 27));
    EXPECT_GT(Listen(2, 2), 0);

    // A new subscriber hears the selection in the message's own layout.
    cRecordingObject late("Late", 4);
    SubscribeLocal(*mManager, late, cMgr::M_LISTEN_POINT + 1, true);
    Drain();
    const std::vector<cJXNetMessage> answer = ReceivedWithMethod(late, cMgr::M_LISTEN_POINT + 1);
    ASSERT_EQ(1u, answer.size());
    ASSERT_EQ(3, answer[0].mLength);
    EXPECT_EQ(21, answer[0].GetUBYTE(0));
    EXPECT_EQ(5, answer[0].GetUBYTE(2));
}

TEST_F(MonitorManagerTest, AShortListenMessageIsRefusedAndChangesNothing)
{
    Select(0, {8, 0, 5, 5});
    Ticks(4);
    ClearAll();
    mCuts.clear();
    for (std::initializer_list<int> bytes : {std::initializer_list<int>{8, 0, 5}, std::initializer_list<int>{13},
                                             std::initializer_list<int>{16, 1}, std::initializer_list<int>{}})
        Select(0, bytes);
    EXPECT_TRUE(mLog.Contains("method 4096 too short"));
    EXPECT_EQ(MONITOR_PEQ, mManager->GetSourcePoint(0));
    EXPECT_EQ(cMgr::APPLY_IDLE, mManager->GetApplyState(0));
    EXPECT_TRUE(mCuts.empty());
    EXPECT_TRUE(NothingWritten());

    // Out-of-range buses and points in the driver write nothing.
    mDriver->NewMonitorSettings(AUDIO_CHANNEL_INPUT, 1, 1, 0, MONITOR_PEQ, 2);
    EXPECT_TRUE(mLog.Contains("PAFL Number out of range for listen"));
    mDriver->ClearFPGAProcessorListenPoints(5);
    EXPECT_TRUE(mLog.Contains("PAFLNumber Out of Range"));
    mDriver->ClearFXMonitorSettings(0, MONITOR_PEQ, 0);
    EXPECT_TRUE(mLog.Contains("ClearFXMonitorSettings: Bad switch value: 8"));
    mDriver->ClearFXMonitorSettings(16, MONITOR_FX_POINT_1, 0);
    EXPECT_TRUE(mLog.Contains("DSPNumber = 8, out of range!"));
    EXPECT_TRUE(NothingWritten());
}

TEST_F(MonitorManagerTest, AnFXUnitLoadingAProgramReappliesOnlyItsOwnListen)
{
    cFXManagerNetObject* unit =
        Make<cFXManagerNetObject>("FX Manager 04", nullptr, nullptr, 3, nullptr, mStorage.get(), mManager);
    cFXManagerNetObject* other =
        Make<cFXManagerNetObject>("FX Manager 05", nullptr, nullptr, 4, nullptr, mStorage.get(), mManager);
    for (int i = 0; i < 50; ++i)
    {
        Drain();
        GetSystemBuilder()->ActionTick();
    }
    cRecordingObject ui("UI", 4);
    SubscribeLocal(*mManager, ui, cMgr::M_LISTEN_POINT);
    Drain();

    // Point 2 of FX unit 4 (number 3) on bus 0: the units hear the selection through their links.
    Select(0, {13, 3});
    Ticks(4);
    EXPECT_EQ(13, unit->GetMonitorSourceType(0));
    EXPECT_EQ(3, unit->GetMonitorFXNum(0));
    ui.Clear();

    other->RefreshMonitorSelections();
    Drain();
    EXPECT_TRUE(ReceivedWithMethod(ui, cMgr::M_LISTEN_POINT).empty());
    EXPECT_EQ(cMgr::APPLY_IDLE, mManager->GetApplyState(0));

    unit->RefreshMonitorSelections();
    Drain();
    const std::vector<cJXNetMessage> heard = ReceivedWithMethod(ui, cMgr::M_LISTEN_POINT);
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(2, heard[0].mLength);
    EXPECT_EQ(13, heard[0].GetUBYTE(0));
    EXPECT_EQ(3, heard[0].GetUBYTE(1));
    EXPECT_EQ(cMgr::APPLY_WAITING, mManager->GetApplyState(0));
    EXPECT_EQ(MONITOR_FX_POINT_2, mManager->GetSourcePoint(0));
}
