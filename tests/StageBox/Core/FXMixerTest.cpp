#include "StageBox/Core/FXMixer.h"
#include "StageBox/Core/FXMixerDriver.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/MIDIManager.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/StageBoxMIDIEngineInterface.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include "RecordingRack.h"
#include "SilentMIDIEngine.h"

#include <QTemporaryDir>
#include <memory>
#include <map>
#include <set>

namespace
{
constexpr UBYTE kMixerBus = 0x15;
constexpr UWORD kProgramStart = 0x8000;


class FXMixerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        // The rack's configuration at start: ten mono groups, ten mono auxes, stereo mains, one
        // listen bus; 24 mixes.
        mConfiguration.mMonoGroups = 10;
        mConfiguration.mMonoAuxes = 10;
        mConfiguration.mMainMixMode = MAIN_MIX_MODE_LR;
        mConfiguration.mMainLRStereo = 1;
        mConfiguration.mPAFLs = 1;
        mFPGA.BuildFPGAMixConfig(mConfiguration);
        OpenStorage();
        Build();
    }
    void TearDown() override
    {
        mMIDI.reset();
        mDriver.reset();
        mFollowPan.reset();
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
        mFollowPan = std::make_unique<cFollowPanSettings>(nullptr, mConfiguration);
        mDriver = std::make_unique<cFXMixerDriver>(mStorage.get(), nullptr, &mSafes, &mFilter, &mFPGA,
                                                   mFollowPan.get(), mConfiguration);
        ClearDevice();
    }
    // Everything queued so far reaches the device; what was there before is forgotten.
    void ClearDevice()
    {
        ToDevice();
        mRack.mDevice.Clear();
    }
    cFXMixer& Mixer() { return *mDriver->GetFXMixer(); }

    void Deliver(UWORD method, std::initializer_list<int> bytes, UWORD source = 0)
    {
        cJXNetMessage m = MakeMessage(Mixer().GetHandle(), method, static_cast<UWORD>(bytes.size()), source);
        UWORD i = 0;
        for (int b : bytes)
            m.SetUBYTE(static_cast<UBYTE>(b), i++);
        Send(m);
        Drain();
    }

    void ToDevice()
    {
        for (int i = 0; i < 100000 && mFDSP.GetCommandBuffer(FPGA_MIXER)->HasEntries(); ++i)
            mFDSP.FlushCommandBuffers();
    }
    // The FX return coefficient writes since the last clear, as (source, mix) -> value.
    std::map<std::pair<int, int>, uint64_t> FXReturnWrites()
    {
        ToDevice();
        std::map<std::pair<int, int>, uint64_t> writes;
        const ULONG base = mFPGA.GetFXReturnCoefficientBase();
        for (const cRecordingUSBDevice::sFPGAWord& w : mRack.mDevice.FPGAWrites(kMixerBus))
        {
            if (w.mAddress >= kProgramStart)
                continue;
            const ULONG word = w.mAddress >> cFPGAMixer::LANE_SHIFT;
            const UBYTE lane = w.mAddress & 7;
            if (word < base || word >= base + 32UL * mFPGA.GetNumberOfRows())
                continue;
            const int source = static_cast<int>((word - base) % 32);
            const UBYTE row = static_cast<UBYTE>((word - base) / 32);
            for (UBYTE mix = 0; mix < mFPGA.GetNumberOfMixChannels(); ++mix)
            {
                UBYTE r = 0;
                UBYTE l = 0;
                if (mFPGA.GetMixPosition(mix, &r, &l) && r == row && l == lane)
                    writes[{source, mix}] = w.mWord;
            }
        }
        return writes;
    }
    static uint64_t CoefficientFor(GAIN gain)
    {
        return (static_cast<ULONG>(cCoeffLookup::GetCoeffQ27(gain, 0, 0)) >> 4) * 16;
    }
    void AttachMIDI()
    {
        mEngine = std::make_unique<cSilentMIDIEngine>(mConfiguration);
        mMIDI = std::make_unique<cStageBoxMIDIManager>(mEngine.get(), nullptr);
        mMIDIListener = std::make_unique<cRecordingObject>("MIDI out", 4);
        mMIDIListener->mEchoSets = false;
        SubscribeLocal(*mMIDI, *mMIDIListener, cMIDIManager::MIDI_BYTES_PARAMETER);
        Drain();
        Mixer().SetMIDIManager(mMIDI.get());
    }

    cLogCapture mLog;
    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    sRecordingRack mRack;
    cUSBDriverFDSP mFDSP{&mRack.mManager};
    cFPGAMixer mFPGA{&mFDSP};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cFXMixerDriver> mDriver;
    std::unique_ptr<cSilentMIDIEngine> mEngine;
    std::unique_ptr<cStageBoxMIDIManager> mMIDI;
    std::unique_ptr<cRecordingObject> mMIDIListener;
};
} // namespace

TEST_F(FXMixerTest, AFreshFileGivesLinkedReturnsWithFlatPanGainsAndEverythingOff)
{
    for (UBYTE s = 0; s < cFXMixer::SOURCES; ++s)
    {
        const cMixer::sInputAttributes& r = Mixer().GetRecord(s);
        EXPECT_EQ(1, r.mStereo) << int(s);
        EXPECT_EQ(s % 2 == 0 ? 1 : 0, r.mLeft) << int(s);
        EXPECT_EQ(0, r.mLCRMode);
        EXPECT_EQ(0, r.mMainLeftGain);
        EXPECT_EQ(0, r.mMainRightGain);
        EXPECT_EQ(0, r.mSendPanGainLeft[7]);
        EXPECT_EQ(0, r.mMatrixPanGainRight[40]);
        EXPECT_EQ(cMixer::OFF, r.mFader.mCurrent);
        EXPECT_EQ(cMixer::OFF, r.mSendLevel[3].mCurrent);
        for (UBYTE m = 0; m < cMixer::MIXES; ++m)
            ASSERT_EQ(cMixer::OFF, Mixer().GetCell(s, m));
    }
}

TEST_F(FXMixerTest, AFaderMovesBothSidesOfAReturnAndMIDIHearsTheReturn)
{
    AttachMIDI();
    cRecordingObject ui("UI", 2);
    SubscribeLocal(Mixer(), ui, cFXMixer::M_FADER + 4);
    SubscribeLocal(Mixer(), ui, cFXMixer::M_FADER + 5);
    // A send to aux 3 (mix 12) at 0 dB, so that the fader reaches the FPGA.
    Deliver(cFXMixer::M_SEND_LEVEL + 64 * 4 + 12, {0x80, 0x00});
    ClearDevice();
    mMIDIListener->Clear();

    Deliver(cFXMixer::M_FADER + 4, {0x80, 0x00});
    EXPECT_EQ(0, Mixer().GetRecord(4).mFader.mCurrent);
    EXPECT_EQ(0, Mixer().GetRecord(5).mFader.mCurrent);
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cFXMixer::M_FADER + 4).size());
    const std::vector<cJXNetMessage> midi = ReceivedWithMethod(*mMIDIListener, cMIDIManager::MIDI_BYTES_PARAMETER);
    ASSERT_EQ(1u, midi.size());
    ASSERT_EQ(7, midi[0].mLength);
    EXPECT_EQ(0x63, midi[0].GetUBYTE(1));
    EXPECT_EQ(32 + 2, midi[0].GetUBYTE(2)); // FX return 2
    auto writes = FXReturnWrites();
    ASSERT_EQ(1u, writes.count({4, 12}));
    EXPECT_EQ(CoefficientFor(Mixer().GetCell(4, 12)), (writes[{4, 12}]));
    EXPECT_NE(0u, (writes[{4, 12}]));

    // The right side alone moves only itself.
    Deliver(cFXMixer::M_FADER + 5, {0x70, 0x00});
    EXPECT_EQ(0, Mixer().GetRecord(4).mFader.mCurrent);
    EXPECT_EQ(UWORDToSWORD(0x7000), Mixer().GetRecord(5).mFader.mCurrent);

    // A level of three bytes is refused before anything is read.
    Deliver(cFXMixer::M_FADER + 4, {0x10, 0x00, 0x01});
    EXPECT_EQ(0, Mixer().GetRecord(4).mFader.mCurrent);
    EXPECT_TRUE(mLog.Contains("method 6148 refused, 3 bytes"));
}

TEST_F(FXMixerTest, AChangedMuteIsSentTwice)
{
    cRecordingObject ui("UI", 1);
    SubscribeLocal(Mixer(), ui, cFXMixer::M_MUTE + 3);
    Drain();
    Deliver(cFXMixer::M_MUTE + 3, {2});
    EXPECT_TRUE(Mixer().IsMuted(3));
    EXPECT_EQ(2u, ReceivedWithMethod(ui, cFXMixer::M_MUTE + 3).size());
    ui.Clear();
    Deliver(cFXMixer::M_MUTE + 3, {1});
    EXPECT_EQ(1u, ReceivedWithMethod(ui, cFXMixer::M_MUTE + 3).size());
}

TEST_F(FXMixerTest, AnFXUnitUsedAsAnInsertSilencesItsReturns)
{
    Deliver(cFXMixer::M_FADER + 8, {0x80, 0x00});
    for (int mix : {10, 12})
        Deliver(static_cast<UWORD>(cFXMixer::M_SEND_LEVEL + 64 * 8 + mix), {0x80, 0x00});
    Deliver(cFXMixer::M_FADER + 2, {0x80, 0x00});
    Deliver(cFXMixer::M_SEND_LEVEL + 64 * 2 + 13, {0x80, 0x00});
    const GAIN cell = Mixer().GetCell(8, 12);
    ASSERT_NE(cMixer::OFF, cell);
    ClearDevice();

    mDriver->SetReturnEnabled(4, false);
    auto writes = FXReturnWrites();
    // Both sources to every laid-out mix, all zero; nothing else.
    EXPECT_EQ(2u * mFPGA.GetNumberOfMixChannels(), writes.size());
    for (const auto& w : writes)
    {
        EXPECT_TRUE(w.first.first == 8 || w.first.first == 9);
        EXPECT_EQ(0u, w.second);
    }
    EXPECT_EQ(cell, Mixer().GetCell(8, 12));
    // Changes meanwhile reach the FPGA as zero.
    ClearDevice();
    Deliver(cFXMixer::M_SEND_LEVEL + 64 * 8 + 10, {0x70, 0x00});
    writes = FXReturnWrites();
    ASSERT_EQ(1u, writes.count({8, 10}));
    EXPECT_EQ(0u, (writes[{8, 10}]));

    ClearDevice();
    mDriver->SetReturnEnabled(4, false);
    EXPECT_TRUE(FXReturnWrites().empty());
    mDriver->SetReturnEnabled(4, true);
    writes = FXReturnWrites();
    EXPECT_EQ(CoefficientFor(cell), (writes[{8, 12}]));
    EXPECT_NE(0u, (writes[{8, 10}]));
    EXPECT_NE(0u, (writes[{2, 13}]));
    for (const auto& w : writes)
        EXPECT_NE(0u, w.second) << w.first.first << " " << w.first.second;
}

TEST_F(FXMixerTest, AMatrixLevelFadesBothSidesOfTheReturn)
{
    Deliver(static_cast<UWORD>(cFXMixer::M_MATRIX_LEVEL + 64 * 2 + 40), {0x80, 0x00, 0x00, 25});
    EXPECT_TRUE(Mixer().AreFadesActive());
    for (UBYTE s : {2, 3})
    {
        EXPECT_EQ(0, Mixer().GetRecord(s).mMatrixLevel[40].mTarget) << int(s);
        EXPECT_TRUE(Mixer().GetRecord(s).mMatrixLevel[40].IsFading()) << int(s);
    }
    EXPECT_EQ(cMixer::OFF, Mixer().GetRecord(4).mMatrixLevel[40].mTarget);
}

TEST_F(FXMixerTest, SendAllParametersSpeaksForTheLeftSourcesOnly)
{
    cRecordingObject ui("UI", cFXMixer::NUMBER_OF_PARAMETERS);
    ui.mEchoSets = false;
    for (UWORD s : {0, 1, 30, 31})
        for (UWORD method : {UWORD(cFXMixer::M_FADER + s), UWORD(cFXMixer::M_MUTE + s),
                             UWORD(cFXMixer::M_SEND_LEVEL + 64 * s + 5), UWORD(cFXMixer::M_DCA_ASSIGN + 32 * s + 7),
                             UWORD(cFXMixer::M_PAFL_SELECT + 10 * s)})
            SubscribeLocal(Mixer(), ui, method);
    Drain();
    Mixer().SendAllParameters();
    Drain();
    std::set<UWORD> heard;
    for (const cJXNetMessage& m : ui.Received())
        if (m.mMethod >= PARAMETER_BASE)
            heard.insert(m.mMethod);
    const std::set<UWORD> expected = {cFXMixer::M_FADER,          cFXMixer::M_FADER + 30,
                                      cFXMixer::M_MUTE,           cFXMixer::M_MUTE + 30,
                                      cFXMixer::M_SEND_LEVEL + 5, cFXMixer::M_SEND_LEVEL + 64 * 30 + 5,
                                      cFXMixer::M_DCA_ASSIGN + 7, cFXMixer::M_DCA_ASSIGN + 32 * 30 + 7,
                                      cFXMixer::M_PAFL_SELECT,    cFXMixer::M_PAFL_SELECT + 300};
    EXPECT_EQ(expected, heard);
}

TEST_F(FXMixerTest, StatusOfTheThirtyTwoReturnsAndSyncUp)
{
    cRecordingObject asker("Asker");
    cJXNetMessage request = MakeMessage(Mixer().GetHandle(), M_ALL_GET_CURRENT_STORE, 0, asker.GetHandle());
    Send(request);
    Drain();
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(3116, replies[0].mLength);

    // All sources to mix 2: only the sources that change get their own message.
    cRecordingObject ui("UI", 2);
    SubscribeLocal(Mixer(), ui, cFXMixer::M_SEND_ON + 64 * 6 + 2);
    SubscribeLocal(Mixer(), ui, cFXMixer::M_SEND_ON + 64 * 8 + 2);
    Deliver(cFXMixer::M_SEND_ON + 64 * 8 + 2, {0});
    ui.Clear();
    Deliver(cFXMixer::M_ALL_SEND_ON + 2, {0});
    EXPECT_EQ(1u, ReceivedWithMethod(ui, cFXMixer::M_SEND_ON + 64 * 6 + 2).size());
    EXPECT_TRUE(ReceivedWithMethod(ui, cFXMixer::M_SEND_ON + 64 * 8 + 2).empty());
    EXPECT_EQ(0, Mixer().GetRecord(31).mSendOn[2]);

    // A subscriber is answered with the current value in the table's form.
    Deliver(cFXMixer::M_MAIN_PAN + 6, {0, 10});
    cRecordingObject late("Late", 1);
    late.mEchoSets = false;
    SubscribeLocal(Mixer(), late, cFXMixer::M_MAIN_PAN + 6, true);
    Drain();
    const std::vector<cJXNetMessage> synced = ReceivedWithMethod(late, cFXMixer::M_MAIN_PAN + 6);
    ASSERT_EQ(1u, synced.size());
    ASSERT_EQ(2, synced[0].mLength);
    EXPECT_EQ(10, synced[0].GetUWORD(0));

    // The muted-by-DCA flag is read only.
    Deliver(cFXMixer::M_MUTED_BY_DCA + 1, {1});
    EXPECT_FALSE(Mixer().IsSourceMutedByDCA(1));
}
