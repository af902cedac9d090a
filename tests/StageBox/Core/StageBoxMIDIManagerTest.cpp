#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/SysBuild.h"
#include "StageBox/Core/MIDIMMCMediatorNetObj.h"
#include "StageBox/Core/SceneCustomMIDI.h"
#include "StageBox/Core/StageBoxMIDIEngineInterface.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

std::string Call(const char* name, int a, int b = -1, int c = -1)
{
    std::string s = std::string(name) + " " + std::to_string(a);
    if (b >= 0)
        s += " " + std::to_string(b);
    if (c >= 0)
        s += " " + std::to_string(c);
    return s;
}

// The engine as the MIDI manager sees it; every setter call is kept as text.
class cFakeEngine : public cStageBoxMIDIEngineInterface
{
public:
    cFakeEngine()
    {
        mConfig.mMonoGroups = 8;
        mConfig.mStereoGroups = 8;
        mConfig.mMonoFXSends = 4;
        mConfig.mStereoFXSends = 2;
        mConfig.mMonoAuxes = 4;
        mConfig.mStereoAuxes = 2;
        mConfig.mMainMixMode = MAIN_MIX_MODE_LR;
        mConfig.mMainLRStereo = 1;
        mConfig.mMonoMatrices = 2;
        mConfig.mStereoMatrices = 1;
    }
    void SetMIDIManager(cStageBoxMIDIManager* manager) override { mManager = manager; }
    sMixerConfigurationSettings GetMixerConfiguration() const override { return mConfig; }
    void SetInputMute(UBYTE i, bool m) override { mCalls.push_back(Call("InputMute", i, m)); }
    void SetInputFaderLevel(UBYTE i, UWORD p) override { mCalls.push_back(Call("InputLevel", i, p)); }
    void SetInputMainAssignment(UBYTE i, bool a) override { mCalls.push_back(Call("InputMain", i, a)); }
    void SetInputDCAAssignment(UBYTE g, UBYTE i, bool a) override { mCalls.push_back(Call("InputDCA", g, i, a)); }
    void SetInputSendLevel(UBYTE i, UBYTE m, UWORD p) override { mCalls.push_back(Call("InputSend", i, m, p)); }
    void SetMixMute(UBYTE m, bool v) override { mCalls.push_back(Call("MixMute", m, v)); }
    void SetMixFaderLevel(UBYTE m, UWORD p) override { mCalls.push_back(Call("MixLevel", m, p)); }
    void SetMixMainAssignment(UBYTE m, bool a) override { mCalls.push_back(Call("MixMain", m, a)); }
    void SetMixDCAAssignment(UBYTE m, UBYTE g, bool a) override { mCalls.push_back(Call("MixDCA", m, g, a)); }
    void SetMixSendLevel(UBYTE m, UBYTE d, UWORD p) override { mCalls.push_back(Call("MixSend", m, d, p)); }
    void SetMixMatrixSendLevel(UBYTE m, UBYTE d, UWORD p) override { mCalls.push_back(Call("MixMatrix", m, d, p)); }
    void SetDCALevel(UBYTE d, UWORD p) override { mCalls.push_back(Call("DCALevel", d, p)); }
    void SetDCAMute(UBYTE d, bool m) override { mCalls.push_back(Call("DCAMute", d, m)); }
    void SetFXReturnMute(UBYTE c, bool m) override { mCalls.push_back(Call("FXReturnMute", c, m)); }
    void SetFXReturnFaderLevel(UBYTE c, UWORD p) override { mCalls.push_back(Call("FXReturnLevel", c, p)); }
    void SetFXReturnMainAssignment(UBYTE c, bool a) override { mCalls.push_back(Call("FXReturnMain", c, a)); }
    void SetFXReturnDCAAssignment(UBYTE c, UBYTE g, bool a) override { mCalls.push_back(Call("FXReturnDCA", c, g, a)); }
    void SetFXReturnSendLevel(UBYTE c, UBYTE m, UWORD p) override { mCalls.push_back(Call("FXReturnSend", c, m, p)); }
    void SetFXSendFaderLevel(UBYTE f, UWORD p) override { mCalls.push_back(Call("FXSendLevel", f, p)); }
    void SetFXSendMute(UBYTE f, bool m) override { mCalls.push_back(Call("FXSendMute", f, m)); }
    void SetFXSendDCAAssignment(UBYTE f, UBYTE g, bool a) override { mCalls.push_back(Call("FXSendDCA", f, g, a)); }
    bool GetChannelName(const sChannelStripKey& strip, char name[8]) override
    {
        auto it = mNames.find(Key(strip));
        if (it == mNames.end())
            return false;
        std::memcpy(name, it->second.data(), 8);
        return true;
    }
    void SetChannelName(const sChannelStripKey& strip, const char name[8]) override
    {
        mNames[Key(strip)] = std::string(name, 8);
    }
    UBYTE GetChannelColour(const sChannelStripKey&) override { return 5; }
    void SetChannelColour(const sChannelStripKey& s, UBYTE c) override
    {
        mCalls.push_back(Call("Colour", s.mChannelStripType, s.mChannelStripTypeNumber, c));
    }
    void SetPreampGain(UBYTE bank, UBYTE number, SWORD gain) override
    {
        mCalls.push_back(Call("PreampGain", bank, number, gain));
    }
    bool GetPreampPad(UBYTE, UBYTE number) override { return number == 1; }
    void SetPreampPad(UBYTE bank, UBYTE number, bool on) override { mCalls.push_back(Call("Pad", bank, number, on)); }
    bool GetPreampPhantomPower(UBYTE, UBYTE) override { return false; }
    void SetPreampPhantomPower(UBYTE bank, UBYTE number, bool on) override
    {
        mCalls.push_back(Call("Phantom", bank, number, on));
    }
    void SetMIDIClockTempo(UWORD bpm) override { mTempos.push_back(bpm); }

    static int Key(const sChannelStripKey& s) { return s.mChannelStripType * 256 + s.mChannelStripTypeNumber; }

    sMixerConfigurationSettings mConfig;
    cStageBoxMIDIManager* mManager = nullptr;
    std::vector<std::string> mCalls;
    std::map<int, std::string> mNames;
    std::vector<UWORD> mTempos;
};

// Stands for the rack's scene manager: takes the recalls, syncs nothing.
class cSceneManagerStub : public cRecordingObject
{
public:
    cSceneManagerStub() : cRecordingObject("StageBox Scene Manager", 1) { mEchoSets = false; }
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
};

tBytes Payload(const cJXNetMessage& m)
{
    return tBytes(m.mData, m.mData + m.mLength);
}

void Subscribe(const cNetObject& source, const cNetObject& subscriber, UWORD method)
{
    cJXNetMessage m = MakeMessage(source.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10, subscriber.GetHandle(), 0);
    m.SetUWORD(0, 0);
    m.SetUWORD(subscriber.GetHandle(), 2);
    m.SetUWORD(method, 4);
    m.SetUWORD(method, 6);
    m.SetUBYTE(0, 8);
    m.SetUBYTE(0, 9);
    Send(m);
}

tBytes SysEx(UBYTE channel, UBYTE type, const tBytes& body)
{
    tBytes b(cStageBoxMIDIManager::SYSEX_HEADER, cStageBoxMIDIManager::SYSEX_HEADER + 6);
    b.insert(b.end(), {0x01, 0x00, channel, type});
    b.insert(b.end(), body.begin(), body.end());
    b.push_back(0xF7);
    return b;
}
} // namespace

class StageBoxMIDI : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
        mSceneManager = std::make_unique<cSceneManagerStub>();
        mManager = std::make_unique<cStageBoxMIDIManager>(&mEngine, nullptr);
        mListener = std::make_unique<cRecordingObject>("Listener", 5);
        mListener->mEchoSets = false;
        // Not 4098: the test's input arrives there and is passed on to its subscribers.
        for (UWORD method : {4097, 4099, 4100})
            Subscribe(*mManager, *mListener, method);
        Drain();
        mListener->Clear();
    }
    void TearDown() override
    {
        mManager.reset();
        mListener.reset();
        mSceneManager.reset();
        cRegistryFixture::TearDown();
    }

    void MIDIIn(const tBytes& bytes, UWORD method = 4098)
    {
        cJXNetMessage m = MakeMessage(mManager->GetHandle(), method, static_cast<UWORD>(bytes.size()), 999);
        if (!bytes.empty())
            std::memcpy(m.GetPointer(0), bytes.data(), bytes.size());
        mManager->EntrypointMessage(m);
    }
    void SetBaseChannel(UBYTE channel)
    {
        cJXNetMessage m = MakeMessage(mManager->GetHandle(), 4096, 1, 999);
        m.SetUBYTE(channel, 0);
        mManager->EntrypointMessage(m);
    }
    // What the manager sent on one of its parameters since the last call.
    std::vector<tBytes> Sent(UWORD method)
    {
        Drain();
        std::vector<tBytes> result;
        std::vector<cJXNetMessage> kept;
        for (const cJXNetMessage& m : mListener->Received())
        {
            if (m.mMethod == method)
                result.push_back(Payload(m));
            else
                kept.push_back(m);
        }
        std::lock_guard<std::mutex> lock(mListener->mMutex);
        mListener->mReceived = kept;
        return result;
    }
    std::vector<std::string> Applied()
    {
        mManager->ActionTick();
        std::vector<std::string> calls;
        calls.swap(mEngine.mCalls);
        return calls;
    }

    cFakeEngine mEngine;
    std::unique_ptr<cStageBoxMIDIManager> mManager;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cSceneManagerStub> mSceneManager;
};

TEST_F(StageBoxMIDI, NoteOnRecordsMutesAppliedOnTheTick)
{
    EXPECT_EQ(&mEngine, static_cast<cStageBoxMIDIEngineInterface*>(&mEngine));
    EXPECT_EQ(mManager.get(), mEngine.mManager);
    SetBaseChannel(2);
    EXPECT_EQ(2, mManager->GetMIDIChannel());

    // Channel N + 1, note 70: stereo group 6, the bus after 8 mono groups and 6 stereo pairs.
    MIDIIn({0x93, 70, 100});
    EXPECT_TRUE(mEngine.mCalls.empty()); // recorded only
    EXPECT_EQ((std::vector<std::string>{"MixMute 20 1"}), Applied());
    MIDIIn({0x93, 70, 0});
    EXPECT_TRUE(Applied().empty());

    // Input 4 unmuted, main 0 with its stereo pair, FX return 3 on its even channel, DCA 30.
    MIDIIn({0x92, 4, 10, 0x96, 48, 127, 32 + 3, 127, 54 + 30, 64});
    const UBYTE main0 = mEngine.mConfig.GetBusNumberForMix(CHANNEL_STRIP_MAIN, 0);
    EXPECT_EQ((std::vector<std::string>{"InputMute 4 0", Call("MixMute", main0, 1), Call("MixMute", main0 + 1, 1),
                                        "DCAMute 30 1", "FXReturnMute 6 1"}),
              Applied());
    // Strips that do not exist are left alone: group 8 of 8, channel N + 5.
    MIDIIn({0x93, 8, 127, 0x97, 1, 127});
    EXPECT_TRUE(Applied().empty());
}

TEST_F(StageBoxMIDI, NRPNLevelsAssignmentsAndLevelQuery)
{
    // Base channel 11: NRPN input 5 level 127, then 0, through running status.
    MIDIIn({0xBB, 99, 5, 98, 0x17, 6, 127});
    EXPECT_EQ((std::vector<std::string>{"InputLevel 5 35327"}), Applied());
    EXPECT_EQ(0x89FF, 35327);
    MIDIIn({0xBB, 6, 0});
    EXPECT_EQ((std::vector<std::string>{"InputLevel 5 0"}), Applied());

    // Main assignment of group 2; DCA 7 assigned to aux 1; a DCA strip above 23 has no level.
    MIDIIn({0xBC, 99, 2, 98, 0x18, 6, 100, 0xBD, 99, 1, 98, 0x40, 6, 64 + 7, 0xBF, 99, 54 + 24, 98, 0x17, 6, 50});
    const UBYTE aux1 = mEngine.mConfig.GetBusNumberForMix(CHANNEL_STRIP_MONO_AUX, 1);
    EXPECT_EQ((std::vector<std::string>{"MixMain 2 1", Call("MixDCA", aux1, 7, 1)}), Applied());
    // Auxes have no main assignment.
    MIDIIn({0xBD, 99, 1, 98, 0x18, 6, 127});
    EXPECT_TRUE(Applied().empty());

    // 0x19 is echoed back on the channel.
    Sent(4097);
    MIDIIn({0xBB, 99, 9, 98, 0x19, 6, 33});
    EXPECT_EQ((std::vector<tBytes>{{0xBB, 0x63, 9, 0x62, 0x19, 0x06, 33}}), Sent(4097));
}

TEST_F(StageBoxMIDI, LevelValueConversions)
{
    const struct
    {
        UWORD mPosition;
        UBYTE mValue;
    } positions[] = {{0, 0}, {0x4000, 1}, {0x49FF, 1}, {0x4A00, 0}, {0x89FF, 127}, {0xFFFF, 127}};
    for (const auto& c : positions)
        EXPECT_EQ(c.mValue, cStageBoxMIDIManager::FaderPositionToMIDIValue(c.mPosition)) << c.mPosition;
    EXPECT_EQ(0, cStageBoxMIDIManager::MIDIValueToFaderPosition(0));
    EXPECT_EQ(0x4A00 + 129, cStageBoxMIDIManager::MIDIValueToFaderPosition(1));

    // Engine changes go out at once; a level sent clears a pending received level.
    MIDIIn({0xBB, 99, 5, 98, 0x17, 6, 20});
    mManager->SendFaderLevel(sChannelStripKey(CHANNEL_STRIP_INPUT, 5), 0x89FF);
    mManager->SendMute(sChannelStripKey(CHANNEL_STRIP_DCA, 2), true);
    mManager->SendDCAAssignment(sChannelStripKey(CHANNEL_STRIP_INPUT, 1), 3, true);
    mManager->SendMainAssignment(sChannelStripKey(CHANNEL_STRIP_MONO_GROUP, 9), true); // no such group
    mManager->SendSendLevel(sChannelStripKey(CHANNEL_STRIP_INPUT, 1), sChannelStripKey(CHANNEL_STRIP_MONO_AUX, 2),
                            0x4A00);
    EXPECT_TRUE(Applied().empty());
    const std::vector<tBytes> sent = Sent(4097);
    ASSERT_EQ(4u, sent.size());
    EXPECT_EQ(tBytes({0xBB, 0x63, 5, 0x62, 0x17, 0x06, 127}), sent[0]);
    EXPECT_EQ(tBytes({0x9F, 56, 127, 56, 0x00}), sent[1]);
    EXPECT_EQ(tBytes({0xBB, 0x63, 1, 0x62, 0x40, 0x06, 67}), sent[2]);
    EXPECT_EQ(SysEx(11, 13, {1, 13, 2, 0}), sent[3]);
}

TEST_F(StageBoxMIDI, BankAndProgramChangeRecallScenes)
{
    SetBaseChannel(2);
    const struct
    {
        UBYTE mBank;
        UBYTE mProgram;
        int mScene; // -1: none
    } cases[] = {{2, 10, 266}, {3, 127, -1}, {3, 115, 499}, {3, 116, -1}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        MIDIIn({0xB2, 0x00, c.mBank, 0xC2, c.mProgram});
        const std::vector<tBytes> recalls = Sent(4100);
        if (c.mScene < 0)
            EXPECT_TRUE(recalls.empty()) << c.mBank * 128 + c.mProgram;
        else
            EXPECT_EQ((std::vector<tBytes>{{static_cast<UBYTE>(c.mScene >> 8), static_cast<UBYTE>(c.mScene), 0}}),
                      recalls);
    }
    // The queued link carries each recall to the scene manager.
    std::vector<UWORD> sceneMethods = mSceneManager->ReceivedMethods();
    EXPECT_EQ(3, std::count(sceneMethods.begin(), sceneMethods.end(), UWORD(4096)));

    // A bank above 3 is not the scene bank.
    MIDIIn({0xB2, 0x00, 4});
    EXPECT_EQ(0, mManager->GetSceneBank());

    // A scene recalled elsewhere goes out as bank select and program change.
    Sent(4097);
    cJXNetMessage recall = MakeMessage(mManager->GetHandle(), 4100, 2, 999);
    recall.SetUWORD(300, 0);
    mManager->EntrypointMessage(recall);
    EXPECT_EQ((std::vector<tBytes>{{0xB2, 0x00, 0x02}, {0xC2, 0x2C}}), Sent(4097));
    recall.SetUWORD(500, 0);
    mManager->EntrypointMessage(recall);
    EXPECT_TRUE(Sent(4097).empty());
}

TEST_F(StageBoxMIDI, PitchBendSetsPreampGain)
{
    MIDIIn({0xEB, 70, 127, 0xEB, 3, 0, 0xEC, 3, 0});
    EXPECT_EQ((std::vector<std::string>{"PreampGain 1 6 15360", "PreampGain 0 3 1280"}), mEngine.mCalls);
}

TEST_F(StageBoxMIDI, ClockTempoFromTheRing)
{
    qint64 now = 1000;
    mManager->SetClockSource([&now] { return now; });
    for (int clock = 1; clock <= 23; ++clock)
    {
        now = 1000 + static_cast<qint64>(std::llround((clock - 1) * 20.833));
        MIDIIn({0xF8});
    }
    EXPECT_TRUE(Sent(4099).empty());
    EXPECT_TRUE(mEngine.mTempos.empty());
    now = 1000 + std::llround(23 * 20.833);
    MIDIIn({0xF8});
    now = 1000 + std::llround(24 * 20.833);
    MIDIIn({0xF8});
    EXPECT_EQ((std::vector<tBytes>{{0, 125}, {0, 120}}), Sent(4099));
    EXPECT_EQ((std::vector<UWORD>{125, 120}), mEngine.mTempos);

    // A burst of clocks with no time between them tells no tempo once the ring holds
    // nothing else: no division by zero, no tempo message.
    for (int i = 0; i < 60; ++i)
        MIDIIn({0xF8, 0xF8});
    const std::vector<tBytes> burst = Sent(4099);
    EXPECT_EQ(23u, burst.size()); // only while older clocks were still in the ring
    MIDIIn({0xF8});
    EXPECT_TRUE(Sent(4099).empty());
    EXPECT_NE(0, mManager->GetTempo());
}

TEST_F(StageBoxMIDI, SysExNamesColoursAndPreamps)
{
    cLogCapture log;
    mEngine.mNames[cFakeEngine::Key(sChannelStripKey(CHANNEL_STRIP_INPUT, 3))] = "Kick    ";
    mEngine.mNames[cFakeEngine::Key(sChannelStripKey(CHANNEL_STRIP_DCA, 30))] = "Drums   ";
    MIDIIn(SysEx(11, 1, {3}));
    MIDIIn(SysEx(15, 1, {54 + 30})); // DCA 30 has no name
    MIDIIn(SysEx(11, 1, {4}));       // no stored name: no reply
    MIDIIn(SysEx(11, 4, {3}));
    MIDIIn(SysEx(11, 7, {65}));
    MIDIIn(SysEx(12, 7, {65})); // preamps only on channel N
    std::vector<tBytes> sent = Sent(4097);
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(20u, sent[0].size());
    EXPECT_EQ(SysEx(11, 2, {3, 'K', 'i', 'c', 'k', ' ', ' ', ' ', ' '}), sent[0]);
    EXPECT_EQ(SysEx(11, 5, {3, 5}), sent[1]);
    EXPECT_EQ(13u, sent[1].size());
    EXPECT_EQ(SysEx(11, 8, {65, 127}), sent[2]);

    // A stored byte with its top bit set would end the SysEx early: it goes out as a blank.
    mEngine.mNames[cFakeEngine::Key(sChannelStripKey(CHANNEL_STRIP_INPUT, 5))] = std::string("Caf\xE9\x80\xFF  ", 8);
    MIDIIn(SysEx(11, 1, {5}));
    const std::vector<tBytes> reply = Sent(4097);
    ASSERT_EQ(1u, reply.size());
    EXPECT_EQ(SysEx(11, 2, {5, 'C', 'a', 'f', ' ', ' ', ' ', ' ', ' '}), reply[0]);

    MIDIIn(SysEx(11, 3, {3, 'S', 'n', 'a', 'r', 'e'}));
    EXPECT_EQ("Snare   ", mEngine.mNames[cFakeEngine::Key(sChannelStripKey(CHANNEL_STRIP_INPUT, 3))]);
    MIDIIn(SysEx(11, 3, {3, 'C', 'o', '$', 't'}));
    EXPECT_TRUE(log.Contains("Error in MIDI string: String contains invalid character '$'"));
    EXPECT_EQ("Snare   ", mEngine.mNames[cFakeEngine::Key(sChannelStripKey(CHANNEL_STRIP_INPUT, 3))]);

    MIDIIn(SysEx(11, 6, {3, 8})); // colours stop at 7
    MIDIIn(SysEx(11, 6, {3, 7}));
    MIDIIn(SysEx(11, 9, {64 + 2, 100}));
    MIDIIn(SysEx(11, 12, {1, 10}));
    // A short message of each kind is ignored, never read past its end.
    for (UBYTE type = 1; type <= 13; ++type)
        MIDIIn(SysEx(11, type, {}));
    EXPECT_EQ((std::vector<std::string>{"Colour 1 3 7", "Pad 1 2 1", "Phantom 0 1 0"}), mEngine.mCalls);

    // Send levels: input 2 to aux 1 and group 0 to matrix 0; input to matrix is not a send.
    mEngine.mCalls.clear();
    MIDIIn(SysEx(11, 13, {2, 13, 1, 127}));
    MIDIIn(SysEx(12, 13, {0, 14, 0, 64}));
    MIDIIn(SysEx(11, 13, {2, 14, 0, 64}));
    const UBYTE aux1 = mEngine.mConfig.GetBusNumberForMix(CHANNEL_STRIP_MONO_AUX, 1);
    const UBYTE matrix0 = mEngine.mConfig.GetBusNumberForMix(CHANNEL_STRIP_MONO_MATRIX, 0);
    EXPECT_EQ((std::vector<std::string>{Call("InputSend", 2, aux1, 35327), Call("MixMatrix", 0, matrix0, 64 * 129 + 0x4A00)}),
              Applied());
}

TEST_F(StageBoxMIDI, ChannelRangeAndStorage)
{
    cLogCapture log;
    SetBaseChannel(12);
    EXPECT_TRUE(log.Contains("MIDI Channel Out of range"));
    EXPECT_EQ(0, mManager->GetMIDIChannel());
    mManager.reset();

    QTemporaryDir dir;
    const QString file = dir.filePath("rack.nvram");
    {
        cNonVolatileStorageManager storage(file, 4096, true, false);
        cStageBoxMIDIManager manager(&mEngine, &storage);
        EXPECT_EQ(11, manager.GetMIDIChannel());
        cJXNetMessage m = MakeMessage(manager.GetHandle(), 4096, 1, 999);
        m.SetUBYTE(5, 0);
        manager.EntrypointMessage(m);
    }
    {
        cNonVolatileStorageManager storage(file, 4096, false, false);
        cStageBoxMIDIManager manager(&mEngine, &storage);
        EXPECT_EQ(5, manager.GetMIDIChannel());
        EXPECT_TRUE(manager.IsOnMyChannel(0x99));
        EXPECT_FALSE(manager.IsOnMyChannel(0x9A));
        EXPECT_FALSE(manager.IsOnMyChannel(0x94));
    }
}

TEST_F(StageBoxMIDI, MMCMediatorSendsMachineControl)
{
    cLogCapture log;
    cMIDIMMCMediatorNetObj mmc;
    cRecordingObject deck("Deck", 8);
    deck.mEchoSets = false;
    Subscribe(mmc, deck, 4102);
    Drain();
    auto command = [&](UWORD method, UBYTE value) {
        cJXNetMessage m = MakeMessage(mmc.GetHandle(), method, 1, 999);
        m.SetUBYTE(value, 0);
        mmc.EntrypointMessage(m);
    };
    command(4096, 1);
    command(4098, 0); // byte 0 zero: no command
    command(4103, 20);
    command(4099, 1);
    command(4103, 9);
    command(4100, 1);
    command(4102, 1);
    cJXNetMessage empty = MakeMessage(mmc.GetHandle(), 4096, 0, 999);
    mmc.EntrypointMessage(empty);
    Drain();
    std::vector<tBytes> sent;
    for (const cJXNetMessage& m : deck.Received())
        if (m.mMethod == 4102)
            sent.push_back(Payload(m));
    EXPECT_EQ((std::vector<tBytes>{{0xF0, 0x7F, 0, 0x06, 0x02, 0xF7},
                                   {0xF0, 0x7F, 0, 0x06, 0x04, 0xF7},
                                   {0xF0, 0x7F, 9, 0x06, 0x05, 0xF7}}),
              sent);
    EXPECT_TRUE(log.Contains("MIDI Channel Out of range"));
    EXPECT_TRUE(log.Contains("EM - M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE should not come!"));
}

TEST_F(StageBoxMIDI, SceneCustomMIDIStrings)
{
    cLogCapture log;
    cSceneCustomMIDI custom;
    cRecordingObject asker("Asker", 2);
    asker.mEchoSets = false;
    Subscribe(custom, asker, 4097);
    Drain();
    auto status = [&](UWORD method, UBYTE version, const tBytes& string, int claimedLength = -1) {
        cJXNetMessage m = MakeMessage(custom.GetHandle(), method, static_cast<UWORD>(2 + string.size()),
                                      asker.GetHandle());
        m.SetUBYTE(version, 0);
        m.SetUBYTE(static_cast<UBYTE>(claimedLength >= 0 ? claimedLength : static_cast<int>(string.size())), 1);
        if (!string.empty())
            std::memcpy(m.GetPointer(2), string.data(), string.size());
        custom.EntrypointMessage(m);
    };
    status(10, 1, {0xB0, 0x07, 0x40});
    EXPECT_EQ(3, custom.GetLength());
    status(14, 2, {0x90});
    EXPECT_TRUE(log.Contains("cSceneCustomMIDI::SetStatus() - Mismatched version numbers: 2"));
    status(10, 1, tBytes(51, 0x10));
    EXPECT_TRUE(log.Contains("Length 51 greater max allowed MIDI string length"));
    EXPECT_EQ(0, custom.GetLength());
    status(10, 1, {0x90}, 40); // claims more than it carries
    EXPECT_EQ(0, custom.GetLength());
    status(10, 1, {0xC0, 0x01});
    status(10, 1, {});
    EXPECT_EQ(0, custom.GetLength());
    Drain();
    std::vector<tBytes> sent;
    for (const cJXNetMessage& m : asker.Received())
        if (m.mMethod == 4097)
            sent.push_back(Payload(m));
    EXPECT_EQ((std::vector<tBytes>{{0xB0, 0x07, 0x40}, {0xC0, 0x01}}), sent);

    status(10, 1, {0xC0, 0x05});
    Drain();
    asker.Clear();
    cJXNetMessage get = MakeMessage(custom.GetHandle(), 11, 0, asker.GetHandle());
    custom.EntrypointMessage(get);
    Drain();
    ASSERT_EQ(1u, asker.Received().size());
    EXPECT_EQ(M_REPLY_OK, asker.Received()[0].mMethod);
    EXPECT_EQ(tBytes({1, 2, 0xC0, 0x05}), Payload(asker.Received()[0]));
}
