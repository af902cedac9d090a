#include "KQXCommon/AbstractMIDISendReceiver.h"
#include "KQXCommon/MIDIManager.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

// A port fed by the test; every write is kept as it was made.
class cFakePort : public cAbstractMIDISendReceiver
{
public:
    UWORD ReadMIDIBytes(char* buffer) override
    {
        UWORD count = 0;
        while (!mInput.empty() && count < MAXIMUM_READ)
        {
            buffer[count++] = static_cast<char>(mInput.front());
            mInput.pop_front();
        }
        return count;
    }
    void WriteMIDIBytes(const char* data, UWORD length) override
    {
        mWrites.emplace_back(reinterpret_cast<const UBYTE*>(data), reinterpret_cast<const UBYTE*>(data) + length);
    }
    void Feed(const tBytes& bytes) { mInput.insert(mInput.end(), bytes.begin(), bytes.end()); }

    std::deque<UBYTE> mInput;
    std::vector<tBytes> mWrites;
};

// Records what reaches the handlers; consumes what the test says.
class cTestManager : public cMIDIManager
{
public:
    explicit cTestManager(cAbstractMIDISendReceiver* port) : cMIDIManager("Test MIDI Manager", port, 3) {}
    ~cTestManager() override { UnregisterNetworkObject(); }

    bool NoteOn(UBYTE channel, UBYTE note, UBYTE velocity) override
    {
        mCalls.push_back("NoteOn " + std::to_string(channel) + " " + std::to_string(note) + " " +
                         std::to_string(velocity));
        return note == mConsumedNote;
    }
    bool ProgramChange(UBYTE program) override
    {
        mCalls.push_back("ProgramChange " + std::to_string(program));
        return true;
    }
    bool SongPosition(UBYTE lsb, UBYTE msb) override
    {
        mCalls.push_back("SongPosition " + std::to_string(lsb) + " " + std::to_string(msb));
        return false;
    }
    bool TuneRequest() override
    {
        mCalls.push_back("TuneRequest");
        return false;
    }
    bool SysExReceived() override
    {
        mSysEx.assign(GetSysExBuffer(), GetSysExBuffer() + GetSysExLength());
        mCalls.push_back("SysEx " + std::to_string(GetSysExLength()));
        return mConsumeSysEx;
    }

    int mConsumedNote = -1;
    bool mConsumeSysEx = false;
    std::vector<std::string> mCalls;
    tBytes mSysEx;
};

tBytes Payload(const cJXNetMessage& m)
{
    return tBytes(m.mData, m.mData + m.mLength);
}

cJXNetMessage MIDIMessage(const cNetObject& target, UWORD method, const tBytes& bytes)
{
    cJXNetMessage m = MakeMessage(target.GetHandle(), method, static_cast<UWORD>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(m.GetPointer(0), bytes.data(), bytes.size());
    return m;
}
} // namespace

class MIDIManager : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mManager = std::make_unique<cTestManager>(&mPort);
        mListener = std::make_unique<cRecordingObject>("Listener", 3);
        mListener->mEchoSets = false;
        SubscribeLocal(*mManager, *mListener, cMIDIManager::MIDI_BYTES_PARAMETER);
        Drain();
        mListener->Clear();
    }
    void TearDown() override
    {
        mManager.reset();
        mListener.reset();
        cRegistryFixture::TearDown();
    }
    std::vector<tBytes> Forwarded()
    {
        Drain();
        std::vector<tBytes> result;
        for (const cJXNetMessage& m : ReceivedWithMethod(*mListener, cMIDIManager::MIDI_BYTES_PARAMETER))
            result.push_back(Payload(m));
        return result;
    }

    cFakePort mPort;
    std::unique_ptr<cTestManager> mManager;
    std::unique_ptr<cRecordingObject> mListener;
};

TEST_F(MIDIManager, PortInputIsParsedAndForwardedOncePerTick)
{
    // A stray data byte first, a real-time byte in the middle, then running status.
    mPort.Feed({0x3C, 0x90, 0x3C, 0x7F, 0xFE, 0x3D, 0x7F});
    mManager->ActionTick();
    const std::vector<tBytes> out = Forwarded();
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(tBytes({0xFE}), out[0]);
    EXPECT_EQ(tBytes({0x90, 0x3C, 0x7F, 0x90, 0x3D, 0x7F}), out[1]);
    EXPECT_EQ((std::vector<std::string>{}), mManager->mCalls); // channel 0 is not the manager's channel 11

    // On its channel the handler sees both notes; the consumed one is not forwarded.
    mListener->Clear();
    mManager->mConsumedNote = 0x3C;
    mPort.Feed({0x9B, 0x3C, 0x7F, 0x3D, 0x40});
    mManager->ActionTick();
    EXPECT_EQ((std::vector<std::string>{"NoteOn 11 60 127", "NoteOn 11 61 64"}), mManager->mCalls);
    EXPECT_EQ((std::vector<tBytes>{{0x9B, 0x3D, 0x40}}), Forwarded());

    // Nothing pending, nothing sent.
    mListener->Clear();
    mManager->ActionTick();
    EXPECT_TRUE(Forwarded().empty());
}

TEST_F(MIDIManager, ProgramChangeOnlyOnTheManagersOwnChannel)
{
    mPort.Feed({0xCB, 0x05, 0xCC, 0x06});
    mManager->ActionTick();
    EXPECT_EQ((std::vector<std::string>{"ProgramChange 5"}), mManager->mCalls);
    EXPECT_EQ((std::vector<tBytes>{{0xCC, 0x06}}), Forwarded());

    cJXNetMessage net = MIDIMessage(*mManager, cMIDIManager::MIDI_BYTES_PARAMETER, {0xCB, 0x07, 0xCC, 0x08});
    mManager->EntrypointMessage(net);
    EXPECT_EQ((std::vector<std::string>{"ProgramChange 5", "ProgramChange 7"}), mManager->mCalls);
    EXPECT_EQ((std::vector<tBytes>{{0xCC, 0x08}}), mPort.mWrites);
}

TEST_F(MIDIManager, NetMessagesAreParsedAsWholeBuffers)
{
    struct sCase
    {
        const char* mName;
        tBytes mInput;
        std::vector<tBytes> mWrites;
        std::vector<std::string> mCalls;
    };
    const tBytes bigSysEx = [] {
        tBytes b(2000, 0x11);
        b.front() = 0xF0;
        b.back() = 0xF7;
        return b;
    }();
    const std::vector<sCase> cases = {
        {"cut channel message", {0xB0, 0x07}, {}, {}},
        {"running status as it stood", {0x90, 0x3C, 0x7F, 0x3D, 0x7F}, {{0x90, 0x3C, 0x7F}, {0x3D, 0x7F}}, {}},
        {"data before status", {0x3C, 0x7F, 0x90, 0x3C, 0x7F}, {}, {}},
        {"sysex", {0xF0, 0x01, 0x02, 0xF7}, {{0xF0, 0x01, 0x02, 0xF7}}, {"SysEx 4"}},
        {"sysex broken by a status", {0xF0, 0x01, 0x90, 0x3C, 0x7F}, {{0x90, 0x3C, 0x7F}}, {}},
        {"sysex without end", {0xF0, 0x01, 0x02}, {}, {}},
        {"lone end byte", {0xF7, 0xF8}, {{0xF8}}, {}},
        {"system common", {0xF2, 0x01, 0x02, 0xF6}, {{0xF2, 0x01, 0x02}, {0xF6}}, {"SongPosition 1 2", "TuneRequest"}},
        {"cut song position", {0xF2, 0x01}, {}, {}},
        {"sysex longer than the buffer", bigSysEx, {bigSysEx}, {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mPort.mWrites.clear();
        mManager->mCalls.clear();
        cJXNetMessage m = MIDIMessage(*mManager, cMIDIManager::MIDI_BYTES_BASE_PARSER_PARAMETER, c.mInput);
        mManager->EntrypointMessage(m);
        EXPECT_EQ(c.mWrites, mPort.mWrites);
        EXPECT_EQ(c.mCalls, mManager->mCalls);
    }
}

TEST_F(MIDIManager, InvalidStatusEndsTheParseAndIsReported)
{
    cLogCapture log;
    cJXNetMessage m = MIDIMessage(*mManager, cMIDIManager::MIDI_BYTES_PARAMETER, {0xF8, 0xF4, 0x90, 0x3C, 0x7F});
    mManager->EntrypointMessage(m);
    EXPECT_EQ((std::vector<tBytes>{{0xF8}}), mPort.mWrites);
    EXPECT_TRUE(log.Contains("Invalid MIDI status byte: 0xF4", 4));
}

TEST_F(MIDIManager, PortSysExIsCappedWithRoomForItsEnd)
{
    mPort.Feed({0xF0, 0x01, 0x02, 0xF7});
    mManager->mConsumeSysEx = true;
    mManager->ActionTick();
    EXPECT_EQ(tBytes({0xF0, 0x01, 0x02, 0xF7}), mManager->mSysEx);
    EXPECT_TRUE(Forwarded().empty());

    tBytes big(2000, 0x22);
    big.front() = 0xF0;
    big.back() = 0xF7;
    mPort.Feed(big);
    mManager->mCalls.clear();
    mManager->ActionTick();
    mManager->ActionTick();
    const std::vector<tBytes> out = Forwarded();
    ASSERT_EQ(1u, out.size());
    ASSERT_EQ(1024u, out[0].size());
    EXPECT_EQ(0xF0, out[0].front());
    EXPECT_EQ(0x22, out[0][1022]);
    EXPECT_EQ(0xF7, out[0].back());
    // The cut-down message is passed on, never handed to the handler.
    EXPECT_TRUE(mManager->mCalls.empty());
}

TEST_F(MIDIManager, ForwardedOutputIsFlushedBeforeItOverflows)
{
    // 15000 note messages: more than one batch can hold.
    for (int i = 0; i < 15000; ++i)
        for (UBYTE b : {0x90, 0x3C, 0x7F})
            mManager->ParseMIDIByte(b);
    mManager->ActionTick();
    const std::vector<tBytes> out = Forwarded();
    ASSERT_EQ(2u, out.size());
    size_t total = 0;
    for (const tBytes& batch : out)
    {
        EXPECT_LE(batch.size(), cMIDIManager::OUTPUT_BUFFER_SIZE);
        EXPECT_EQ(0u, batch.size() % 3); // never split inside a message
        total += batch.size();
    }
    EXPECT_EQ(45000u, total);
}

TEST_F(MIDIManager, NewChannelSubscriberIsAnsweredAndSuspensionStopsParsing)
{
    cRecordingObject channelWatcher("Channel Watcher", 1);
    SubscribeLocal(*mManager, channelWatcher, cMIDIManager::MIDI_CHANNEL_PARAMETER, true);
    Drain();
    const std::vector<cJXNetMessage> answers = ReceivedWithMethod(channelWatcher, cMIDIManager::MIDI_CHANNEL_PARAMETER);
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(tBytes({11}), Payload(answers[0]));

    mManager->SetSuspended(true);
    mPort.Feed({0x90, 0x3C, 0x7F});
    mManager->ActionTick();
    EXPECT_EQ(3u, mPort.mInput.size());
    cJXNetMessage m = MIDIMessage(*mManager, cMIDIManager::MIDI_BYTES_PARAMETER, {0x90, 0x3C, 0x7F});
    m.mSource = 999;
    mManager->EntrypointMessage(m);
    EXPECT_TRUE(mPort.mWrites.empty());
    // Still passed on to the parameter's other subscribers.
    EXPECT_EQ((std::vector<tBytes>{{0x90, 0x3C, 0x7F}}), Forwarded());
}
