#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/DspDiagnosticManager.h"
#include "StageBox/Core/USBDriverDSP.h"

#include "RecordingRack.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
class DSPManagerTest : public cRegistryFixture
{
protected:
    // The answers of the ten chips to the start-up check, in the order they are asked.
    void QueueCheckReplies(int failing = -1)
    {
        for (int i = 0; i < 10; ++i)
        {
            std::vector<UBYTE> reply(8, 0);
            reply[4 * (i % 2)] = i == failing ? 56 : 57;
            mRack.mDevice.QueueReply(reply);
        }
    }
    std::vector<cJXNetMessage> Replies(cRecordingObject& asker)
    {
        std::vector<cJXNetMessage> found;
        for (const cJXNetMessage& m : asker.Received())
            if (m.mMethod == M_REPLY_OK)
                found.push_back(m);
        return found;
    }
    void SendRequest(cNetObject* target, UWORD method, std::initializer_list<int> bytes, UWORD source)
    {
        cJXNetMessage message = MakeMessage(target->GetHandle(), method, static_cast<UWORD>(bytes.size()), source);
        UWORD at = 0;
        for (int b : bytes)
            message.SetUBYTE(static_cast<UBYTE>(b), at++);
        Send(message);
        Drain();
    }

    cLogCapture mLog;
    sRecordingRack mRack;
};

ULONG HalfQ23(double value)
{
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(value * 0.5 * 8388608.0)));
}
} // namespace

TEST(DSPM5637x, WritesAndAddressChecks)
{
    cLogCapture log;
    sPCRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x61);
    cDSPM5637x dsp(&driver, 1);
    dsp.WriteULONGXMem(5, 7);
    ULONG command = 0;
    ULONG value = 0;
    driver.GetEntry(1, 0, &command, &value);
    EXPECT_EQ(command, 0x500005u);
    EXPECT_EQ(value, 7u);

    dsp.WriteULONGYMem(0x10000, 1);
    dsp.WriteULONGXMem(0x10000, 1);
    dsp.WriteULONGPMem(0x12345, 1);
    EXPECT_TRUE(log.Contains("YMem - Address out-of-range, 10000"));
    EXPECT_TRUE(log.Contains("XMem - Address out-of-range, 10000"));
    EXPECT_TRUE(log.Contains("PMem - Address out-of-range, 12345"));
    EXPECT_EQ(driver.GetWriteIndex(1), 1);

    // A block that runs off the end keeps the words that fit.
    const ULONG values[3] = {1, 2, 3};
    dsp.WritePMemBlock(values, 0xFFFE, 3);
    EXPECT_EQ(driver.GetWriteIndex(1), 3);
    driver.GetEntry(1, 2, &command, &value);
    EXPECT_EQ(command, 0x180000u | 0xFFFF);
    EXPECT_EQ(value, 2u);

    EXPECT_EQ(dsp.ReadULONGYMem(9), 0u);
    driver.GetEntry(1, 3, &command, &value);
    EXPECT_EQ(command, 0x300009u);
}

TEST_F(DSPManagerTest, PCStartUpSkipsBootAndCheck)
{
    sPCRack pc;
    cDSPManager manager(&pc.mManager);
    EXPECT_EQ(manager.GetStatus(), cDSPManager::STATUS_OK);
    ASSERT_NE(manager.GetDiagnosticManager(), nullptr);
    EXPECT_STREQ(manager.GetDiagnosticManager()->GetObjectName(), "DSP Diagnostic Manager");
    // Monitor DSP 0: images, band bank, tail, levels, flags, buffers, Y[300].
    EXPECT_EQ(manager.GetMonitorBusDriver()->GetWriteIndex(0), 128 + 128 + 160 + 15 + 2 + 4 + 4 + 1);
    EXPECT_EQ(manager.GetMonitorBusDriver()->GetWriteIndex(1), 128 + 128 + 2 + 4 + 4 + 1);
    EXPECT_EQ(manager.GetFxBusDriver(3)->GetWriteIndex(1), 128 + 128 + 16 + 1);

    EXPECT_EQ(manager.GetFxDSP(7)->GetRing(), 1);
    EXPECT_EQ(manager.GetFxDSP(7)->GetDriver(), manager.GetFxBusDriver(3));
    EXPECT_EQ(manager.GetFxDSP(8), nullptr);
    EXPECT_TRUE(mLog.Contains("DSPNumber = 8, out of range!"));
    EXPECT_EQ(manager.GetMonitorDSP(2), nullptr);
    EXPECT_TRUE(mLog.Contains("DSPNumber = 2, out of range!"));
}

TEST_F(DSPManagerTest, StartUpWithADeviceBootsWritesAndChecks)
{
    QueueCheckReplies();
    cDSPManager manager(&mRack.mManager);
    EXPECT_EQ(manager.GetStatus(), cDSPManager::STATUS_OK);
    EXPECT_NE(manager.GetDiagnosticManager(), nullptr);

    const std::vector<cRecordingUSBDevice::sBusTransfer> boot = mRack.mDevice.BusTransfers(0x60);
    ASSERT_EQ(boot.size(), 4098u);
    EXPECT_EQ(boot[0].mDirection, 0x41);
    ASSERT_EQ(boot[0].mPayload.size(), 40u);
    EXPECT_EQ(boot[0].mPayload[0], 0x00);
    EXPECT_EQ(boot[0].mPayload[1], 0x08); // 2048, least significant byte first
    EXPECT_EQ(boot[0].mPayload[37], 0x08);
    EXPECT_EQ(boot[1].mPayload, std::vector<UBYTE>(40, 0));
    EXPECT_EQ(mRack.mDevice.Frames()[0].size(), 50u);

    // Every start-up write reached its chip's bus and ring.
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x61, 0x100000 | 2048, HalfQ23(-0.999097651)));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x61, 0x100000 | (2048 + 5 * 15 + 4), HalfQ23(0.014020017)));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x61, 0x100000 | (2048 + 5 * 31 + 1), HalfQ23(-1.1974331)));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x61, 0x100000 | 2203, 0xFF933DA4));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x61, 0x100000 | 2213, static_cast<ULONG>(-981858)));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x61, 0x100000 | 2219, 0x7FFFFF));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x61, 0x500000 | 4169, 0x34000));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x63, 0x500000 | 0x201, 0x78));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x63, 0x500000 | 0x56, 0x8000));
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x65, 0x100000 | 300, 0x555555));
    for (const cRecordingUSBDevice::sDSPCommand& c : mRack.mDevice.DSPCommands(0x61))
    {
        if (c.mCommand == (0x500000u | 4168))
        {
            EXPECT_EQ(c.mValue, c.mRing == 0 ? 0x2000u : 0x30000u);
        }
    }
    // The ten checks read X[92].
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x65, 0x700000 | 92, 0));
    EXPECT_EQ(manager.GetMonitorBusDriver()->GetReadIndex(0), manager.GetMonitorBusDriver()->GetWriteIndex(0));
}

TEST_F(DSPManagerTest, AChipThatDoesNotAnswerStopsStartUp)
{
    QueueCheckReplies(5); // FX DSP 3
    cDSPManager manager(&mRack.mManager);
    EXPECT_EQ(manager.GetStatus(), cDSPManager::STATUS_DSP_FAILED);
    EXPECT_TRUE(mLog.Contains("FX DSP number 3 failed"));
    EXPECT_EQ(manager.GetDiagnosticManager(), nullptr);
    EXPECT_NE(manager.GetFxDSP(3), nullptr);
}

TEST_F(DSPManagerTest, MonitorChipFailureIsNamed)
{
    cDSPManager manager(&mRack.mManager); // no replies: every chip reads 0
    EXPECT_EQ(manager.GetStatus(), cDSPManager::STATUS_DSP_FAILED);
    EXPECT_TRUE(mLog.Contains("Monitor DSP number 0 failed"));
}

TEST_F(DSPManagerTest, DiagnosticsReadAndWrite)
{
    sPCRack pc;
    cDSPManager manager(&pc.mManager);
    cDspDiagnosticManager* diagnostics = manager.GetDiagnosticManager();
    ASSERT_NE(diagnostics, nullptr);
    cRecordingObject asker("Asker");

    SendRequest(diagnostics, 256, {0, 1, 0x00, 92, 0x00, 2}, asker.GetHandle());
    std::vector<cJXNetMessage> replies = Replies(asker);
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_EQ(replies[0].mLength, 12);
    EXPECT_EQ(std::vector<UBYTE>(replies[0].mData, replies[0].mData + 12),
              Bytes({0x00, 0x5C, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The two reads were queued as X reads on monitor DSP 0's ring.
    ULONG command = 0;
    const UWORD at = manager.GetMonitorBusDriver()->GetWriteIndex(0);
    manager.GetMonitorBusDriver()->GetEntry(0, static_cast<UWORD>(at - 1), &command, nullptr);
    EXPECT_EQ(command, 0x700000u | 93);

    asker.Clear();
    SendRequest(diagnostics, 256, {10, 1, 0, 0, 0, 1}, asker.GetHandle());
    EXPECT_TRUE(mLog.Contains("DSP number out-of-range, DSP Number = 10"));
    SendRequest(diagnostics, 256, {0, 1, 0xFF, 0xFF, 0x00, 2}, asker.GetHandle()); // runs past the memory
    SendRequest(diagnostics, 256, {0, 1, 0, 0}, asker.GetHandle());               // too short
    EXPECT_TRUE(Replies(asker).empty());
    EXPECT_TRUE(mLog.Contains("GetDSPInfo message too short"));

    // A count larger than one reply can carry is capped.
    SendRequest(diagnostics, 256, {4, 9, 0x00, 0x00, 0xFF, 0xFF}, asker.GetHandle());
    replies = Replies(asker);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].GetUWORD(2), cDspDiagnosticManager::MAXIMUM_READ_COUNT);
    EXPECT_EQ(replies[0].mLength, 4 + 4 * cDspDiagnosticManager::MAXIMUM_READ_COUNT);

    cUSBDriverDSP* bus = manager.GetFxBusDriver(0);
    const UWORD before = bus->GetWriteIndex(0);
    SendRequest(diagnostics, 257, {2, 2, 0, 10, 0, 0, 0, 0, 1, 0x23}, 0); // count 0
    SendRequest(diagnostics, 257, {2, 7, 0, 10, 0, 3, 0, 0, 1, 0x23}, 0); // unknown memory
    SendRequest(diagnostics, 257, {2, 2, 0, 10, 0, 3, 0, 0, 1}, 0);       // too short
    EXPECT_EQ(bus->GetWriteIndex(0), before);
    SendRequest(diagnostics, 257, {2, 2, 0, 10, 0, 3, 0, 0, 1, 0x23}, 0);
    EXPECT_EQ(bus->GetWriteIndex(0), before + 3);
    ULONG value = 0;
    bus->GetEntry(0, static_cast<UWORD>(before + 2), &command, &value);
    EXPECT_EQ(command, 0x100000u | 12);
    EXPECT_EQ(value, 0x123u);
}

TEST_F(DSPManagerTest, DiagnosticsReadTheDeviceWhenThereIsOne)
{
    QueueCheckReplies();
    cDSPManager manager(&mRack.mManager);
    ASSERT_NE(manager.GetDiagnosticManager(), nullptr);
    cRecordingObject asker("Asker");
    // FX DSP 1 sits on ring 1 of bus 0x62.
    std::vector<UBYTE> reply = LittleEndian(0);
    const std::vector<UBYTE> value = LittleEndian(0xABCDEF);
    reply.insert(reply.end(), value.begin(), value.end());
    mRack.mDevice.QueueReply(reply);
    SendRequest(manager.GetDiagnosticManager(), 256, {3, 2, 0, 7, 0, 1}, asker.GetHandle());
    const std::vector<cJXNetMessage> replies = Replies(asker);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].GetULONG(4), 0xABCDEFu);
    EXPECT_TRUE(mRack.mDevice.HasDSPCommand(0x62, 0x300007, 0));
}
