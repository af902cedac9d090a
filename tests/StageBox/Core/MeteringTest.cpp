#include "StageBox/Core/MeterTable.h"
#include "StageBox/Core/MeteringDriver.h"
#include "StageBox/Core/MeteringSources.h"
#include "StageBox/Core/MeteringSourcesGlobal.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "RecordingRack.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class MeteringTest : public cRegistryFixture
{
protected:
    void Subscribe(cNetObject* source, UWORD parameter, cRecordingObject& recorder, bool sync = false)
    {
        cJXNetMessage request = MakeMessage(source->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(recorder.GetHandle(), 2);
        request.SetUWORD(parameter, 4);
        request.SetUWORD(parameter, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(sync ? 1 : 0, 9);
        Send(request);
        Drain();
    }
    static std::vector<cJXNetMessage> Of(cRecordingObject& recorder, UWORD method)
    {
        std::vector<cJXNetMessage> found;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mMethod == method)
                found.push_back(m);
        return found;
    }
    void SendTo(cNetObject* target, UWORD method, std::initializer_list<int> bytes, UWORD source = 0)
    {
        cJXNetMessage message = MakeMessage(target->GetHandle(), method, static_cast<UWORD>(bytes.size()), source);
        UWORD at = 0;
        for (int b : bytes)
            message.SetUBYTE(static_cast<UBYTE>(b), at++);
        Send(message);
        Drain();
    }

    cLogCapture mLog;
};

const UWORD kMeterLengths[6] = {1280, 1024, 1152, 764, 1280, 1024};

// A meter reply of 64 24-bit words, word k at 5 + 6k.
std::vector<UBYTE> MeterReply(ULONG first, ULONG others = 0)
{
    std::vector<UBYTE> reply(386, 0);
    for (int k = 0; k < 64; ++k)
    {
        const ULONG v = k == 0 ? first : others;
        reply[5 + 6 * k] = static_cast<UBYTE>(v >> 16);
        reply[6 + 6 * k] = static_cast<UBYTE>(v >> 8);
        reply[7 + 6 * k] = static_cast<UBYTE>(v);
    }
    return reply;
}
} // namespace

TEST_F(MeteringTest, SourcesSendSixOffBlocksEachTickWithoutHardware)
{
    cMeterTable table;
    sPCRack rack;
    cMeteringDriver driver("Metering Sources", &rack.mManager);
    cMeteringSources* sources = driver.GetMeteringSources();
    ASSERT_NE(sources, nullptr);
    EXPECT_STREQ(sources->GetObjectName(), "Metering Sources");
    EXPECT_EQ(rack.mManager.GetDriverPriority(0), 17);

    cRecordingObject recorder("Meter Recorder");
    for (UWORD p = 4097; p <= 4102; ++p)
        Subscribe(sources, p, recorder);
    recorder.Clear();

    rack.mManager.TickDrivers(); // no device: nothing is asked of the driver
    sources->ActionTick();
    Drain();
    for (UWORD i = 0; i < 6; ++i)
    {
        const std::vector<cJXNetMessage> blocks = Of(recorder, static_cast<UWORD>(4097 + i));
        ASSERT_EQ(blocks.size(), 1u) << 4097 + i;
        ASSERT_EQ(blocks[0].mLength, kMeterLengths[i]);
        for (UWORD at = 0; at < blocks[0].mLength; at += 2)
            ASSERT_EQ(blocks[0].GetUWORD(at), 0x8001) << 4097 + i << " at " << at;
    }

    recorder.Clear();
    SendTo(sources, 4096, {0});
    sources->ActionTick();
    Drain();
    EXPECT_TRUE(recorder.Received().empty());

    SendTo(sources, 4096, {1});
    sources->ActionTick();
    Drain();
    EXPECT_EQ(recorder.Received().size(), 6u);
    EXPECT_FALSE(mLog.Contains("Meter message"));
}

TEST_F(MeteringTest, OneServicePassRunsTheWholeCycleWithADevice)
{
    cMeterTable table;
    sRecordingRack rack;
    cMeteringDriver driver("Metering Sources", &rack.mManager);
    // Replies in the order they are read: input points 0-8 (two halves each), mix 0-8,
    // dynamics 0-17, then the DSP block.
    for (int i = 0; i < 18; ++i)
        rack.mDevice.QueueReply(MeterReply(i == 0 ? (1u << 21) - 64 : (i == 14 ? (1u << 23) - 256 : 0)));
    for (int i = 0; i < 9; ++i)
        rack.mDevice.QueueReply(MeterReply(i == 8 ? (1u << 21) : 0));
    for (int i = 0; i < 18; ++i)
        rack.mDevice.QueueReply(MeterReply(i == 4 ? (1u << 23) - 256 : 0));
    std::vector<UBYTE> dsp(3520, 0);
    const ULONG monitorWord = 0x1FFFC0;
    std::memcpy(&dsp[0], &monitorWord, 4);
    rack.mDevice.QueueReply(dsp);

    rack.mManager.TickDrivers();
    EXPECT_EQ(driver.GetPhase(), cMeteringDriver::PHASE_INPUT);
    EXPECT_FALSE(driver.IsRequested());

    const std::vector<cRecordingUSBDevice::tFrame> frames = rack.mDevice.Frames();
    ASSERT_EQ(frames.size(), 49u);
    EXPECT_EQ(frames[0], Bytes({0x00, 0x12, 0x02, 0x00, 0x00, 0x00, 0x08, 0x5F, 0x01, 0x00, 0x6D, 0x00, 0xE3, 0x00,
                                0x00, 0x00, 0x00, 0x00}));
    ASSERT_EQ(frames[1].size(), 400u);
    EXPECT_EQ(cRecordingUSBDevice::tFrame(frames[1].begin(), frames[1].begin() + 16),
              Bytes({0x01, 0x90, 0x02, 0x00, 0x00, 0x01, 0x86, 0x5F, 0x00, 0x00, 0x68, 0x00, 0xE2, 0x00, 0x00, 0x00}));
    EXPECT_EQ((frames[2][12] << 8) | frames[2][13], 0xE240);
    EXPECT_EQ((frames[18][12] << 8) | frames[18][13], 0xE640);
    EXPECT_EQ(frames[19][10], 0x8D);
    EXPECT_EQ(frames[20][10], 0x88);
    EXPECT_EQ((frames[28][12] << 8) | frames[28][13], 0xE300);
    EXPECT_EQ(frames[29][10], 0xAD);
    EXPECT_EQ((frames[47][12] << 8) | frames[47][13], 0xE880);
    EXPECT_EQ(frames[48], Bytes({0x00, 0x03, 0x08}));

    EXPECT_EQ(driver.GetInputMeter(0, 0), (1u << 21) - 64);
    EXPECT_EQ(driver.GetInputMeter(7, 0), (1u << 23) - 256);
    EXPECT_EQ(driver.GetMixMeter(8, 0), 1u << 21);
    EXPECT_EQ(driver.GetDynamicsMeter(4, 0), (1u << 23) - 256);
    EXPECT_EQ(driver.GetMonitorDSPMeter16(0, 0), monitorWord);

    cRecordingObject recorder("Meter Recorder");
    for (UWORD p = 4097; p <= 4102; ++p)
        Subscribe(driver.GetMeteringSources(), p, recorder);
    recorder.Clear();
    driver.GetMeteringSources()->ActionTick();
    Drain();
    const UWORD top = static_cast<UWORD>(table.Get()[16383]);
    EXPECT_EQ(Of(recorder, 4097)[0].GetUWORD(0), top);       // input ch 0 point 0, shift 6
    EXPECT_EQ(Of(recorder, 4097)[0].GetUWORD(2), 0x8001);    // point 1 silent
    EXPECT_EQ(Of(recorder, 4098)[0].GetUWORD(4), top);       // point 7, shift 8
    // Mix point 8 reads two bits lower: 2^21 >> 8 is 8192, entry 4096 (about -12 dB).
    EXPECT_EQ(Of(recorder, 4099)[0].GetUWORD(16), static_cast<UWORD>(table.Get()[4096]));
    EXPECT_EQ(Of(recorder, 4101)[0].GetUWORD(8), top);       // dynamics point 4, shift 8
    EXPECT_EQ(Of(recorder, 4100)[0].GetUWORD(0), top);       // monitor DSP 0, first meter
}

TEST_F(MeteringTest, ShortReadsKeepTheLastValues)
{
    sRecordingRack rack;
    cMeteringDriver driver("Metering Sources", &rack.mManager);
    rack.mDevice.QueueReply(MeterReply(1234));
    rack.mManager.TickDrivers();
    EXPECT_EQ(driver.GetInputMeter(0, 0), 1234u);
    rack.mDevice.SetShortReads(true);
    rack.mManager.TickDrivers();
    EXPECT_EQ(driver.GetInputMeter(0, 0), 1234u);
}

class GlobalMeteringTest : public MeteringTest
{
protected:
    std::unique_ptr<cNonVolatileStorageManager> Storage()
    {
        return std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("rack.nvm"), 64, false, false);
    }
    QTemporaryDir mFolder;
};

TEST_F(GlobalMeteringTest, BlankMemoryGivesDefaultsThatSurviveARestart)
{
    {
        std::unique_ptr<cNonVolatileStorageManager> storage = Storage();
        cMeteringSourcesGlobal global(storage.get());
        EXPECT_STREQ(global.GetObjectName(), "Global Metering Sources");
        EXPECT_EQ(global.GetSourcePoint(4096), 5u);
        EXPECT_EQ(global.GetSourcePoint(4097), 15u);
        EXPECT_EQ(global.GetSourcePoint(4098), 2u);
        ASSERT_EQ(storage->GetAllocationTrace().size(), 5u);
        EXPECT_EQ(storage->GetAllocationPosition(), 16);

        cRecordingObject asker("Asker");
        SendTo(&global, M_ALL_GET_CURRENT_STORE, {}, asker.GetHandle());
        const std::vector<cJXNetMessage> replies = Of(asker, M_REPLY_OK);
        ASSERT_EQ(replies.size(), 1u);
        ASSERT_EQ(replies[0].mLength, 4);
        EXPECT_EQ(replies[0].GetUBYTE(0), 3);
        EXPECT_EQ(replies[0].GetUBYTE(1), 5);
        EXPECT_EQ(replies[0].GetUBYTE(2), 15);
        EXPECT_EQ(replies[0].GetUBYTE(3), 2);

        SendTo(&global, 4096, {1});
        SendTo(&global, 4098, {9});
    }
    std::unique_ptr<cNonVolatileStorageManager> storage = Storage();
    cMeteringSourcesGlobal global(storage.get());
    EXPECT_EQ(global.GetSourcePoint(4096), 2u); // a stored 1 is read as 2
    EXPECT_EQ(global.GetSourcePoint(4097), 15u);
    EXPECT_EQ(global.GetSourcePoint(4098), 9u);
}

TEST_F(GlobalMeteringTest, StatusVersions)
{
    std::unique_ptr<cNonVolatileStorageManager> storage = Storage();
    cMeteringSourcesGlobal global(storage.get());
    cRecordingObject recorder("Recorder");
    for (UWORD p = 4096; p <= 4098; ++p)
        Subscribe(&global, p, recorder);
    recorder.Clear();

    SendTo(&global, M_ALL_SET_CURRENT_STORE, {4, 7, 8, 9});
    EXPECT_TRUE(mLog.Contains("Metering sources global version mismatch"));
    EXPECT_EQ(global.GetSourcePoint(4096), 5u);

    // Version 2 leaves the third point alone; only changed values are told.
    SendTo(&global, M_ALL_SET_CURRENT_STORE, {2, 7, 15, 9});
    EXPECT_EQ(global.GetSourcePoint(4096), 7u);
    EXPECT_EQ(global.GetSourcePoint(4097), 15u);
    EXPECT_EQ(global.GetSourcePoint(4098), 2u);
    ASSERT_EQ(Of(recorder, 4096).size(), 1u);
    EXPECT_EQ(Of(recorder, 4096)[0].mLength, 1);
    EXPECT_EQ(Of(recorder, 4096)[0].GetUBYTE(0), 7);
    EXPECT_TRUE(Of(recorder, 4097).empty());
    EXPECT_TRUE(Of(recorder, 4098).empty());

    SendTo(&global, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 1, 3});
    EXPECT_EQ(global.GetSourcePoint(4096), 2u);
    EXPECT_EQ(global.GetSourcePoint(4097), 3u);

    SendTo(&global, M_ALL_SET_CURRENT_STORE, {3, 4, 5, 6});
    EXPECT_EQ(global.GetSourcePoint(4098), 6u);
    EXPECT_EQ(Of(recorder, 4098).back().GetUBYTE(0), 6);
}

TEST_F(GlobalMeteringTest, ShortMessagesAreRefused)
{
    std::unique_ptr<cNonVolatileStorageManager> storage = Storage();
    cMeteringSourcesGlobal global(storage.get());
    SendTo(&global, M_ALL_SET_CURRENT_STORE, {});
    SendTo(&global, M_ALL_SET_CURRENT_STORE, {3, 1, 2});
    SendTo(&global, M_ALL_SET_CURRENT_STORE, {2, 1});
    SendTo(&global, 4097, {});
    EXPECT_EQ(mLog.Count("too short"), 4);
    EXPECT_EQ(global.GetSourcePoint(4096), 5u);
    EXPECT_EQ(global.GetSourcePoint(4097), 15u);
}

TEST_F(GlobalMeteringTest, NewSubscriberIsToldTheValueAtOnce)
{
    std::unique_ptr<cNonVolatileStorageManager> storage = Storage();
    cMeteringSourcesGlobal global(storage.get());
    cRecordingObject recorder("Recorder");
    Subscribe(&global, 4097, recorder, true);
    const std::vector<cJXNetMessage> sync = Of(recorder, 4097);
    ASSERT_EQ(sync.size(), 1u);
    EXPECT_EQ(sync[0].mLength, 1);
    EXPECT_EQ(sync[0].GetUBYTE(0), 15);

    recorder.Clear();
    cRecordingObject other("Other");
    SendTo(&global, 4097, {11}, other.GetHandle());
    EXPECT_EQ(global.GetSourcePoint(4097), 11u);
    ASSERT_EQ(Of(recorder, 4097).size(), 1u);
    EXPECT_EQ(Of(recorder, 4097)[0].GetUBYTE(0), 11);
}

TEST_F(GlobalMeteringTest, ABrokenGuardRestoresTheDefaults)
{
    std::unique_ptr<cNonVolatileStorageManager> storage = Storage();
    {
        cMeteringSourcesGlobal global(storage.get());
        SendTo(&global, 4097, {11});
    }
    UWORD guard = 0;
    std::memcpy(&guard, storage->GetStartAddress(), sizeof guard);
    EXPECT_EQ(guard, 0xA55A);
    std::memcpy(&guard, storage->GetStartAddress() + 14, sizeof guard);
    EXPECT_EQ(guard, 0x12AC);

    storage->SetAllocationPosition(0);
    {
        cMeteringSourcesGlobal global(storage.get());
        EXPECT_EQ(global.GetSourcePoint(4097), 11u); // intact block kept
    }
    storage->GetStartAddress()[15] ^= 0xFF;
    storage->SetAllocationPosition(0);
    cMeteringSourcesGlobal global(storage.get());
    EXPECT_EQ(global.GetSourcePoint(4096), 5u);
    EXPECT_EQ(global.GetSourcePoint(4097), 15u);
    EXPECT_EQ(global.GetSourcePoint(4098), 2u);
    std::memcpy(&guard, storage->GetStartAddress() + 14, sizeof guard);
    EXPECT_EQ(guard, 0x12AC);
}
