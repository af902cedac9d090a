#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/MainPAFLGains.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include "RecordingRack.h"

#include <QTemporaryDir>
#include <map>
#include <memory>

namespace
{
constexpr UBYTE kMixerBus = 0x15;
constexpr UBYTE kMixProcBus = 0x95;
constexpr UWORD kProgramStart = 0x8000;
constexpr GAIN OFF = cMixMixer::OFF;

class MixMixerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        // Four mono groups, one stereo group, two mono auxes, a stereo aux, "LR", one PAFL bus,
        // a mono and a stereo matrix.
        mConfiguration.mMonoGroups = 4;
        mConfiguration.mStereoGroups = 1;
        mConfiguration.mMonoAuxes = 2;
        mConfiguration.mStereoAuxes = 1;
        mConfiguration.mMainMixMode = MAIN_MIX_MODE_LR;
        mConfiguration.mPAFLs = 1;
        mConfiguration.mMonoMatrices = 1;
        mConfiguration.mStereoMatrices = 1;
        OpenStorage();
        Build();
    }
    void TearDown() override
    {
        mDriver.reset();
        mGanging.reset();
        mFollowPan.reset();
        mDca.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }
    void OpenStorage()
    {
        mDriver.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x200000, false, true);
    }
    void Build()
    {
        mDriver.reset();
        mGanging.reset();
        mFollowPan.reset();
        mDca.reset();
        mStorage->SetAllocationPosition(0);
        mFPGA.BuildFPGAMixConfig(mConfiguration);
        mDca = std::make_unique<cDCALevelsAndMutes>(nullptr, &mSafes, &mFilter, mConfiguration);
        mGanging = std::make_unique<cChannelGangingMaster>(nullptr, nullptr, mConfiguration);
        mFollowPan = std::make_unique<cFollowPanSettings>(nullptr, mConfiguration);
        mDriver = std::make_unique<cMixMixerDriver>(mStorage.get(), mDca.get(), mGanging.get(), &mSafes, &mFilter,
                                                    &mFPGA, &mMixProc, mFollowPan.get(), mConfiguration);
        Drain();
        ClearDevice();
    }
    void Reconfigure()
    {
        mFPGA.BuildFPGAMixConfig(mConfiguration);
        mDriver->MixerConfigurationChanged();
        Drain();
        ClearDevice();
    }
    cMixMixer& Mixer() { return *mDriver->GetMixMixer(); }

    void Deliver(UWORD method, std::initializer_list<int> bytes, UWORD source = 0)
    {
        cJXNetMessage m = MakeMessage(Mixer().GetHandle(), method, static_cast<UWORD>(bytes.size()), source);
        UWORD i = 0;
        for (int b : bytes)
            m.SetUBYTE(static_cast<UBYTE>(b), i++);
        Send(m);
        Drain();
    }
    void Word(UWORD method, UWORD value) { Deliver(method, {value >> 8, value & 0xFF}); }
    void Byte(UWORD method, UBYTE value) { Deliver(method, {value}); }

    void ToDevice()
    {
        for (int i = 0; i < 100000 && (mFDSP.GetCommandBuffer(FPGA_MIXER)->HasEntries()
                                       || mFDSP.GetCommandBuffer(FPGA_MIX_PROCESSOR)->HasEntries());
             ++i)
            mFDSP.FlushCommandBuffers();
    }
    void ClearDevice()
    {
        ToDevice();
        mRack.mDevice.Clear();
    }
    // The last mix-to-mix coefficient word the device got for a cell, or -1.
    int64_t CellWord(UBYTE source, UBYTE destination)
    {
        ToDevice();
        UBYTE row = 0;
        UBYTE lane = 0;
        if (!mFPGA.GetMixPosition(destination, &row, &lane))
            return -1;
        const ULONG word = mFPGA.GetMixCoefficientBase() + row * ULONG(mFPGA.GetNumberOfMixChannels()) + source;
        int64_t found = -1;
        for (const cRecordingUSBDevice::sFPGAWord& w : mRack.mDevice.FPGAWrites(kMixerBus))
            if (w.mAddress < kProgramStart && (w.mAddress >> cFPGAMixer::LANE_SHIFT) == word
                && (w.mAddress & 7) == lane)
                found = static_cast<int64_t>(w.mWord);
        return found;
    }
    // The word a cell of that gain carries: Q27 >> 4 scaled, the source kind in the low bits.
    int64_t ExpectedCell(GAIN gain, UBYTE source)
    {
        const ULONG coefficient =
            gain < -26603 ? 0 : static_cast<ULONG>(cCoeffLookup::GetCoeffQ27(gain, 0, 0)) >> 4;
        return static_cast<int64_t>(coefficient) * 16 + mDriver->GetSourceKind(source);
    }
    // The last output coefficient of a mix, or -1.
    int64_t OutputWord(UBYTE mix)
    {
        ToDevice();
        uint64_t word = 0;
        if (!mRack.mDevice.FindFPGAWord(kMixProcBus, static_cast<UWORD>(mix * 256 + 201), &word))
            return -1;
        return static_cast<int64_t>(word);
    }
    static int64_t ExpectedOutput(GAIN gain)
    {
        if (gain < -26603)
            return 0;
        return static_cast<int64_t>((static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(gain, 0, 0)) >> 2) & ~0xFu);
    }
    // A cell as the mixer holds it and as the device got it.
    void ExpectCell(UBYTE source, UBYTE destination, GAIN gain, int line)
    {
        EXPECT_EQ(gain, Mixer().GetCell(source, destination)) << "line " << line;
        const int64_t word = CellWord(source, destination);
        // An off cell that never carried sound since the device was cleared was not written.
        if (!(gain == OFF && word == -1))
        {
            EXPECT_EQ(ExpectedCell(gain, source), word) << "line " << line;
        }
    }

    cLogCapture mLog;
    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    sRecordingRack mRack;
    cUSBDriverFDSP mFDSP{&mRack.mManager};
    cFPGAMixer mFPGA{&mFDSP};
    cFPGAMixProc mMixProc{&mFDSP};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cDCALevelsAndMutes> mDca;
    std::unique_ptr<cChannelGangingMaster> mGanging;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cMixMixerDriver> mDriver;
};
} // namespace

TEST_F(MixMixerTest, TheConfigurationLaysOutTheMixesInItsFixedOrder)
{
    mConfiguration = sMixerConfigurationSettings();
    mConfiguration.mMonoGroups = 2;
    mConfiguration.mStereoGroups = 1;
    mConfiguration.mMonoFXSends = 2;
    mConfiguration.mMonoAuxes = 3;
    mConfiguration.mStereoFXSends = 1;
    mConfiguration.mStereoAuxes = 2;
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_LCR;
    mConfiguration.mPAFLs = 1;
    mConfiguration.mMonoMatrices = 1;
    mConfiguration.mStereoMatrices = 1;
    Reconfigure();
    const int types[] = {0, 0, 1, 2, 6, 6, 3, 3, 3, 7, 8, 4, 5, 4, 5, 12, 13, 14, 22, 20, 21, 9, 10, 11};
    for (UBYTE m = 0; m < 64; ++m)
        EXPECT_EQ(m < 24 ? types[m] : 22, Mixer().GetRecord(m).mType) << int(m);
    EXPECT_EQ(4, Mixer().GetFirstMonoFXMix());
    EXPECT_EQ(6, Mixer().GetFirstMonoAuxMix());
    EXPECT_EQ(9, Mixer().GetFirstStereoFXMix());
    EXPECT_EQ(11, Mixer().GetFirstStereoAuxMix());
    EXPECT_EQ(15, Mixer().GetFirstMainMix());
    EXPECT_EQ(19, Mixer().GetFirstPAFLMix());
    EXPECT_EQ(21, Mixer().GetFirstMonoMatrixMix());
    // Stereo pairs: left flag on the left mix only; both share the index within their type.
    EXPECT_EQ(1, Mixer().GetRecord(13).mStereo);
    EXPECT_EQ(1, Mixer().GetRecord(13).mLeft);
    EXPECT_EQ(0, Mixer().GetRecord(14).mLeft);
    EXPECT_EQ(1, Mixer().GetRecord(14).mIndex);
    // The PAFL mixes come up at 0 dB; in "L C R" a fresh record feeds the centre only.
    EXPECT_EQ(0, Mixer().GetRecord(19).mFader.mCurrent);
    EXPECT_EQ(OFF, Mixer().GetRecord(0).mMainLGain);
    EXPECT_EQ(OFF, Mixer().GetRecord(0).mMainRGain);
    EXPECT_EQ(0, Mixer().GetRecord(0).mMainCGain);

    // 5.1 with the main pairs: L and Ls stereo left, R and Rs stereo right, C and LFE mono.
    mConfiguration = sMixerConfigurationSettings();
    mConfiguration.mMonoGroups = 1;
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
    mConfiguration.mMainLRStereo = 1;
    Reconfigure();
    const int mains[][3] = {{12, 1, 1}, {13, 1, 0}, {14, 0, 0}, {17, 0, 1}, {18, 1, 1}, {19, 1, 0}};
    for (int n = 0; n < 6; ++n)
    {
        const cMixMixer::sMixAttributes& r = Mixer().GetRecord(static_cast<UBYTE>(1 + n));
        EXPECT_EQ(mains[n][0], r.mType) << n;
        EXPECT_EQ(mains[n][1], r.mStereo) << n;
        EXPECT_EQ(mains[n][2], r.mLeft) << n;
    }
    // Any other mode: L and R at -4 dB, C off.
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_LR;
    Reconfigure();
    EXPECT_EQ(-1024, Mixer().GetRecord(0).mMainLGain);
    EXPECT_EQ(OFF, Mixer().GetRecord(0).mMainCGain);
}

TEST_F(MixMixerTest, RecordsLiveInTheFileUntilAMarkerIsWrong)
{
    Word(cMixMixer::M_FADER + 2, 0x7000);
    Byte(cMixMixer::M_MAIN_ASSIGN + 2, 1);
    Build();
    EXPECT_EQ(UWORDToSWORD(0x7000), Mixer().GetRecord(2).mFader.mCurrent);
    EXPECT_EQ(1, Mixer().GetRecord(2).mMainAssign);

    // The markers, as the file holds them: EF 7F before the 64 records, BE BF after them.
    // The last build's three pieces.
    const auto& all = mStorage->GetAllocationTrace();
    ASSERT_GE(all.size(), 3u);
    const std::vector<cNonVolatileStorageManager::sAllocation> trace(all.end() - 3, all.end());
    EXPECT_EQ(154112u, trace[1].mSize);
    EXPECT_EQ(trace[1].mOffset + 154112, trace[2].mOffset);
    const UBYTE* memory = mStorage->GetStartAddress();
    EXPECT_EQ(0xEF, memory[trace[0].mOffset]);
    EXPECT_EQ(0x7F, memory[trace[0].mOffset + 1]);
    EXPECT_EQ(0xBE, memory[trace[2].mOffset]);
    EXPECT_EQ(0xBF, memory[trace[2].mOffset + 1]);

    mDriver.reset();
    mStorage->GetStartAddress()[trace[0].mOffset] = 0x00;
    Build();
    EXPECT_EQ(OFF, Mixer().GetRecord(2).mFader.mCurrent);
    EXPECT_EQ(0, Mixer().GetRecord(2).mMainAssign);
    EXPECT_EQ(1, Mixer().GetRecord(2).mAuxSendOn[5]);
    EXPECT_EQ(0x2500, Mixer().GetRecord(2).mAuxSendPan[5].mCurrent);
    EXPECT_EQ(0x4AFF, Mixer().GetRecord(2).mDivergence);
    EXPECT_EQ(37, Mixer().GetRecord(2).mBalance);
}

TEST_F(MixMixerTest, GroupCellsToTheMainsFollowFaderDCAAndMute)
{
    // Mono group 0 at 0 dB on the mains, centred: -4 dB to main L (mix 10) and main R (11).
    ASSERT_EQ(10, Mixer().GetFirstMainMix());
    Word(cMixMixer::M_FADER + 0, 0x8000);
    Byte(cMixMixer::M_MAIN_ASSIGN + 0, 1);
    ExpectCell(0, 10, -1024, __LINE__);
    ExpectCell(0, 11, -1024, __LINE__);
    EXPECT_EQ(ExpectedOutput(0), OutputWord(0));

    // DCA 3 at -10 dB: -14 dB; muted or off: off.
    Mixer().SetDCALevel(3, -2560);
    Byte(cMixMixer::M_DCA_ASSIGN + 3 * 64 + 0, 1);
    ExpectCell(0, 10, -3584, __LINE__);
    EXPECT_EQ(ExpectedOutput(-2560), OutputWord(0));
    Mixer().SetDCAMute(3, true);
    ExpectCell(0, 10, OFF, __LINE__);
    ExpectCell(0, 11, OFF, __LINE__);
    EXPECT_EQ(0, OutputWord(0));
    Mixer().SetDCAMute(3, false);
    ExpectCell(0, 11, -3584, __LINE__);
    Mixer().SetDCALevel(3, OFF);
    ExpectCell(0, 11, OFF, __LINE__);
}

TEST_F(MixMixerTest, SendRulesToAuxesAndMatrices)
{
    // Stereo group 4/5 at 0 dB, post-fader send of 0 dB to mono aux 6: -6 dB from both sides.
    Word(cMixMixer::M_FADER + 4, 0x8000);
    Word(cMixMixer::M_AUX_LEVEL + 4 * 64 + 6, 0x8000);
    ExpectCell(4, 6, -1536, __LINE__);
    ExpectCell(5, 6, -1536, __LINE__);

    // Mono group 1: pre-fader aux send gives its level whatever the fader, but off when muted;
    // a pre-fader matrix send to the mono matrix keeps its level while muted.
    const UBYTE matrix = Mixer().GetFirstMonoMatrixMix();
    Word(cMixMixer::M_FADER + 1, 0x7000);
    Word(cMixMixer::M_AUX_LEVEL + 1 * 64 + 7, 0x8000 - 512);
    Byte(cMixMixer::M_AUX_PRE + 1 * 64 + 7, 1);
    Word(cMixMixer::M_MATRIX_LEVEL + 1 * 64 + matrix, 0x8000 - 256);
    Byte(cMixMixer::M_MATRIX_PRE + 1 * 64 + matrix, 1);
    ExpectCell(1, 7, -512, __LINE__);
    ExpectCell(1, matrix, -256, __LINE__);
    Byte(cMixMixer::M_MUTE + 1, 1);
    ExpectCell(1, 7, OFF, __LINE__);
    ExpectCell(1, matrix, -256, __LINE__);
    // Post-fader the mute takes the matrix send too.
    Byte(cMixMixer::M_MATRIX_PRE + 1 * 64 + matrix, 0);
    ExpectCell(1, matrix, OFF, __LINE__);

    // The pan of a stereo aux destination comes from its left mix's entries.
    Byte(cMixMixer::M_MUTE + 1, 0);
    Word(cMixMixer::M_FADER + 1, 0x8000);
    Word(cMixMixer::M_AUX_LEVEL + 1 * 64 + 8, 0x8000);
    ExpectCell(1, 8, -1024, __LINE__);
    ExpectCell(1, 9, -1024, __LINE__);
}

TEST_F(MixMixerTest, PAFLListenAndTheMainsOnAPAFLBus)
{
    const UBYTE pafl = Mixer().GetFirstPAFLMix();
    ASSERT_EQ(12, pafl);
    // Groups-AFL 0 (the default): a selected, muted group is heard at unity on both sides.
    Byte(cMixMixer::M_MUTE + 2, 1);
    Byte(cMixMixer::M_PAFL_SELECT + 2 * 10 + 0, 1);
    ExpectCell(2, pafl, 0, __LINE__);
    ExpectCell(2, pafl + 1, 0, __LINE__);
    // After-fade: the muted group is gone.
    Mixer().SetPAFLGroupsAFL(true, 0);
    ExpectCell(2, pafl, OFF, __LINE__);

    // The bus carries the mains; main index 0 at -3 dB into its left side.
    Word(cMixMixer::M_FADER + 10, 0x8000);
    Word(cMixMixer::M_MAIN_PAFL_LEFT + 0 * 10 + 0, 0x8000 - 768);
    Mixer().SetPAFLCarriesMains(0, true);
    ExpectCell(10, pafl, -768, __LINE__);
    Byte(cMixMixer::M_MUTE + 2, 0);
    Word(cMixMixer::M_FADER + 2, 0x8000);
    ExpectCell(2, pafl, OFF, __LINE__);
    // A selection on bus 3 of a one-bus configuration changes nothing.
    Byte(cMixMixer::M_PAFL_SELECT + 3 * 10 + 3, 1);
    EXPECT_EQ(0, Mixer().GetRecord(3).mPAFLSelect[3]);
}

TEST_F(MixMixerTest, AnInputSideListenHoldsTheAuxListensAndGivesThemBack)
{
    // Mixes 0..5 are groups (input side), 6 and 7 mono auxes (output side).
    Byte(cMixMixer::M_PAFL_SELECT + 6 * 10 + 0, 1);
    EXPECT_TRUE(mDca->IsOutputListenActive(0));
    Byte(cMixMixer::M_PAFL_SELECT + 2 * 10 + 0, 1);
    EXPECT_EQ(0, Mixer().GetRecord(6).mPAFLSelect[0]);
    EXPECT_TRUE(mDca->AreOutputsHeld(0));
    EXPECT_TRUE(mDca->IsInputListenActive(0));
    Byte(cMixMixer::M_PAFL_SELECT + 2 * 10 + 0, 0);
    EXPECT_EQ(1, Mixer().GetRecord(6).mPAFLSelect[0]);
    EXPECT_FALSE(mDca->AreOutputsHeld(0));

    // Another aux chosen while the group is heard discards the held one.
    Byte(cMixMixer::M_PAFL_SELECT + 2 * 10 + 0, 1);
    Byte(cMixMixer::M_PAFL_SELECT + 7 * 10 + 0, 1);
    EXPECT_EQ(0, Mixer().GetRecord(2).mPAFLSelect[0]);
    EXPECT_FALSE(mDca->AreOutputsHeld(0));
    Byte(cMixMixer::M_PAFL_SELECT + 7 * 10 + 0, 0);
    EXPECT_EQ(0, Mixer().GetRecord(6).mPAFLSelect[0]);
    EXPECT_FALSE(mDca->IsOutputListenActive(0));

    // A DCA whose members are groups listens on the input side.
    Byte(cMixMixer::M_PAFL_SELECT + 6 * 10 + 0, 1);
    Byte(cMixMixer::M_DCA_ASSIGN + 5 * 64 + 1, 1);
    const auto dcaListen = [this](UBYTE on) {
        cJXNetMessage m = MakeMessage(mDca->GetHandle(), cDCALevelsAndMutes::M_LISTEN + 5 * 10 + 0, 1, 0);
        m.SetUBYTE(on, 0);
        Send(m);
        Drain();
    };
    dcaListen(1);
    EXPECT_TRUE(mDca->AreOutputsHeld(0));
    EXPECT_EQ(0, Mixer().GetRecord(6).mPAFLSelect[0]);
    dcaListen(0);
    EXPECT_EQ(1, Mixer().GetRecord(6).mPAFLSelect[0]);
}

TEST_F(MixMixerTest, TheLowestGainStillWrittenIsMinus26603)
{
    mDriver->SetSendGain(0, 12, -26603);
    EXPECT_EQ(ExpectedCell(-26603, 0), CellWord(0, 12));
    EXPECT_NE(ExpectedCell(OFF, 0), CellWord(0, 12));
    mDriver->SetSendGain(0, 12, -26604);
    EXPECT_EQ(ExpectedCell(OFF, 0), CellWord(0, 12));
    mDriver->SetMixOutputGain(3, -26604);
    EXPECT_EQ(0, OutputWord(3));
    mDriver->SetMixOutputGain(3, -26603);
    EXPECT_NE(0, OutputWord(3));
}

TEST_F(MixMixerTest, PairedMainRightNeverFeedsAStereoMatrixLeft)
{
    const UBYTE matrix = static_cast<UBYTE>(Mixer().GetFirstMonoMatrixMix() + 1);
    ASSERT_EQ(MIX_TYPE_STEREO_MATRIX_LEFT, Mixer().GetRecord(matrix).mType);
    for (int paired = 0; paired < 2; ++paired)
    {
        mConfiguration.mMainLRStereo = static_cast<UBYTE>(paired);
        Reconfigure();
        Word(cMixMixer::M_FADER + 11, 0x8000);
        Word(cMixMixer::M_MATRIX_LEVEL + 11 * 64 + matrix, 0x8000);
        // Unpaired, main R is a mono source: pan gains at -4 dB.
        ExpectCell(11, matrix, paired ? OFF : GAIN(-1024), __LINE__);
        ExpectCell(11, matrix + 1, paired ? GAIN(0) : GAIN(-1024), __LINE__);
    }
}

TEST_F(MixMixerTest, ImageGainsByMainMode)
{
    // "LR", mono mix at the centre: the pan law's centre values.
    GAIN left = 0, right = 0;
    cPanLookup().GetPanGains(left, right, 37);
    EXPECT_EQ(left, Mixer().GetRecord(0).mMainLGain);
    EXPECT_EQ(right, Mixer().GetRecord(0).mMainRGain);
    // A surround level in "LR" leaves them be.
    Word(cMixMixer::M_SURROUND_LEVEL + 0, 0x8000 - 2560);
    EXPECT_EQ(left, Mixer().GetRecord(0).mMainLGain);

    mConfiguration.mMainMixMode = MAIN_MIX_MODE_LCR;
    Reconfigure();
    struct
    {
        int mPosition;
        GAIN mL, mC, mR;
    } const lcr[] = {{37, OFF, 0, OFF}, {0, 0, OFF, OFF}, {74, OFF, OFF, 0}, {18, -1024, -1024, OFF}};
    for (const auto& c : lcr)
    {
        Word(cMixMixer::M_IMAGE + 1, static_cast<UWORD>(c.mPosition));
        const cMixMixer::sMixAttributes& r = Mixer().GetRecord(1);
        EXPECT_EQ(c.mL, r.mMainLGain) << c.mPosition;
        EXPECT_EQ(c.mC, r.mMainCGain) << c.mPosition;
        EXPECT_EQ(c.mR, r.mMainRGain) << c.mPosition;
    }

    // 5.1, image mode 0, front/rear 0, surround 0 dB: front as the plain pan, no centre, no rear.
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
    Reconfigure();
    Byte(cMixMixer::M_SURROUND_MODE + 1, 0);
    const cMixMixer::sMixAttributes& r = Mixer().GetRecord(1);
    EXPECT_EQ(left, r.mMainLGain);
    EXPECT_EQ(right, r.mMainRGain);
    EXPECT_EQ(OFF, r.mMainCGain);
    EXPECT_EQ(OFF, r.mMainLsGain);
    EXPECT_EQ(OFF, r.mMainRsGain);
}

TEST_F(MixMixerTest, AnImageFadeMovesBothSidesAndIsAnnouncedEveryFourthTick)
{
    cRecordingObject ui("UI", 1);
    SubscribeLocal(Mixer(), ui, cMixMixer::M_IMAGE + 4);
    Drain();
    // Stereo group 4/5 from 37 to 0 over 40 ticks.
    Deliver(cMixMixer::M_IMAGE + 4, {0, 0, 0, 0, 0, 40});
    ui.Clear();
    EXPECT_TRUE(Mixer().AreFadesActive());
    int ticks = 0;
    std::vector<int> announcedAt;
    while (Mixer().AreFadesActive() && ticks < 200)
    {
        Mixer().ActionTick();
        ++ticks;
        Drain();
        if (ReceivedWithMethod(ui, cMixMixer::M_IMAGE + 4).size() > announcedAt.size())
            announcedAt.push_back(ticks);
        EXPECT_EQ(Mixer().GetRecord(4).mImage.mCurrent, Mixer().GetRecord(5).mImage.mCurrent);
    }
    EXPECT_EQ(0, Mixer().GetRecord(4).mImage.mCurrent);
    ASSERT_GE(announcedAt.size(), 2u);
    for (size_t i = 0; i < announcedAt.size(); ++i)
        EXPECT_EQ(4 * int(i + 1), announcedAt[i]);
    EXPECT_EQ(0, ReceivedWithMethod(ui, cMixMixer::M_IMAGE + 4).back().GetUWORD(0));
}

TEST_F(MixMixerTest, AnInvertedFollowingAuxTakesTheMirroredImage)
{
    // Stereo aux 1 (mixes 8/9) follows pan, inverted.
    cJXNetMessage settings = MakeMessage(mFollowPan->GetHandle(), 4096, 4);
    settings.SetUBYTE(CHANNEL_STRIP_STEREO_AUX, 0);
    settings.SetUBYTE(0, 1);
    settings.SetUBYTE(1, 2);
    settings.SetUBYTE(1, 3);
    Send(settings);
    Drain();
    Word(cMixMixer::M_IMAGE + 0, 10);
    EXPECT_EQ(0x4000, Mixer().GetRecord(0).mAuxSendPan[8].mCurrent);
    // A send pan message to a following destination is answered with the present pan.
    cRecordingObject ui("UI", 1);
    SubscribeLocal(Mixer(), ui, cMixMixer::M_AUX_PAN + 0 * 64 + 8);
    Drain();
    ui.Clear();
    Word(cMixMixer::M_AUX_PAN + 0 * 64 + 8, 20);
    EXPECT_EQ(0x4000, Mixer().GetRecord(0).mAuxSendPan[8].mCurrent);
    const auto sent = ReceivedWithMethod(ui, cMixMixer::M_AUX_PAN + 8);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(64, sent[0].GetUWORD(0));
}

TEST_F(MixMixerTest, HandlersSpreadThroughTheGangAndRefuseShortOrUnsafeMessages)
{
    // A stereo group's level moves both sides; 4 bytes with 25 ticks fades both.
    Word(cMixMixer::M_FADER + 4, 0x8000);
    EXPECT_EQ(0, Mixer().GetRecord(5).mFader.mCurrent);
    Deliver(cMixMixer::M_FADER + 4, {0x70, 0x00, 0, 25});
    EXPECT_EQ(UWORDToSWORD(0x7000), Mixer().GetRecord(5).mFader.mTarget);
    for (int i = 0; i < 40; ++i)
        Mixer().ActionTick();
    EXPECT_EQ(UWORDToSWORD(0x7000), Mixer().GetRecord(4).mFader.mCurrent);
    EXPECT_EQ(UWORDToSWORD(0x7000), Mixer().GetRecord(5).mFader.mCurrent);

    // Mono groups 1, 2, 3 in a gang with the level link; the gang copies the leader on linking.
    Word(cMixMixer::M_FADER + 1, 0x8000 - 512);
    Byte(cMixMixer::M_MUTE + 1, 1);
    Byte(cMixMixer::M_MAIN_ASSIGN + 1, 1);
    sChannelGang gang;
    gang.mChannelStripType = CHANNEL_STRIP_MONO_GROUP;
    gang.mMembers[0] = 1;
    gang.mMembers[1] = 2;
    gang.mMembers[2] = 3;
    gang.mRouting = true;
    gang.mPans = true;
    mGanging->SetGang(0, gang);
    Drain();
    EXPECT_EQ(-512, Mixer().GetRecord(3).mFader.mCurrent);
    EXPECT_EQ(1, Mixer().GetRecord(3).mMute);
    EXPECT_EQ(1, Mixer().GetRecord(2).mMainAssign);

    cRecordingObject ui("UI", 2);
    SubscribeLocal(Mixer(), ui, cMixMixer::M_FADER + 3);
    Drain();
    ui.Clear();
    Word(cMixMixer::M_FADER + 2, 0x8000);
    EXPECT_EQ(0, Mixer().GetRecord(1).mFader.mCurrent);
    EXPECT_EQ(0, Mixer().GetRecord(3).mFader.mCurrent);
    const auto member = ReceivedWithMethod(ui, cMixMixer::M_FADER + 3);
    ASSERT_EQ(1u, member.size());
    EXPECT_EQ(4, member[0].mLength);
    // An image with a fade changes only the mix itself; without one the pan-linked members follow.
    Deliver(cMixMixer::M_IMAGE + 2, {0, 0, 0, 10, 0, 8});
    EXPECT_EQ(0x2500, Mixer().GetRecord(1).mImage.mTarget);
    Word(cMixMixer::M_IMAGE + 2, 20);
    EXPECT_EQ(0x1400, Mixer().GetRecord(1).mImage.mCurrent);
    EXPECT_EQ(0x1400, Mixer().GetRecord(3).mImage.mCurrent);

    // DCA 5 on the stereo group's left mix takes the right mix too; muted, both are off.
    cRecordingObject dcaUi("DCA UI", 2);
    SubscribeLocal(Mixer(), dcaUi, cMixMixer::M_MUTED_BY_DCA + 4);
    SubscribeLocal(Mixer(), dcaUi, cMixMixer::M_MUTED_BY_DCA + 5);
    Drain();
    Byte(cMixMixer::M_DCA_ASSIGN + 5 * 64 + 4, 1);
    EXPECT_EQ(1, Mixer().GetRecord(5).mDCAAssign[5]);
    dcaUi.Clear();
    Mixer().SetDCALevel(5, 0);
    Mixer().SetDCAMute(5, true);
    Drain();
    EXPECT_EQ(0, OutputWord(4));
    EXPECT_EQ(0, OutputWord(5));
    ASSERT_EQ(1u, ReceivedWithMethod(dcaUi, cMixMixer::M_MUTED_BY_DCA + 4).size());
    EXPECT_EQ(1, ReceivedWithMethod(dcaUi, cMixMixer::M_MUTED_BY_DCA + 5).back().GetUBYTE(0));

    // Short messages are refused with a line and change nothing.
    Deliver(cMixMixer::M_FADER + 6, {0x80, 0x00, 0x01});
    EXPECT_EQ(OFF, Mixer().GetRecord(6).mFader.mCurrent);
    EXPECT_TRUE(mLog.Contains("method 8198 refused, 3 bytes"));
    Deliver(cMixMixer::M_MUTE + 6, {});
    EXPECT_TRUE(mLog.Contains("method 8262 refused, 0 bytes"));
    // A pan or balance whose right gain would land on mix 64 is refused and the value re-sent.
    cRecordingObject edge("Edge", 2);
    SubscribeLocal(Mixer(), edge, cMixMixer::M_BALANCE + 63);
    SubscribeLocal(Mixer(), edge, cMixMixer::M_AUX_PAN + 0 * 64 + 63);
    Drain();
    edge.Clear();
    Word(cMixMixer::M_BALANCE + 63, 10);
    Word(cMixMixer::M_AUX_PAN + 63, 10);
    EXPECT_EQ(37, Mixer().GetRecord(63).mBalance);
    EXPECT_EQ(0x2500, Mixer().GetRecord(0).mAuxSendPan[63].mCurrent);
    ASSERT_EQ(1u, ReceivedWithMethod(edge, cMixMixer::M_BALANCE + 63).size());
    EXPECT_EQ(37, ReceivedWithMethod(edge, cMixMixer::M_BALANCE + 63)[0].GetUWORD(0));
    ASSERT_EQ(1u, ReceivedWithMethod(edge, cMixMixer::M_AUX_PAN + 63).size());
}

namespace
{
// Asks for the status and returns it.
cJXNetMessage StatusOf(cMixMixer& mixer)
{
    cRecordingObject asker("Asker");
    Send(MakeMessage(mixer.GetHandle(), M_ALL_GET_CURRENT_STORE, 0, asker.GetHandle()));
    GetRegistryRouter()->ProcessMessageBuffer();
    const auto replies = ReceivedWithMethod(asker, M_REPLY_OK);
    return replies.empty() ? cJXNetMessage() : replies[0];
}
void Recall(cMixMixer& mixer, const cJXNetMessage& status, UWORD method, UWORD source = 0)
{
    cJXNetMessage m = MakeMessage(mixer.GetHandle(), method, status.mLength, source);
    for (UWORD i = 0; i < status.mLength; ++i)
        m.SetUBYTE(status.GetUBYTE(i), i);
    Send(m);
    GetRegistryRouter()->ProcessMessageBuffer();
}
} // namespace

TEST_F(MixMixerTest, StatusLengthsAndRecallAcrossConfigurations)
{
    // 1 mono group, 1 mono aux, "LR" paired: 11 + 5 + 48 + 48 + 48.
    mConfiguration = sMixerConfigurationSettings();
    mConfiguration.mMonoGroups = 1;
    mConfiguration.mMonoAuxes = 1;
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_LR;
    mConfiguration.mMainLRStereo = 1;
    Reconfigure();
    EXPECT_EQ(160, StatusOf(Mixer()).mLength);

    // Four mono auxes written, two now: sends and blocks of auxes 3 and 4 are skipped.
    mConfiguration.mMonoGroups = 1;
    mConfiguration.mMonoAuxes = 4;
    mConfiguration.mMainLRStereo = 0;
    Reconfigure();
    for (UBYTE aux = 1; aux <= 4; ++aux)
    {
        Word(cMixMixer::M_AUX_LEVEL + 0 * 64 + aux, static_cast<UWORD>(0x8000 - 256 * aux));
        Word(cMixMixer::M_FADER + aux, static_cast<UWORD>(0x8000 - 256 * aux));
    }
    Word(cMixMixer::M_FADER + 5, 0x8000); // main L
    const cJXNetMessage four = StatusOf(Mixer());
    mConfiguration.mMonoAuxes = 2;
    Reconfigure();
    Recall(Mixer(), four, M_ALL_SET_CURRENT_STORE);
    EXPECT_EQ(-256, Mixer().GetRecord(0).mAuxSendLevel[1].mCurrent);
    EXPECT_EQ(-512, Mixer().GetRecord(0).mAuxSendLevel[2].mCurrent);
    EXPECT_EQ(OFF, Mixer().GetRecord(0).mAuxSendLevel[3].mCurrent); // now main L
    EXPECT_EQ(-512, Mixer().GetRecord(2).mFader.mCurrent);
    EXPECT_EQ(0, Mixer().GetRecord(3).mFader.mCurrent); // main L's block, not aux 3's

    // A scene-safe level: method 14 leaves the fader, method 10 takes it.
    const cJXNetMessage status = StatusOf(Mixer());
    Word(cMixMixer::M_FADER + 2, 0x8000);
    mSafes.GetData()[cStageBoxSceneSafesOrRecallFilter::MIXES_OFFSET + 2 * 429 + 5] = 1;
    Recall(Mixer(), status, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED);
    EXPECT_EQ(0, Mixer().GetRecord(2).mFader.mCurrent);
    Recall(Mixer(), status, M_ALL_SET_CURRENT_STORE);
    EXPECT_EQ(-512, Mixer().GetRecord(2).mFader.mCurrent);

    // Short for its header counts: refused whole.
    cJXNetMessage shortStatus = status;
    shortStatus.SetLength(static_cast<UWORD>(status.mLength - 1));
    Word(cMixMixer::M_FADER + 2, 0x8000);
    Recall(Mixer(), shortStatus, M_ALL_SET_CURRENT_STORE);
    EXPECT_EQ(0, Mixer().GetRecord(2).mFader.mCurrent);
    EXPECT_TRUE(mLog.Contains("status too short"));
}

TEST_F(MixMixerTest, AVersionOneStatusTakesTheDefaultsOfTheNewFields)
{
    mConfiguration = sMixerConfigurationSettings();
    mConfiguration.mMonoGroups = 1;
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
    Reconfigure();
    Word(cMixMixer::M_FRONT_REAR + 0, 20);
    Word(cMixMixer::M_DIVERGENCE + 0, 30);
    Word(cMixMixer::M_LFE_LEVEL + 0, 0x8000);
    // Version 1: one mono group, 5.1 unpaired (6 main entries), 41-byte blocks.
    cJXNetMessage v1 = MakeMessage(Mixer().GetHandle(), M_ALL_SET_CURRENT_STORE, 9 + 7 * 41);
    for (UWORD i = 0; i < v1.mLength; ++i)
        v1.SetUBYTE(0, i);
    v1.SetUBYTE(1, 0);
    v1.SetUBYTE(1, 1);
    v1.SetUBYTE(6, 7);
    v1.SetSWORD(-768, 9 + 3);
    v1.SetUBYTE(37, 9 + 5);
    Send(v1);
    Drain();
    const cMixMixer::sMixAttributes& r = Mixer().GetRecord(0);
    EXPECT_EQ(-768, r.mFader.mCurrent);
    EXPECT_EQ(0, r.mFrontRear.mCurrent);
    EXPECT_EQ(1u, r.mSurroundImageMode);
    EXPECT_EQ(0x4AFF, r.mDivergence);
    EXPECT_EQ(OFF, r.mLFELevel);
    EXPECT_EQ(0, r.mSurroundLevel);
}

TEST_F(MixMixerTest, PairedSurroundMainsRecalledUnpaired)
{
    mConfiguration = sMixerConfigurationSettings();
    mConfiguration.mMonoGroups = 1;
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
    mConfiguration.mMainLRStereo = 1;
    Reconfigure();
    // Mains 1..6: L, R, C, LFE, Ls, Rs.
    Word(cMixMixer::M_FADER + 1, 0x8000 - 100);
    Word(cMixMixer::M_FADER + 3, 0x8000 - 300);
    Word(cMixMixer::M_FADER + 4, 0x8000 - 400);
    Word(cMixMixer::M_FADER + 5, 0x8000 - 500);
    const cJXNetMessage paired = StatusOf(Mixer());
    mConfiguration.mMainLRStereo = 0;
    Reconfigure();
    Recall(Mixer(), paired, M_ALL_SET_CURRENT_STORE);
    const int expected[] = {-100, -100, -300, -400, -500, -500};
    for (UBYTE n = 0; n < 6; ++n)
        EXPECT_EQ(expected[n], Mixer().GetRecord(static_cast<UBYTE>(1 + n)).mFader.mCurrent) << int(n);
}

TEST_F(MixMixerTest, SceneUpdatesAndTracking)
{
    cRecordingObject asker("Updater");
    // Tracking on with nothing changed: both updates fail.
    Byte(M_CURRENT_STORE_TRACKING_CHANGES, 1);
    const cJXNetMessage status = StatusOf(Mixer());
    Recall(Mixer(), status, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    EXPECT_EQ(1u, ReceivedWithMethod(asker, M_REPLY_FAIL).size());
    EXPECT_TRUE(ReceivedWithMethod(asker, M_REPLY_OK).empty());
    Byte(M_CURRENT_STORE_TRACKING_CHANGES, 0);

    // Relative update of group 0's fader, its level flag set in the update filter:
    // reference 0 dB, stored -10 dB, live +5 dB gives -5 dB.
    mFilter.GetData()[cStageBoxSceneSafesOrRecallFilter::MIXES_OFFSET + 0 * 429 + 5] = 1;
    auto relative = [&](GAIN reference, GAIN stored, GAIN live) {
        Word(cMixMixer::M_FADER + 0, SWORDToUWORD(reference));
        const cJXNetMessage a = StatusOf(Mixer());
        Word(cMixMixer::M_FADER + 0, SWORDToUWORD(stored));
        const cJXNetMessage b = StatusOf(Mixer());
        Word(cMixMixer::M_FADER + 0, SWORDToUWORD(live));
        cJXNetMessage both = MakeMessage(Mixer().GetHandle(), M_ALL_RELATIVE_UPDATE_CURRENT_STORE,
                                         static_cast<UWORD>(a.mLength + b.mLength), asker.GetHandle());
        for (UWORD i = 0; i < a.mLength; ++i)
            both.SetUBYTE(a.GetUBYTE(i), i);
        for (UWORD i = 0; i < b.mLength; ++i)
            both.SetUBYTE(b.GetUBYTE(i), static_cast<UWORD>(a.mLength + i));
        asker.Clear();
        Send(both);
        Drain();
        const auto replies = ReceivedWithMethod(asker, M_REPLY_OK);
        EXPECT_EQ(1u, replies.size());
        // The live fader is untouched by an update; group 0 has three aux and two matrix send records.
        EXPECT_EQ(live, Mixer().GetRecord(0).mFader.mCurrent);
        return replies.empty() ? GAIN(0) : replies[0].GetSWORD(11 + 5 * 3 + 5 * 2 + 3);
    };
    EXPECT_EQ(-1280, relative(0, -2560, 1280));
    EXPECT_EQ(2560, relative(OFF, 0, 0));
}

TEST_F(MixMixerTest, MainPAFLGainsReachTheMixerThroughItsLinks)
{
    // The links the fixture's mixer queued could not find the gains; these can.
    GetSystemBuilder()->ClearAllLinkCommands();
    cMainPAFLGains gains(nullptr);
    Build();
    EXPECT_EQ(0, GetSystemBuilder()->GetQueued());
    Mixer().SetPAFLCarriesMains(0, true);
    Word(cMixMixer::M_FADER + 10, 0x8000);
    cJXNetMessage m = MakeMessage(gains.GetHandle(), cMainPAFLGains::M_LEFT_GAIN + 0, 2);
    m.SetUWORD(0x8000 - 768, 0);
    Send(m);
    Drain();
    ExpectCell(10, 12, -768, __LINE__);
    ExpectCell(10, 13, OFF, __LINE__);
}

TEST_F(MixMixerTest, AConfigurationChangeResetsTurnsCellsOffAndRefreshes)
{
    Word(cMixMixer::M_FADER + 0, 0x8000);
    Byte(cMixMixer::M_MAIN_ASSIGN + 0, 1);
    ASSERT_EQ(-1024, Mixer().GetCell(0, 10));
    cRecordingObject ui("UI", 3);
    SubscribeLocal(Mixer(), ui, cMixMixer::M_FADER + 0);
    SubscribeLocal(Mixer(), ui, cMixMixer::M_FADER + 6); // the stereo group's right side after the change
    SubscribeLocal(Mixer(), ui, cMixMixer::M_CELL + 10 * 64 + 0);
    Drain();
    ui.Clear();
    mConfiguration.mMonoGroups = 5;
    mFPGA.BuildFPGAMixConfig(mConfiguration);
    ClearDevice();
    mDriver->MixerConfigurationChanged();
    Drain();
    EXPECT_EQ(OFF, Mixer().GetRecord(0).mFader.mCurrent);
    EXPECT_EQ(OFF, Mixer().GetCell(0, 10));
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cMixMixer::M_FADER + 0).size());
    EXPECT_EQ(0, ReceivedWithMethod(ui, cMixMixer::M_FADER + 0)[0].GetUWORD(0));
    EXPECT_TRUE(ReceivedWithMethod(ui, cMixMixer::M_FADER + 6).empty());
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cMixMixer::M_CELL + 10 * 64).size());
    EXPECT_EQ(0, ReceivedWithMethod(ui, cMixMixer::M_CELL + 10 * 64)[0].GetUWORD(0));
    // Mix 5 is now a mono group: mono defaults, PAFL gains -4 dB.
    EXPECT_EQ(MIX_TYPE_MONO_GROUP, Mixer().GetRecord(4).mType);
    EXPECT_EQ(-1024, Mixer().GetRecord(4).mPAFLLeftGain);
    EXPECT_EQ(1, Mixer().GetRecord(5).mStereo);
    EXPECT_EQ(0, Mixer().GetRecord(5).mAuxSendPanGainLeft[9]);
}

TEST_F(MixMixerTest, WithTheLevelLinkClearOnlyTheMixItselfMoves)
{
    sChannelGang gang;
    gang.mChannelStripType = CHANNEL_STRIP_MONO_GROUP;
    gang.mMembers[0] = 0;
    gang.mMembers[1] = 1;
    gang.mFader = false;
    mGanging->SetGang(2, gang);
    Drain();
    Word(cMixMixer::M_FADER + 1, 0x8000);
    EXPECT_EQ(0, Mixer().GetRecord(1).mFader.mCurrent);
    EXPECT_EQ(OFF, Mixer().GetRecord(0).mFader.mCurrent);
    // The mute link is still set.
    Byte(cMixMixer::M_MUTE + 1, 1);
    EXPECT_EQ(1, Mixer().GetRecord(0).mMute);
}
