#include "StageBox/Core/InputMixer.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/StageBoxMIDIEngineInterface.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include "RecordingRack.h"
#include "SilentMIDIEngine.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr UWORD kPeer = 999;
} // namespace

// A rack's input side: identification with the test configuration, the FPGA mixer on the
// recording device, ganging, follow pan, the input mixer driver and a MIDI manager.
class InputMixerTest : public cRegistryFixture
{
protected:
    // Mono groups 0-7, stereo groups 8-15, mono auxes 16-23, stereo auxes 24-31, mains 32/33,
    // listen bus 34/35, mono matrices 36-39, stereo matrices 40-43.
    static sMixerConfigurationSettings Configuration()
    {
        sMixerConfigurationSettings c;
        c.mMonoGroups = 8;
        c.mStereoGroups = 4;
        c.mMonoAuxes = 8;
        c.mStereoAuxes = 4;
        c.mMainMixMode = MAIN_MIX_MODE_LR;
        c.mMainLRStereo = 1;
        c.mPAFLs = 1;
        c.mMonoMatrices = 4;
        c.mStereoMatrices = 2;
        return c;
    }
    static constexpr UBYTE STEREO_AUX = 24;
    static constexpr UBYTE PAFL_LEFT = 34;
    static constexpr UBYTE STEREO_MATRIX = 40;

    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x200000, false, true);
        mIdentification = std::make_unique<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification.get();
        ASSERT_TRUE(mIdentification->SetMixerConfiguration(Configuration()));
        const sMixerConfigurationSettings& configuration = mIdentification->GetMixerConfiguration();
        mFDSP = std::make_unique<cUSBDriverFDSP>(&mRack.mManager);
        mFPGAMixer = std::make_unique<cFPGAMixer>(mFDSP.get());
        mGanging = std::make_unique<cChannelGangingMaster>(nullptr, mStorage.get(), configuration);
        mFollowPan = std::make_unique<cFollowPanSettings>(nullptr, configuration);
        mDriver = std::make_unique<cInputMixerDriver>(mStorage.get(), nullptr, mGanging.get(), &mSafes, &mFilter,
                                                      mFPGAMixer.get(), mFollowPan.get());
        mEngine = std::make_unique<cSilentMIDIEngine>(configuration);
        mMIDI = std::make_unique<cStageBoxMIDIManager>(mEngine.get(), nullptr);
        Mixer().SetMIDIManager(mMIDI.get());
        mListener = std::make_unique<cRecordingObject>("Listener", 1);
        SubscribeLocal(*mMIDI, *mListener, 4097);
        Drain();
        DrainFPGA();
        mRack.mDevice.Clear();
    }
    void TearDown() override
    {
        mListener.reset();
        mMIDI.reset();
        mDriver.reset();
        mFollowPan.reset();
        mGanging.reset();
        mFPGAMixer.reset();
        mFDSP.reset();
        gQuentaIdentification = nullptr;
        mIdentification.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }

    cInputMixer& Mixer() { return *mDriver->GetInputMixer(); }
    void DrainFPGA()
    {
        for (int i = 0; i < 100000 && mFDSP->GetCommandBuffer(FPGA_MIXER)->HasEntries(); ++i)
            mFDSP->FlushCommandBuffers();
    }
    void Listen(const cNetObject& object, UWORD method)
    {
        SubscribeLocal(object, *mListener, method);
        Drain();
    }
    // A parameter message from a peer, handled as the dispatch thread would.
    void Deliver(cNetObject& object, UWORD method, std::initializer_list<UWORD> words)
    {
        cJXNetMessage m = MakeMessage(object.GetHandle(), method, static_cast<UWORD>(2 * words.size()), kPeer);
        UWORD offset = 0;
        for (UWORD w : words)
        {
            m.SetUWORD(w, offset);
            offset = static_cast<UWORD>(offset + 2);
        }
        object.EntrypointMessage(m);
        Drain();
    }
    void DeliverByte(cNetObject& object, UWORD method, UBYTE value)
    {
        cJXNetMessage m = MakeMessage(object.GetHandle(), method, 1, kPeer);
        m.SetUBYTE(value, 0);
        object.EntrypointMessage(m);
        Drain();
    }
    std::vector<cJXNetMessage> Heard(UWORD method) { return ReceivedWithMethod(*mListener, method); }
    void Gang(std::initializer_list<UBYTE> inputs, bool pans = false)
    {
        sChannelGang gang;
        gang.mChannelStripType = CHANNEL_STRIP_INPUT;
        int i = 0;
        for (UBYTE input : inputs)
            gang.mMembers[i++] = input;
        gang.mPans = pans;
        mGanging->SetGang(0, gang);
    }
    void FollowStereoAux()
    {
        sFollowPanSetting setting;
        setting.mChannelStripType = CHANNEL_STRIP_STEREO_AUX;
        setting.mNumber = 0;
        setting.mFollow = true;
        cJXNetMessage m = MakeMessage(mFollowPan->GetHandle(), PARAMETER_BASE);
        cFollowPanSettingsBase::PackJXNetMessage(m, {setting});
        Send(m);
        Drain();
    }

    QTemporaryDir mFolder;
    sRecordingRack mRack;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAMixer> mFPGAMixer;
    std::unique_ptr<cChannelGangingMaster> mGanging;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cInputMixerDriver> mDriver;
    std::unique_ptr<cSilentMIDIEngine> mEngine;
    std::unique_ptr<cStageBoxMIDIManager> mMIDI;
    std::unique_ptr<cRecordingObject> mListener;
};

TEST_F(InputMixerTest, FaderSpreadsOverTheLevelGangAndOnlyTheOriginIsReported)
{
    Gang({3, 4, 9});
    for (UWORD input : {3, 4, 9, 5})
        Listen(Mixer(), static_cast<UWORD>(cInputMixer::M_FADER + input));
    Deliver(Mixer(), cInputMixer::M_FADER + 3, {0x8000, 50});

    for (UBYTE input : {3, 4, 9})
    {
        const sGainXFade& fader = Mixer().GetRecord(input).mFader;
        EXPECT_EQ(fader.mTarget, 0) << int(input);
        EXPECT_TRUE(fader.IsFading()) << int(input);
        const std::vector<cJXNetMessage> sent = Heard(static_cast<UWORD>(cInputMixer::M_FADER + input));
        ASSERT_EQ(sent.size(), 1u) << int(input);
        ASSERT_EQ(sent[0].mLength, 4);
        EXPECT_EQ(sent[0].GetUWORD(0), 0x8000);
        EXPECT_EQ(sent[0].GetUWORD(2), 50);
    }
    EXPECT_FALSE(Mixer().GetRecord(5).mFader.IsFading());
    EXPECT_TRUE(Heard(cInputMixer::M_FADER + 5).empty());
    // One NRPN level message, for input 3.
    const std::vector<cJXNetMessage> midi = Heard(4097);
    ASSERT_EQ(midi.size(), 1u);
    EXPECT_EQ(midi[0].GetUBYTE(2), 3);
}

TEST_F(InputMixerTest, SendPanOfAFollowingMixIsRefusedUnlessSuspended)
{
    FollowStereoAux();
    const UWORD method = static_cast<UWORD>(cInputMixer::M_SEND_PAN + 64 * 2 + STEREO_AUX);
    Listen(Mixer(), method);
    const UWORD before = Mixer().GetRecord(2).mSendPan[STEREO_AUX].mCurrent;
    Deliver(Mixer(), method, {10});
    EXPECT_EQ(Mixer().GetRecord(2).mSendPan[STEREO_AUX].mCurrent, before);
    std::vector<cJXNetMessage> sent = Heard(method);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mLength, 2);
    EXPECT_EQ(sent[0].GetUWORD(0), before >> 8);

    mListener->Clear();
    mFollowPan->SetSuspended(true);
    Deliver(Mixer(), method, {10});
    EXPECT_EQ(Mixer().GetRecord(2).mSendPan[STEREO_AUX].mCurrent, 10 << 8);
    sent = Heard(method);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetUWORD(0), 10);
}

TEST_F(InputMixerTest, SixBytePanFadesAndLeavesTheGangAlone)
{
    Gang({3, 4}, true);
    Listen(Mixer(), cInputMixer::M_MAIN_PAN + 3);
    Deliver(Mixer(), cInputMixer::M_MAIN_PAN + 3, {10, 20, 100});
    const sPanXFade& pan = Mixer().GetRecord(3).mMainPan;
    EXPECT_EQ(pan.mTarget, 20 << 8);
    EXPECT_TRUE(pan.IsFading());
    EXPECT_FALSE(Mixer().GetRecord(4).mMainPan.IsFading());
    EXPECT_EQ(Mixer().GetRecord(4).mMainPan.mCurrent, sPanXFade::CENTRE);
    ASSERT_EQ(Heard(cInputMixer::M_MAIN_PAN + 3).size(), 1u);

    // Without a fade the pan link carries it.
    Deliver(Mixer(), cInputMixer::M_MAIN_PAN + 3, {30});
    EXPECT_EQ(Mixer().GetRecord(4).mMainPan.mCurrent, 30 << 8);
}

TEST_F(InputMixerTest, SendOnOfAllInputsMessagesOnlyTheInputsThatChange)
{
    Mixer().SetAuxOn(2, 5, false);
    Mixer().SetAuxOn(7, 5, false);
    for (UWORD input = 0; input < 128; ++input)
        SubscribeLocal(Mixer(), *mListener, static_cast<UWORD>(cInputMixer::M_SEND_ON + 64 * input + 5));
    Listen(Mixer(), cInputMixer::M_ALL_SEND_ON + 5);
    DeliverByte(Mixer(), cInputMixer::M_ALL_SEND_ON + 5, 0);

    int messages = 0;
    for (UWORD input = 0; input < 128; ++input)
    {
        const std::vector<cJXNetMessage> sent = Heard(static_cast<UWORD>(cInputMixer::M_SEND_ON + 64 * input + 5));
        EXPECT_EQ(sent.size(), (input == 2 || input == 7) ? 0u : 1u) << input;
        messages += static_cast<int>(sent.size());
        EXPECT_EQ(Mixer().GetRecord(static_cast<UBYTE>(input)).mSendOn[5], 0);
    }
    EXPECT_EQ(messages, 126);
    EXPECT_EQ(Heard(cInputMixer::M_ALL_SEND_ON + 5).size(), 1u);
}

TEST_F(InputMixerTest, AutoMicFlagRehandsTheListenCellsWithTableB)
{
    mDriver->SetMixSendSourceAlternate(PAFL_LEFT, 5);
    mDriver->SetMixSendSourceAlternate(PAFL_LEFT + 1, 6);
    DrainFPGA();
    mRack.mDevice.Clear();
    Listen(Mixer(), cInputMixer::M_AUTO_MIC_MIXER_FLAG + 7);

    DeliverByte(Mixer(), cInputMixer::M_AUTO_MIC_MIXER_FLAG + 7, 1);
    DrainFPGA();
    EXPECT_TRUE(mDriver->GetAutoMicMixerFlag(7));
    const std::vector<cRecordingUSBDevice::sFPGAWord> writes = mRack.mDevice.FPGAWrites(0x15);
    ASSERT_EQ(writes.size(), 2u);
    UBYTE row = 0, lane = 0;
    ASSERT_TRUE(mFPGAMixer->GetMixPosition(PAFL_LEFT, &row, &lane));
    EXPECT_EQ(writes[0].mAddress, (row * 128 + 7) * 8 + lane);
    EXPECT_EQ(writes[0].mWord & 0xF, 5u);
    EXPECT_EQ(writes[1].mWord & 0xF, 6u);
    EXPECT_TRUE(Heard(cInputMixer::M_AUTO_MIC_MIXER_FLAG + 7).empty());

    // Other mixes keep table A, whatever the flag.
    mRack.mDevice.Clear();
    mDriver->SetSendGain(7, 0, 0, 0);
    DrainFPGA();
    ASSERT_EQ(mRack.mDevice.FPGAWrites(0x15).size(), 1u);
    EXPECT_EQ(mRack.mDevice.FPGAWrites(0x15)[0].mWord, cInputMixerDriver::GainToCoefficient(0, 0) * 16 + 3);
}

TEST_F(InputMixerTest, ShortOrMisSizedMessagesAreRefused)
{
    cLogCapture log;
    const GAIN fader = Mixer().GetRecord(1).mFader.mTarget;
    const UWORD pan = Mixer().GetRecord(1).mMainPan.mCurrent;
    struct sCase
    {
        UWORD mMethod;
        UWORD mLength;
    };
    for (const sCase& c : {sCase{cInputMixer::M_FADER + 1, 3}, sCase{cInputMixer::M_FADER + 1, 1},
                           sCase{cInputMixer::M_MAIN_PAN + 1, 4}, sCase{cInputMixer::M_MUTE + 1, 0},
                           sCase{cInputMixer::M_SEND_LEVEL + 64 + 3, 5}, sCase{cInputMixer::M_CELL + 64, 1}})
    {
        cJXNetMessage m = MakeMessage(Mixer().GetHandle(), c.mMethod, c.mLength, kPeer);
        for (UWORD i = 0; i < c.mLength; ++i)
            m.SetUBYTE(0x40, i);
        Mixer().EntrypointMessage(m);
    }
    EXPECT_EQ(log.Count("Input Mixer: "), 6);
    EXPECT_EQ(Mixer().GetRecord(1).mFader.mTarget, fader);
    EXPECT_EQ(Mixer().GetRecord(1).mMainPan.mCurrent, pan);
    EXPECT_EQ(Mixer().GetRecord(1).mMute, 0);

    cJXNetMessage m = MakeMessage(mDriver->GetInputMixer()->GetProxy()->GetHandle(),
                                  cInputToMatrixProxy::M_MATRIX_PAN + 64 + 40, 3, kPeer);
    Mixer().GetProxy()->EntrypointMessage(m);
    EXPECT_EQ(log.Count("Input to Matrix Proxy: a pan on method"), 1);
}

TEST_F(InputMixerTest, SyncUpAnswersInTheTablesFormat)
{
    Mixer().SetLCRMode(Mixer().GetRecords(), 6, cMixer::LCR_DIVERGENCE);
    Mixer().SetMatrixPan(Mixer().GetRecords(), 3, STEREO_MATRIX, 12 << 8, 0, false);
    SubscribeLocal(Mixer(), *mListener, cInputMixer::M_LCR_MODE + 6, true);
    SubscribeLocal(*Mixer().GetProxy(), *mListener, cInputToMatrixProxy::M_MATRIX_PAN + 64 * 3 + STEREO_MATRIX, true);
    Drain();
    const std::vector<cJXNetMessage> lcr = Heard(cInputMixer::M_LCR_MODE + 6);
    ASSERT_EQ(lcr.size(), 1u);
    ASSERT_EQ(lcr[0].mLength, 1);
    EXPECT_EQ(lcr[0].GetUBYTE(0), cMixer::LCR_DIVERGENCE);
    const std::vector<cJXNetMessage> pan = Heard(cInputToMatrixProxy::M_MATRIX_PAN + 64 * 3 + STEREO_MATRIX);
    ASSERT_EQ(pan.size(), 1u);
    ASSERT_EQ(pan[0].mLength, 2);
    EXPECT_EQ(pan[0].GetUWORD(0), 12);
}

TEST_F(InputMixerTest, SyncUpOfASourceLevelAnswersThatInputsLevel)
{
    // The source levels' range starts half-way through a block of 128 methods.
    for (UBYTE s : {UBYTE(0), UBYTE(5), UBYTE(64), UBYTE(69), UBYTE(127)})
        Mixer().GetRecords()[s].mSourceLevel = static_cast<GAIN>(-100 * (s + 1));
    for (UBYTE s : {UBYTE(0), UBYTE(5), UBYTE(64), UBYTE(69), UBYTE(127)})
    {
        SubscribeLocal(Mixer(), *mListener, static_cast<UWORD>(cInputMixer::M_SOURCE_LEVEL + s), true);
        Drain();
        const std::vector<cJXNetMessage> heard = Heard(static_cast<UWORD>(cInputMixer::M_SOURCE_LEVEL + s));
        ASSERT_EQ(heard.size(), 1u) << int(s);
        ASSERT_EQ(heard[0].mLength, 2);
        EXPECT_EQ(heard[0].GetUWORD(0), SWORDToUWORD(static_cast<GAIN>(-100 * (s + 1)))) << int(s);
    }
}

TEST_F(InputMixerTest, ProxyLevelReachesBothSidesOfAStereoMatrixAndPanFollowsThePanRules)
{
    cInputToMatrixProxy& proxy = *Mixer().GetProxy();
    const UWORD level = static_cast<UWORD>(cInputToMatrixProxy::M_MATRIX_LEVEL + 64 * 10 + STEREO_MATRIX);
    Listen(proxy, level);
    Deliver(proxy, level, {0x8000, 25});
    for (UBYTE mix : {STEREO_MATRIX, static_cast<UBYTE>(STEREO_MATRIX + 1)})
    {
        EXPECT_EQ(Mixer().GetRecord(10).mMatrixLevel[mix].mTarget, 0) << int(mix);
        EXPECT_TRUE(Mixer().GetRecord(10).mMatrixLevel[mix].IsFading()) << int(mix);
    }
    const std::vector<cJXNetMessage> echo = Heard(level);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0].GetUWORD(2), 25);
    EXPECT_EQ(Heard(4097).size(), 1u); // the send level reported for input 10

    sFollowPanSetting setting;
    setting.mChannelStripType = CHANNEL_STRIP_STEREO_MATRIX;
    setting.mNumber = 0;
    setting.mFollow = true;
    cJXNetMessage settings = MakeMessage(mFollowPan->GetHandle(), PARAMETER_BASE);
    cFollowPanSettingsBase::PackJXNetMessage(settings, {setting});
    Send(settings);
    Drain();
    const UWORD pan = static_cast<UWORD>(cInputToMatrixProxy::M_MATRIX_PAN + 64 * 10 + STEREO_MATRIX);
    Listen(proxy, pan);
    const UWORD before = Mixer().GetRecord(10).mMatrixPan[STEREO_MATRIX].mCurrent;
    Deliver(proxy, pan, {60});
    EXPECT_EQ(Mixer().GetRecord(10).mMatrixPan[STEREO_MATRIX].mCurrent, before);
    const std::vector<cJXNetMessage> answer = Heard(pan);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].mLength, 2);
    EXPECT_EQ(answer[0].GetUWORD(0), before >> 8);
}

TEST_F(InputMixerTest, ExternalSettersApplyToThePairAndReportNothing)
{
    const UBYTE links[64] = {0, 0, 1}; // inputs 4 and 5 linked
    Mixer().InputConfigurationChanged(links);
    ASSERT_TRUE(Mixer().GetRecord(4).IsPairLeft());
    Listen(Mixer(), cInputMixer::M_FADER + 4);
    Listen(Mixer(), cInputMixer::M_MUTE + 4);
    mListener->Clear();

    Mixer().ExternalSetFader(5, 0x8000);
    Mixer().ExternalSetMute(5, true);
    Drain();
    EXPECT_EQ(Mixer().GetRecord(4).mFader.mCurrent, 0);
    EXPECT_EQ(Mixer().GetRecord(5).mFader.mCurrent, 0);
    EXPECT_EQ(Mixer().GetRecord(5).mMute, 1);
    EXPECT_EQ(Heard(cInputMixer::M_FADER + 4).size(), 1u);
    EXPECT_EQ(Heard(cInputMixer::M_MUTE + 4).size(), 1u);
    EXPECT_TRUE(Heard(4097).empty());
}

TEST_F(InputMixerTest, CopiesForTheGangingMasterSetAndSendTheTargetsValues)
{
    cInputMixer& mixer = Mixer();
    mixer.SetFader(1, -512, 0);
    mixer.SetMainAssign(1, false);
    mixer.SetGroupAssign(1, 3, true);
    mixer.SetAuxLevel(1, 17, -1024, 0);
    mixer.SetDCAAssign(6, 1, true);
    mixer.SetMatrixLevel(1, 37, -256, 0);
    mixer.SetAuxPan(mixer.GetRecords(), 1, STEREO_AUX, 30 << 8, 0, false);
    for (UWORD method : {UWORD(cInputMixer::M_FADER + 9), UWORD(cInputMixer::M_MAIN_ROUTING + 9),
                         UWORD(cInputMixer::M_GROUP_ROUTING + 64 * 9 + 3), UWORD(cInputMixer::M_SEND_LEVEL + 64 * 9 + 17),
                         UWORD(cInputMixer::M_DCA_ASSIGN + 32 * 9 + 6), UWORD(cInputMixer::M_SEND_PAN + 64 * 9 + STEREO_AUX)})
        Listen(mixer, method);
    Listen(*mixer.GetProxy(), cInputToMatrixProxy::M_MATRIX_LEVEL + 64 * 9 + 37);

    mixer.CopyFader(1, 9);
    mixer.CopyRouting(1, 9);
    mixer.CopySendPans(1, 9);
    Drain();
    const cMixer::sInputAttributes& to = mixer.GetRecord(9);
    EXPECT_EQ(to.mFader.mCurrent, -512);
    EXPECT_EQ(to.mMainOn, 0);
    EXPECT_EQ(to.mGroupOn[3], 1);
    EXPECT_EQ(to.mSendLevel[17].mCurrent, -1024);
    EXPECT_EQ(to.mDCAAssign[6], 1);
    EXPECT_EQ(to.mMatrixLevel[37].mCurrent, -256);
    EXPECT_EQ(to.mSendPan[STEREO_AUX].mCurrent, 30 << 8);
    EXPECT_EQ(Heard(cInputMixer::M_FADER + 9).size(), 1u);
    EXPECT_EQ(Heard(cInputMixer::M_MAIN_ROUTING + 9).size(), 1u);
    EXPECT_EQ(Heard(cInputMixer::M_GROUP_ROUTING + 64 * 9 + 3).size(), 1u);
    ASSERT_EQ(Heard(cInputMixer::M_SEND_LEVEL + 64 * 9 + 17).size(), 1u);
    EXPECT_EQ(Heard(cInputMixer::M_SEND_LEVEL + 64 * 9 + 17)[0].GetUWORD(0), SWORDToUWORD(-1024));
    EXPECT_EQ(Heard(cInputMixer::M_DCA_ASSIGN + 32 * 9 + 6).size(), 1u);
    ASSERT_EQ(Heard(cInputMixer::M_SEND_PAN + 64 * 9 + STEREO_AUX).size(), 1u);
    EXPECT_EQ(Heard(cInputMixer::M_SEND_PAN + 64 * 9 + STEREO_AUX)[0].GetUWORD(0), 30);
    EXPECT_EQ(Heard(cInputToMatrixProxy::M_MATRIX_LEVEL + 64 * 9 + 37).size(), 1u);
    // Copies are not reported to the MIDI map.
    EXPECT_TRUE(Heard(4097).empty());
}
