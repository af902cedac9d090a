#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/switch.h"
#include "KQXCommon/USBManager.h"
#include "Platform/RecordingUSBDevice.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"
#include "StageBox/Core/PLLStatusDriver.h"
#include "StageBox/Core/WordClockOutSelectorDriver.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

void Subscribe(const cNetObject& source, const cNetObject& subscriber, UWORD method, bool sync)
{
    cJXNetMessage m = MakeMessage(source.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10, subscriber.GetHandle(), 0);
    m.SetUWORD(0, 0);
    m.SetUWORD(subscriber.GetHandle(), 2);
    m.SetUWORD(method, 4);
    m.SetUWORD(method, 6);
    m.SetUBYTE(0, 8);
    m.SetUBYTE(sync ? 1 : 0, 9);
    Send(m);
}

void Deliver(cNetObject& target, UWORD method, const tBytes& bytes, UWORD source = 999)
{
    cJXNetMessage m = MakeMessage(target.GetHandle(), method, static_cast<UWORD>(bytes.size()), source);
    for (size_t i = 0; i < bytes.size(); ++i)
        m.SetUBYTE(bytes[i], static_cast<UWORD>(i));
    target.EntrypointMessage(m);
}

std::vector<tBytes> Payloads(cRecordingObject& recorder, UWORD method)
{
    std::vector<tBytes> result;
    for (const cJXNetMessage& m : recorder.Received())
        if (m.mMethod == method)
            result.emplace_back(m.mData, m.mData + m.mLength);
    return result;
}
} // namespace

class ClockSelectors : public cRegistryFixture
{
protected:
    QTemporaryDir mDir;
    QString File() const { return mDir.filePath("rack.nvram"); }
};

TEST_F(ClockSelectors, DefaultsStorageAndScenes)
{
    cLogCapture log;
    cUSBManager pc("Dummy", nullptr);
    {
        cNonVolatileStorageManager storage(File(), 4096, true, false);
        cClockSourceSelectorDriver clock(&pc, &storage);
        cWordClockOutSelectorDriver wordClock(&pc, &storage);
        cClockSourceSelector& source = *clock.GetSelector();
        cWordClockOutSelector& output = *wordClock.GetSelector();
        EXPECT_STREQ("Audio Clock Source", source.GetObjectName());
        EXPECT_EQ(0, source.GetValue());
        EXPECT_EQ(3, output.GetValue());
        EXPECT_EQ(0, wordClock.GetHardwareCode());
        // The two blocks follow each other in the memory file.
        const auto& trace = storage.GetAllocationTrace();
        ASSERT_EQ(2u, trace.size());
        EXPECT_EQ(8u, trace[0].mSize);
        EXPECT_EQ(trace[0].mOffset + 8, trace[1].mOffset);

        cRecordingObject screen("Screen", 1);
        screen.mEchoSets = false;
        Subscribe(output, screen, 4096, true);
        Drain();
        EXPECT_EQ((std::vector<tBytes>{{3}}), Payloads(screen, 4096));
        screen.Clear();

        // Recalled: 0 means the default; an unchanged value is not announced; another version is refused.
        Deliver(output, M_ALL_SET_CURRENT_STORE, {1, 1});
        EXPECT_EQ(2, wordClock.GetHardwareCode());
        Deliver(output, M_ALL_SET_CURRENT_STORE, {1, 0});
        Deliver(output, M_ALL_SET_CURRENT_STORE, {1, 3});
        Deliver(output, M_ALL_SET_CURRENT_STORE, {2, 2});
        Deliver(output, M_ALL_SET_CURRENT_STORE, {1});
        Drain();
        EXPECT_EQ(3, output.GetValue());
        EXPECT_EQ((std::vector<tBytes>{{1}, {3}}), Payloads(screen, 4096));
        EXPECT_TRUE(log.Contains("cWordClockOutSelector - Mismatch version numbers"));

        // The parameter itself takes the byte as it is.
        Deliver(output, 4096, {0});
        EXPECT_EQ(0, output.GetValue());
        EXPECT_TRUE(log.Contains("Unhandled eWordClockOut 0"));
        EXPECT_EQ(0, wordClock.GetHardwareCode());
        Deliver(output, 4096, {2});

        cRecordingObject asker("Asker");
        Deliver(source, 4096, {5});
        Deliver(source, M_ALL_GET_CURRENT_STORE, {}, asker.GetHandle());
        Drain();
        ASSERT_EQ(1u, Payloads(asker, M_REPLY_OK).size());
        EXPECT_EQ(tBytes({1, 5}), Payloads(asker, M_REPLY_OK)[0]);
    }
    cNonVolatileStorageManager storage(File(), 4096, false, false);
    cClockSourceSelectorDriver clock(&pc, &storage);
    cWordClockOutSelectorDriver wordClock(&pc, &storage);
    EXPECT_EQ(5, clock.GetSelector()->GetValue());
    EXPECT_EQ(2, wordClock.GetSelector()->GetValue());
    EXPECT_EQ(1, wordClock.GetHardwareCode());
}

TEST_F(ClockSelectors, ClockSourceMapping)
{
    cLogCapture log;
    cRecordingUSBDevice device;
    cUSBManager rack("Test Rack", nullptr, &device);
    cClockSourceSelectorDriver clock(&rack, nullptr);
    const struct
    {
        int mSource;
        int mSync;
        int mPins[3];
        bool mPLLChecked;
    } cases[] = {
        {0, 0, {0, 0, 0}, false}, {1, 1, {0, 0, 0}, true},  {2, 2, {1, 0, 0}, true},  {3, 3, {0, 1, 0}, true},
        {4, 5, {0, 0, 1}, true},  {5, 6, {0, 0, 1}, true},  {6, 7, {0, 0, 1}, true},  {7, 8, {0, 0, 1}, true},
        {8, 9, {1, 0, 1}, true},  {9, 4, {1, 1, 0}, true},  {10, 4, {1, 1, 0}, true}, {11, 4, {1, 1, 0}, true},
        {12, 4, {1, 1, 0}, true}, {13, 4, {1, 1, 0}, true}, {14, 0, {0, 0, 0}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mSource);
        clock.SetClkConfigByte(static_cast<eClockSource>(c.mSource));
        EXPECT_EQ(c.mSync, clock.GetSyncSource());
        EXPECT_EQ(c.mPins[0], device.PortPinState(88));
        EXPECT_EQ(c.mPins[1], device.PortPinState(89));
        EXPECT_EQ(c.mPins[2], device.PortPinState(90));
        EXPECT_EQ(!c.mPLLChecked, clock.IsPLLCheckOff());
    }
    EXPECT_TRUE(log.Contains("Invalid eClockSource"));
}

TEST_F(ClockSelectors, PLLQueryAndLockedSwitch)
{
    cRecordingUSBDevice device;
    cUSBManager rack("Test Rack", nullptr, &device);
    cClockSourceSelectorDriver clock(&rack, nullptr);
    cWordClockOutSelectorDriver wordClock(&rack, nullptr);

    // The switch reports 1 from the start, device or not.
    cRecordingObject panel("Panel", 1);
    panel.mEchoSets = false;
    Subscribe(*clock.GetPLLStatusDriver()->GetAudioObject(), panel, 4096, true);
    Drain();
    EXPECT_EQ((std::vector<tBytes>{{1}}), Payloads(panel, 4096));

    clock.SetClkConfigByte(static_cast<eClockSource>(2));
    EXPECT_TRUE(clock.USBSetup()); // the configuration change, nothing transferred
    EXPECT_FALSE(clock.USBSetup());
    device.Clear();
    device.QueueReply({3});
    clock.SetRequest(true);
    EXPECT_TRUE(clock.USBSetup());
    clock.USBReturn();
    ASSERT_EQ(2u, device.FrameCount());
    EXPECT_EQ(tBytes({0x00, 0x03, 0x0E}), device.Frames()[0]);
    EXPECT_EQ(3, clock.GetPLLStatus());
    EXPECT_EQ(1, device.PortPinState(32));

    device.QueueReply({1});
    clock.SetRequest(true);
    EXPECT_TRUE(clock.USBSetup());
    clock.USBReturn();
    EXPECT_EQ(0, device.PortPinState(32));

    // Internal clock: no query, the lock pin is simply set.
    clock.SetClkConfigByte(CLOCK_SOURCE_INTERNAL);
    clock.USBSetup();
    device.Clear();
    clock.SetRequest(true);
    EXPECT_FALSE(clock.USBSetup());
    EXPECT_EQ(1, device.PortPinState(32));
    EXPECT_EQ(1u, device.FrameCount());

    // The word-clock driver reports one transaction per change.
    wordClock.USBSetup();
    wordClock.SetWordClkOutConfigByte(static_cast<eWordClockOut>(1));
    EXPECT_TRUE(wordClock.USBSetup());
    EXPECT_FALSE(wordClock.USBSetup());
    EXPECT_EQ(2, wordClock.GetHardwareCode());
}
