#include "StageBox/Core/USBDriverDSP.h"

#include "RecordingRack.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
void QueueMany(cUSBDriverDSP& driver, ULONG count)
{
    for (ULONG i = 0; i < count; ++i)
        driver.QueueCommand(0x100000 | (i & 0xFFFF), i, 0);
}
} // namespace

TEST(USBDriverDSP, RingWrapsOverItsOldestEntryWithoutADevice)
{
    cLogCapture log;
    sPCRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x61);
    QueueMany(driver, 16385);
    EXPECT_EQ(driver.GetWriteIndex(0), 1);
    EXPECT_EQ(driver.GetReadIndex(0), 0);
    ULONG command = 0;
    ULONG value = 0;
    driver.GetEntry(0, 0, &command, &value);
    EXPECT_EQ(value, 16384u); // the first entry was overwritten by the last command
    EXPECT_EQ(driver.GetWriteIndex(1), 0);
    EXPECT_EQ(driver.GetOverflowCount(0), 0u);
    EXPECT_TRUE(log.Reports().empty());
}

TEST(USBDriverDSP, RingLapIsCountedAndReportedWithADevice)
{
    cLogCapture log;
    sRecordingRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x62);
    QueueMany(driver, 16385);
    EXPECT_EQ(driver.GetWriteIndex(0), 1);
    EXPECT_EQ(driver.GetOverflowCount(0), 1u);
    EXPECT_EQ(log.Count("DSP command ring 0 of bus 0x62 overflowed"), 1);
    EXPECT_EQ(rack.mDevice.FrameCount(), 0u); // queuing alone never reaches the device
}

TEST(USBDriverDSP, SuspendedDriverDropsCommandsUntilResumed)
{
    sPCRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x61);
    driver.SetSuspended(true);
    driver.QueueCommand(0x500005, 7, 1);
    EXPECT_EQ(driver.GetWriteIndex(1), 0);
    driver.SetSuspended(false);
    driver.QueueCommand(0x500005, 7, 1);
    EXPECT_EQ(driver.GetWriteIndex(1), 1);
    EXPECT_FALSE(driver.IsSuspended());
}

TEST(USBDriverDSP, ReadResultsStayZeroOnThePCAndRingTwoHasNone)
{
    sPCRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x61);
    driver.QueueCommand(0x70005C, 0, 0);
    driver.ServiceManager();
    EXPECT_EQ(driver.GetReadResult(0), 0u);
    EXPECT_EQ(driver.GetReadResult(2), 0u);
    EXPECT_FALSE(driver.USBSetup());
    EXPECT_EQ(driver.GetReadIndex(0), 0); // nothing was carried
}

TEST(USBDriverDSP, TransactionWithOnlyRingOneReadingSendsTheExactFrame)
{
    sRecordingRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x63);
    driver.QueueCommand(0x70005C, 0, 1);
    ASSERT_TRUE(driver.CheckDSPCommandBuffers());
    const std::vector<cRecordingUSBDevice::tFrame> frames = rack.mDevice.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], Bytes({0x00, 0x1A, 0x02, 0x00, 0x00, 0x00, 0x10, 0x63, 0x40, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                                0x5C, 0x00, 0x70, 0x00, 0, 0, 0, 0}));

    std::vector<UBYTE> reply = LittleEndian(0xAAAA);
    const std::vector<UBYTE> ring1 = LittleEndian(57);
    reply.insert(reply.end(), ring1.begin(), ring1.end());
    rack.mDevice.QueueReply(reply);
    driver.USBReturn();
    EXPECT_EQ(driver.GetReadResult(1), 57u);
    EXPECT_EQ(driver.GetReadResult(0), 0u); // ring 0 was not in the transaction
    EXPECT_EQ(driver.GetReadIndex(1), 1);
    EXPECT_FALSE(driver.CheckDSPCommandBuffers());
}

TEST(USBDriverDSP, ManagerCarriesEveryQueuedWriteWithADevice)
{
    sRecordingRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x64);
    driver.QueueCommand(0x500005, 7, 0);
    driver.QueueCommand(0x100010, 0x123456, 0);
    driver.QueueCommand(0x180001, 9, 1);
    driver.ServiceManager();
    EXPECT_TRUE(rack.mDevice.HasDSPCommand(0x64, 0x500005, 7));
    EXPECT_TRUE(rack.mDevice.HasDSPCommand(0x64, 0x100010, 0x123456));
    EXPECT_TRUE(rack.mDevice.HasDSPCommand(0x64, 0x180001, 9));
    // One command per chip per transaction: two frames, the second with ring 1 empty.
    ASSERT_EQ(rack.mDevice.BusTransfers(0x64).size(), 2u);
    EXPECT_EQ(rack.mDevice.BusTransfers(0x64)[0].mDirection, 0x41);
    EXPECT_EQ(driver.GetReadIndex(0), 2);
    EXPECT_EQ(driver.GetReadIndex(1), 1);
}

TEST(USBDriverDSP, DisabledDriverWithNothingLeftMarksItselfSuspended)
{
    sRecordingRack rack;
    cUSBDriverDSP driver(&rack.mManager, 0x61);
    driver.QueueCommand(0x500005, 7, 0);
    rack.mManager.SetDriversSuspended(true);
    EXPECT_FALSE(driver.IsSuspended());
    // The queued entry is drained without being sent, then the driver goes quiet.
    ASSERT_TRUE(driver.CheckDSPCommandBuffers());
    driver.USBReturn();
    EXPECT_FALSE(driver.CheckDSPCommandBuffers());
    EXPECT_TRUE(driver.IsSuspended());
    EXPECT_TRUE(rack.mDevice.DSPCommands(0x61).empty());
}
