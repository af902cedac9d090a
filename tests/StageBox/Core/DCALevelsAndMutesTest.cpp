#include "StageBox/Core/DCALevelsAndMutes.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "Processing/ProcessingFixture.h"

#include "SilentMIDIEngine.h"

namespace
{
using cDCA = cDCALevelsAndMutes;
constexpr GAIN OFF = -32767;

class DCALevelsAndMutesTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mConfiguration.mPAFLs = 2;
    }
    cDCA* MakeDCA() { return Make<cDCA>(mStorage.get(), &mSafes, &mFilter, mConfiguration); }
    std::vector<cJXNetMessage> Got(cRecordingObject& ui, UWORD method) { return ReceivedWithMethod(ui, method); }
    static cPayload Status(GAIN level, UBYTE mute = 0)
    {
        cPayload p;
        p.Byte(1);
        for (int n = 0; n < 32; ++n)
            p.Byte(mute).Byte(n > 24 ? 1 : 0).Word(static_cast<UWORD>(level));
        return p;
    }

    sMixerConfigurationSettings mConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
};
} // namespace

TEST_F(DCALevelsAndMutesTest, AFreshFileHoldsTheDefaultsAndAStoredFadeResumes)
{
    cDCA* dca = MakeDCA();
    for (UBYTE n = 0; n < 32; ++n)
    {
        EXPECT_EQ(0, dca->GetRecord(n).mLevel.mCurrent) << int(n);
        EXPECT_EQ(0, dca->GetRecord(n).mMute) << int(n);
        EXPECT_EQ(n >= 25 ? 1 : 0, dca->GetRecord(n).mFaderToZero) << int(n);
    }
    for (UBYTE p = 0; p < 10; ++p)
    {
        EXPECT_TRUE(dca->GetOutputAFL(p));
        EXPECT_FALSE(dca->GetInputAFL(p));
        EXPECT_FALSE(dca->GetAdditive(p));
    }
    const auto trace = mStorage->GetAllocationTrace();
    ASSERT_EQ(3u, trace.size());
    EXPECT_EQ(606u, trace[1].mSize);

    // Left mid-fade: after a restart the fade carries on instead of sticking.
    Deliver(*dca, cDCA::M_LEVEL + 2, cPayload().Word(0x8000 - 2560).Word(40));
    dca->ActionTick();
    dca->ActionTick();
    dca->ActionTick();
    dca->ActionTick();
    Destroy(dca);
    OpenStorage();
    mStorage->SetAllocationPosition(0);
    dca = MakeDCA();
    const GAIN stuck = dca->GetRecord(2).mLevel.mCurrent;
    ASSERT_NE(stuck, dca->GetRecord(2).mLevel.mTarget);
    EXPECT_TRUE(dca->AreFadesActive());
    for (int t = 0; t < 4; ++t)
        dca->ActionTick();
    EXPECT_LT(dca->GetRecord(2).mLevel.mCurrent, stuck);
}

TEST_F(DCALevelsAndMutesTest, FaderToZeroBouncesTheFaderBack)
{
    cDCA* dca = MakeDCA();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*dca, ui, cDCA::M_LEVEL + 25, false);
    Drain();
    ui.Clear();

    Deliver(*dca, cDCA::M_LEVEL + 25, cPayload().Word(0x4000));
    ASSERT_EQ(1u, Got(ui, cDCA::M_LEVEL + 25).size());
    EXPECT_EQ(0x8000, Got(ui, cDCA::M_LEVEL + 25)[0].GetUWORD(0));
    EXPECT_EQ(0, dca->GetRecord(25).mLevel.mCurrent);
    ui.Clear();
    Deliver(*dca, cDCA::M_LEVEL + 25, cPayload().Word(0x8000));
    EXPECT_TRUE(Got(ui, cDCA::M_LEVEL + 25).empty());

    // Switching the flag on pulls a lowered DCA back to 0 dB.
    SubscribeLocal(*dca, ui, cDCA::M_LEVEL + 4, false);
    Drain();
    Deliver(*dca, cDCA::M_LEVEL + 4, cPayload().Word(0x8000 - 1280));
    ui.Clear();
    Deliver(*dca, cDCA::M_FADER_TO_ZERO + 4, cPayload().Byte(1));
    EXPECT_EQ(0, dca->GetRecord(4).mLevel.mCurrent);
    ASSERT_EQ(1u, Got(ui, cDCA::M_LEVEL + 4).size());
    EXPECT_EQ(0x8000, Got(ui, cDCA::M_LEVEL + 4)[0].GetUWORD(0));
}

TEST_F(DCALevelsAndMutesTest, AFadeFromOffStartsAtMinus72AndStepsEveryFourthTick)
{
    cDCA* dca = MakeDCA();
    Deliver(*dca, cDCA::M_LEVEL + 1, cPayload().Word(0));
    ASSERT_EQ(OFF, dca->GetRecord(1).mLevel.mCurrent);
    Deliver(*dca, cDCA::M_LEVEL + 1, cPayload().Word(0x8000).Word(10));
    EXPECT_EQ(-18432, dca->GetRecord(1).mLevel.mCurrent);

    // The status reports where the fade is, not where it goes.
    cRecordingObject asker("Asker");
    Deliver(*dca, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    ASSERT_EQ(1u, Got(asker, M_REPLY_OK).size());
    EXPECT_EQ(129, Got(asker, M_REPLY_OK)[0].mLength);
    EXPECT_EQ(-18432, static_cast<GAIN>(Got(asker, M_REPLY_OK)[0].GetUWORD(3 + 4)));

    std::vector<GAIN> seen;
    for (int t = 0; t < 60 && dca->AreFadesActive(); ++t)
    {
        dca->ActionTick();
        seen.push_back(dca->GetRecord(1).mLevel.mCurrent);
    }
    EXPECT_EQ(0, dca->GetRecord(1).mLevel.mCurrent);
    EXPECT_FALSE(dca->AreFadesActive());
    // Only every fourth tick moves the level.
    for (size_t i = 0; i + 1 < seen.size(); ++i)
    {
        if (seen[i] != seen[i + 1])
        {
            EXPECT_EQ(3u, (i + 1) % 4) << i;
        }
    }
    EXPECT_GE(seen.size(), 8u);
    EXPECT_LE(seen.size(), 16u);

    // Linked to a unit, the fades stand still.
    Deliver(*dca, cDCA::M_LEVEL + 1, cPayload().Word(0x8000 - 2560).Word(10));
    dca->SetLinkedToConnectedUnit(true);
    for (int t = 0; t < 8; ++t)
        dca->ActionTick();
    EXPECT_EQ(0, dca->GetRecord(1).mLevel.mCurrent);
}

TEST_F(DCALevelsAndMutesTest, AListenWithoutAdditiveModeClearsTheOthersOnTheBus)
{
    cDCA* dca = MakeDCA();
    cRecordingObject ui("UI", 1);
    for (UWORD m : {cDCA::M_LISTEN + 0, cDCA::M_LISTEN + 30, cDCA::M_LISTEN + 31, cDCA::M_LISTEN + 50,
                    cDCA::M_PAFL_ACTIVE + 0, cDCA::M_ADDITIVE + 1})
        SubscribeLocal(*dca, ui, m, false);
    Drain();
    ui.Clear();

    Deliver(*dca, cDCA::M_LISTEN + 0, cPayload().Byte(1));  // DCA 0, bus 0
    Deliver(*dca, cDCA::M_LISTEN + 31, cPayload().Byte(1)); // DCA 3, bus 1
    Deliver(*dca, cDCA::M_LISTEN + 30, cPayload().Byte(1)); // DCA 3, bus 0
    EXPECT_EQ(0, dca->GetRecord(0).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[1]);
    const auto cleared = Got(ui, cDCA::M_LISTEN + 0);
    ASSERT_EQ(2u, cleared.size());
    EXPECT_EQ(0, cleared[1].GetUBYTE(0));

    // Additive: listens add up.
    Deliver(*dca, cDCA::M_ADDITIVE + 0, cPayload().Byte(1));
    Deliver(*dca, cDCA::M_LISTEN + 0, cPayload().Byte(1));
    EXPECT_EQ(1, dca->GetRecord(0).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[0]);

    // A bus beyond the configured count changes nothing but is still passed on.
    Deliver(*dca, cDCA::M_LISTEN + 50 + 2, cPayload().Byte(1));
    EXPECT_EQ(0, dca->GetRecord(5).mListen[2]);

    // The clear command empties the bus; each cleared select is announced.
    ui.Clear();
    Deliver(*dca, cDCA::M_PAFL_CLEAR + 0);
    EXPECT_EQ(0, dca->GetRecord(0).mListen[0]);
    EXPECT_EQ(0, dca->GetRecord(3).mListen[0]);
    EXPECT_EQ(1, dca->GetRecord(3).mListen[1]);
    ASSERT_EQ(1u, Got(ui, cDCA::M_LISTEN + 30).size());
    ASSERT_FALSE(Got(ui, cDCA::M_PAFL_ACTIVE + 0).empty());

    // A reset after a resume clears everything and says so, additive modes included.
    Deliver(*dca, cDCA::M_ADDITIVE + 1, cPayload().Byte(1));
    ui.Clear();
    dca->ResetPAFL(true);
    dca->ResetPAFL(false);
    Drain();
    EXPECT_TRUE(Got(ui, cDCA::M_LISTEN + 31).empty());
    Deliver(*dca, cDCA::M_LISTEN + 31, cPayload().Byte(0));
    Deliver(*dca, cDCA::M_LISTEN + 31, cPayload().Byte(1));
    ui.Clear();
    dca->ResetPAFL(false);
    Drain();
    EXPECT_EQ(0, dca->GetRecord(3).mListen[1]);
    EXPECT_FALSE(dca->GetAdditive(1));
    ASSERT_EQ(1u, Got(ui, cDCA::M_ADDITIVE + 1).size());
    EXPECT_EQ(0, Got(ui, cDCA::M_ADDITIVE + 1)[0].GetUBYTE(0));
    EXPECT_EQ(1u, Got(ui, cDCA::M_LISTEN + 50).size());
}

TEST_F(DCALevelsAndMutesTest, RelativeUpdatesAddTheLiveChangeWithinTheLimits)
{
    struct sCase
    {
        GAIN reference, stored, live, expected;
    };
    const sCase cases[] = {
        {-2560, 0, -1024, 1536},   // -10 dB, 0 dB, live -4 dB: +6 dB
        {0, 1280, 2560, 2560},     // limited to +10 dB
        {0, 0, OFF, -25344},       // off counts as -99 dB
        {0, -1024, OFF, OFF},      // below -100 dB is off
    };
    cDCA* dca = MakeDCA();
    // Tracking on: the level flags come from the object's own changes.
    Deliver(*dca, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    cRecordingObject asker("Asker");
    Deliver(*dca, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, cPayload(), asker.GetHandle());
    EXPECT_EQ(1u, Got(asker, M_REPLY_FAIL).size());
    for (const sCase& c : cases)
    {
        Deliver(*dca, cDCA::M_LEVEL + 7, cPayload().Word(SWORDToUWORD(c.live)));
        cPayload both = Status(c.reference);
        const cPayload second = Status(c.stored);
        for (UBYTE b : second.Bytes())
            both.Byte(b);
        asker.Clear();
        Deliver(*dca, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, both, asker.GetHandle());
        const auto replies = Got(asker, M_REPLY_OK);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(c.expected, static_cast<GAIN>(replies[0].GetUWORD(3 + 4 * 7))) << c.live;
        // An untracked DCA keeps the stored value.
        EXPECT_EQ(c.stored, static_cast<GAIN>(replies[0].GetUWORD(3 + 4 * 6)));
        EXPECT_EQ(c.live, dca->GetRecord(7).mLevel.mCurrent);
    }
}

TEST_F(DCALevelsAndMutesTest, StatusRecallAndRefusals)
{
    cDCA* dca = MakeDCA();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*dca, ui, cDCA::M_LEVEL + 0, false);
    SubscribeLocal(*dca, ui, cDCA::M_MUTE + 0, false);
    Drain();
    ui.Clear();
    cSceneManager::mCrossfadeTicks = 0;
    Deliver(*dca, M_ALL_SET_CURRENT_STORE, Status(-1280, 1));
    EXPECT_EQ(-1280, dca->GetRecord(0).mLevel.mCurrent);
    EXPECT_EQ(1, dca->GetRecord(0).mMute);
    ASSERT_EQ(1u, Got(ui, cDCA::M_LEVEL + 0).size());
    EXPECT_EQ(4, Got(ui, cDCA::M_LEVEL + 0)[0].mLength);
    EXPECT_EQ(1u, Got(ui, cDCA::M_MUTE + 0).size());

    // A wrong version, a short status and short parameters change nothing.
    cPayload v2;
    v2.Byte(2);
    Deliver(*dca, M_ALL_SET_CURRENT_STORE, v2);
    EXPECT_TRUE(mLog.Contains("Version number mismatch, Version  = 2"));
    Deliver(*dca, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(0));
    Deliver(*dca, cDCA::M_LEVEL + 0, cPayload().Byte(1));
    Deliver(*dca, cDCA::M_MUTE + 0, cPayload());
    EXPECT_EQ(-1280, dca->GetRecord(0).mLevel.mCurrent);
    EXPECT_EQ(1, dca->GetRecord(0).mMute);
    EXPECT_TRUE(mLog.Contains("method 4096 too short"));
}

// What the rack MIDI manager is told, as bytes on its output: the level message's own value
// (the target, also during a fade), each mute, and 0 dB when fader-to-zero pulls a DCA back.
// The MIDI paths themselves, the bounce of a held fader, listens and fade steps send nothing.
TEST_F(DCALevelsAndMutesTest, TheMIDIManagerHearsLevelsAndMutesButNotItsOwnChangesOrListens)
{
    typedef std::vector<UBYTE> tBytes;
    cDCA* dca = MakeDCA();
    // Made before the manager, so deleted after it.
    cSilentMIDIEngine* engine = Make<cSilentMIDIEngine>(mConfiguration);
    cStageBoxMIDIManager* midi = Make<cStageBoxMIDIManager>(engine, nullptr);
    cRecordingObject out("MIDI Out", 1);
    SubscribeLocal(*midi, out, 4097);
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*dca, ui, cDCA::M_LEVEL + 5);
    SubscribeLocal(*dca, ui, cDCA::M_MUTE + 6);
    Drain();
    dca->SetMIDIManager(midi);
    // The DCAs and mute groups are on the base channel + 4, note 54 + n.
    const UBYTE channel = static_cast<UBYTE>(midi->GetMIDIChannel() + 4);
    const UBYTE cc = static_cast<UBYTE>(0xB0 | channel);
    const UBYTE on = static_cast<UBYTE>(0x90 | channel);
    auto sent = [&] {
        Drain();
        tBytes bytes;
        for (const cJXNetMessage& m : ReceivedWithMethod(out, 4097))
            bytes.insert(bytes.end(), m.mData, m.mData + m.mLength);
        out.Clear();
        return bytes;
    };
    auto level = [](UWORD position) { return cStageBoxMIDIManager::FaderPositionToMIDIValue(position); };
    sent();

    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        cPayload mValue;
        tBytes mExpected;
    };
    const sCase cases[] = {
        {"level", cDCA::M_LEVEL + 2, cPayload().Word(0x8000 - 1280),
         {cc, 0x63, 56, 0x62, 0x17, 0x06, level(0x8000 - 1280)}},
        {"level with a fade: the target", cDCA::M_LEVEL + 2, cPayload().Word(0x6000).Word(20),
         {cc, 0x63, 56, 0x62, 0x17, 0x06, level(0x6000)}},
        {"off", cDCA::M_LEVEL + 0, cPayload().Word(0), {cc, 0x63, 54, 0x62, 0x17, 0x06, 0}},
        {"mute", cDCA::M_MUTE + 3, cPayload().Byte(1), {on, 57, 127, 57, 0x00}},
        {"unmute, also when unchanged", cDCA::M_MUTE + 4, cPayload().Byte(0), {on, 58, 63, 58, 0x00}},
        {"mute group 5", cDCA::M_MUTE + 29, cPayload().Byte(1), {on, 83, 127, 83, 0x00}},
        {"held fader bounced", cDCA::M_LEVEL + 26, cPayload().Word(0x4000), {}},
        {"listen", cDCA::M_LISTEN + 10 * 3 + 1, cPayload().Byte(1), {}},
        {"listen cleared", cDCA::M_PAFL_CLEAR + 1, cPayload(), {}},
        {"fader to zero on a lowered DCA", cDCA::M_FADER_TO_ZERO + 2, cPayload().Byte(1),
         {cc, 0x63, 56, 0x62, 0x17, 0x06, level(0x8000)}},
        {"fader to zero again", cDCA::M_FADER_TO_ZERO + 2, cPayload().Byte(1), {}},
    };
    for (const sCase& c : cases)
    {
        Deliver(*dca, c.mMethod, c.mValue);
        EXPECT_EQ(c.mExpected, sent()) << c.mWhat;
    }

    // A fade in progress steps the mixers only.
    Deliver(*dca, cDCA::M_LEVEL + 7, cPayload().Word(0x8000 - 2560).Word(8));
    sent();
    for (int t = 0; t < 40; ++t)
        dca->ActionTick();
    EXPECT_EQ(-2560, dca->GetRecord(7).mLevel.mCurrent);
    EXPECT_TRUE(sent().empty());

    // What came from MIDI is not sent back, but screens are told.
    ui.Clear();
    dca->SetLevelFromMIDI(5, 0x7000);
    dca->SetMuteFromMIDI(6, true);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(SWORDToUWORD(dca->GetRecord(5).mLevel.mCurrent), 0x7000);
    EXPECT_EQ(1, dca->GetRecord(6).mMute);
    ASSERT_EQ(1u, Got(ui, cDCA::M_LEVEL + 5).size());
    EXPECT_EQ(0x7000, Got(ui, cDCA::M_LEVEL + 5)[0].GetUWORD(0));
    ASSERT_EQ(1u, Got(ui, cDCA::M_MUTE + 6).size());
    EXPECT_EQ(1, Got(ui, cDCA::M_MUTE + 6)[0].GetUBYTE(0));
    // A held fader and a DCA beyond the last are left alone.
    dca->SetLevelFromMIDI(27, 0x4000);
    dca->SetLevelFromMIDI(32, 0x4000);
    dca->SetMuteFromMIDI(32, true);
    EXPECT_EQ(0, dca->GetRecord(27).mLevel.mCurrent);
    dca->SetMIDIManager(nullptr);
}

// A DCA fade as the hardware sees it: the FX send mixer's level words on its FX DSP and the mix
// mixer's output coefficient move together, on every fourth tick only, each step carrying the
// DCA's level of that moment.
TEST_F(DCALevelsAndMutesTest, AFadeMovesTheMixersWordsOnEveryFourthTick)
{
    // Four mono groups, the mains and one listen bus; FX send 3 lives on FX DSP 1.
    mConfiguration.mMonoGroups = 4;
    mConfiguration.mMainMixMode = MAIN_MIX_MODE_LR;
    mConfiguration.mPAFLs = 1;
    constexpr UBYTE kFirstFxBus = 0x62;
    constexpr UBYTE kMixProcBus = 0x95;
    // Made before the mixers, so deleted after them.
    cFPGAMixer* fpgaMixer = Make<cFPGAMixer>(&mFDSP);
    fpgaMixer->BuildFPGAMixConfig(mConfiguration);
    cFPGAMixProc* mixProc = Make<cFPGAMixProc>(&mFDSP);
    cDSPManager* dsps = Make<cDSPManager>(&mRack.mManager);
    cDCA* dca = MakeDCA();
    cFXSendMixerDriver* fxDriver = Make<cFXSendMixerDriver>(mStorage.get(), dca, &mSafes, &mFilter, dsps);
    cMixMixerDriver* mixDriver = Make<cMixMixerDriver>(nullptr, dca, nullptr, &mSafes, &mFilter, fpgaMixer, mixProc,
                                                       nullptr, mConfiguration);
    dca->PushStateToMixers();
    Deliver(*fxDriver->GetFXSendMixer(), cFXSendMixer::M_LEVEL + 3, cPayload().Word(0x8000));
    Deliver(*fxDriver->GetFXSendMixer(), cFXSendMixer::M_DCA + 16 * 2 + 3, cPayload().Byte(1));
    Deliver(*mixDriver->GetMixMixer(), cMixMixer::M_FADER + 0, cPayload().Word(0x8000));
    Deliver(*mixDriver->GetMixMixer(), cMixMixer::M_DCA_ASSIGN + 2 * 64 + 0, cPayload().Byte(1));

    auto toDevice = [&] {
        for (int i = 0; i < 100000 && (mFDSP.GetCommandBuffer(FPGA_MIXER)->HasEntries()
                                       || mFDSP.GetCommandBuffer(FPGA_MIX_PROCESSOR)->HasEntries());
             ++i)
            mFDSP.FlushCommandBuffers();
        mRack.mManager.ServiceDrivers();
    };
    // The last value of FX send 3's level pair since the device was cleared, or -1.
    auto sendWord = [&] {
        toDevice();
        int64_t first = -1;
        int64_t second = -1;
        for (const cRecordingUSBDevice::sDSPCommand& c : mRack.mDevice.DSPCommands(kFirstFxBus))
            if (c.mRing == 1 && c.mCommand == (0x100000u | 1538))
                first = c.mValue;
            else if (c.mRing == 1 && c.mCommand == (0x100000u | 1539))
                second = c.mValue;
        EXPECT_EQ(first, second);
        return first;
    };
    auto outputWord = [&] {
        toDevice();
        uint64_t word = 0;
        return mRack.mDevice.FindFPGAWord(kMixProcBus, 0 * 256 + 201, &word) ? static_cast<int64_t>(word) : -1;
    };
    auto expectedSend = [](GAIN dcaLevel) {
        return static_cast<int64_t>(cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(dcaLevel - 9246), 0, 0) & 0xFFFFFFFF);
    };
    auto expectedOutput = [](GAIN gain) {
        return static_cast<int64_t>((static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(gain, 0, 0)) >> 2) & ~0xFu);
    };
    EXPECT_EQ(expectedSend(0), sendWord());
    EXPECT_EQ(expectedOutput(0), outputWord());
    ClearDevice();

    // From 0 dB to -10 dB over 40 ticks: the mixers keep the old level until the first step.
    Deliver(*dca, cDCA::M_LEVEL + 2, cPayload().Word(0x8000 - 2560).Word(40));
    EXPECT_EQ(expectedSend(0), sendWord());
    ClearDevice();
    GAIN previous = 0;
    int steps = 0;
    for (int tick = 1; tick <= 200 && dca->AreFadesActive(); ++tick)
    {
        dca->ActionTick();
        const GAIN now = dca->GetRecord(2).mLevel.mCurrent;
        const int64_t send = sendWord();
        const int64_t output = outputWord();
        if (tick % 4 != 0 || now == previous)
        {
            EXPECT_EQ(previous, now) << tick;
            EXPECT_EQ(-1, send) << tick;
            EXPECT_EQ(-1, output) << tick;
        }
        else
        {
            EXPECT_LT(now, previous) << tick;
            EXPECT_EQ(expectedSend(now), send) << tick;
            EXPECT_EQ(expectedOutput(now), output) << tick;
            ++steps;
        }
        previous = now;
        ClearDevice();
    }
    EXPECT_EQ(-2560, dca->GetRecord(2).mLevel.mCurrent);
    EXPECT_FALSE(dca->AreFadesActive());
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 40);
    // Done: further ticks write nothing.
    for (int tick = 0; tick < 8; ++tick)
        dca->ActionTick();
    EXPECT_EQ(-1, sendWord());
    EXPECT_EQ(-1, outputWord());
}
