#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/USBDriverBase.h"
#include "KQXCommon/StageBox/VexalinkDriver.h"
#include "KQXCommon/USBManager.h"
#include "KQXCommon/WordClockBNCController.h"
#include "KQXCommon/ZerodBInput.h"
#include "Platform/NullUSBDevice.h"
#include "Platform/RecordingUSBDevice.h"
#include "SubscribeHelpers.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// A driver with a scripted number of transactions that notes every call in a shared log.
class cTestDriver : public cUSBDriverBase
{
public:
    cTestDriver(cUSBManager* manager, int id, std::vector<int>* log = nullptr)
        : cUSBDriverBase(manager), mId(id), mLog(log)
    {
    }
    bool USBSetup() override
    {
        ++mSetupCalls;
        if (mPending == 0)
            return false;
        --mPending;
        return true;
    }
    void USBReturn() override
    {
        if (mLog != nullptr)
            mLog->push_back(mId);
    }
    int mId;
    std::vector<int>* mLog;
    int mPending = 0;
    int mSetupCalls = 0;
};
} // namespace

TEST(USBManager, OrderByPriorityAndRoomForSixtyFour)
{
    cLogCapture log;
    cUSBManager manager(nullptr, nullptr);
    EXPECT_STREQ("Dummy", manager.GetDeviceName());
    EXPECT_FALSE(manager.IsDeviceOpen());
    EXPECT_STREQ("No Device", manager.GetDeviceText());

    cTestDriver first(&manager, 1), second(&manager, 2), third(&manager, 3);
    first.AddToManager(5, 0);
    second.AddToManager(2, 0);
    third.AddToManager(5, 0);
    ASSERT_EQ(3, manager.GetDriverCount());
    EXPECT_EQ(&second, manager.GetDriver(0));
    EXPECT_EQ(&first, manager.GetDriver(1));
    EXPECT_EQ(&third, manager.GetDriver(2));
    EXPECT_EQ(255, manager.GetDriverPriority(3));

    first.RemoveFromManager();
    EXPECT_EQ(2, manager.GetDriverCount());
    EXPECT_EQ(&third, manager.GetDriver(1));
    EXPECT_EQ(nullptr, manager.GetDriver(2));
    first.RemoveFromManager();
    EXPECT_TRUE(log.Contains("Dummy - USB Driver not in list!"));

    std::vector<std::unique_ptr<cTestDriver>> more;
    for (int i = 0; i < 62; ++i)
    {
        more.push_back(std::make_unique<cTestDriver>(&manager, 10 + i));
        more.back()->AddToManager(static_cast<UBYTE>(i), 1);
    }
    ASSERT_EQ(64, manager.GetDriverCount());
    EXPECT_FALSE(log.Contains("No room"));
    first.AddToManager(0, 0);
    EXPECT_TRUE(log.Contains("Dummy - No room for USB Driver!"));
    EXPECT_EQ(64, manager.GetDriverCount());
    for (int i = 0; i < 64; ++i)
        EXPECT_NE(&first, manager.GetDriver(static_cast<UBYTE>(i)));

    // A deleted driver leaves the list instead of dangling in it.
    more.clear();
    EXPECT_EQ(2, manager.GetDriverCount());
}

TEST(USBManager, DriversThatOutliveTheirManagerLeaveItAlone)
{
    auto manager = std::make_unique<cUSBManager>("Gone", nullptr);
    auto listed = std::make_unique<cTestDriver>(manager.get(), 1);
    auto unlisted = std::make_unique<cTestDriver>(manager.get(), 2);
    listed->AddToManager(1, 1);
    manager.reset();
    EXPECT_EQ(nullptr, listed->GetManager());
    // Nothing of the manager is reached any more, not even by its own operations.
    listed->AddToManager(1, 1);
    listed->ServiceManager();
    listed->RemoveFromManager();
    listed.reset();
    unlisted.reset();
}

TEST(USBManager, PeriodsSetTheRequestFlag)
{
    cUSBManager manager("Test", nullptr);
    cTestDriver every3(&manager, 1), never(&manager, 2);
    every3.AddToManager(1, 3);
    never.AddToManager(2, 0);
    std::vector<int> requestedAt;
    for (int tick = 1; tick <= 9; ++tick)
    {
        manager.TickDrivers();
        EXPECT_FALSE(never.IsRequested());
        if (every3.IsRequested())
        {
            requestedAt.push_back(tick);
            every3.SetRequest(false);
        }
    }
    EXPECT_EQ((std::vector<int>{3, 6, 9}), requestedAt);
}

TEST(USBManager, NothingHappensWithoutADevice)
{
    cNullUSBDevice null;
    cUSBManager manager("Rack", nullptr, &null);
    cTestDriver driver(&manager, 1);
    driver.AddToManager(1, 1);
    driver.mPending = 3;
    manager.ServiceDrivers();
    manager.TickDrivers();
    driver.ServiceManager();
    manager.USBSetPortPin(69, true);
    EXPECT_EQ(0, driver.mSetupCalls);
    EXPECT_FALSE(manager.USBGetPortPin(72));
    EXPECT_FALSE(manager.IsDeviceOpen());
}

TEST(USBManager, ServiceServesHigherPrioritiesFirstAndSkipsSuspended)
{
    cRecordingUSBDevice device;
    cUSBManager manager("Rack", nullptr, &device);
    ASSERT_TRUE(manager.IsDeviceOpen());
    std::vector<int> served;
    cTestDriver low(&manager, 9, &served), high(&manager, 1, &served);
    low.AddToManager(20, 0);
    high.AddToManager(3, 0);
    low.mPending = 2;
    high.mPending = 2;
    manager.ServiceDrivers();
    EXPECT_EQ((std::vector<int>{1, 1, 9, 9}), served);

    // Suspend mode: a suspended driver is not even asked.
    served.clear();
    manager.SetDriversSuspended(true);
    EXPECT_TRUE(high.IsSuspended());
    high.SetSuspended(false);
    low.mPending = 1;
    high.mPending = 1;
    const int lowCalls = low.mSetupCalls;
    manager.ServiceDrivers();
    EXPECT_EQ((std::vector<int>{1}), served);
    EXPECT_EQ(lowCalls, low.mSetupCalls);

    // A driver that never runs dry cannot hold the pass forever.
    cLogCapture log;
    manager.SetDriversSuspended(false);
    high.mPending = 1 << 30;
    manager.ServiceDrivers();
    EXPECT_TRUE(log.Contains("USB service pass stopped after", 1));
}

TEST(USBManager, PortPinFramesAndFailures)
{
    cLogCapture log;
    cRecordingUSBDevice device;
    cUSBManager manager("Rack", nullptr, &device);
    manager.USBSetPortPin(69, false);
    manager.USBSetPortPin(12, true);
    ASSERT_EQ(2u, device.FrameCount());
    EXPECT_EQ((cRecordingUSBDevice::tFrame{0x00, 0x05, 0x0B, 69, 0}), device.Frames()[0]);
    EXPECT_EQ(0, device.PortPinState(69));
    EXPECT_EQ(1, device.PortPinState(12));
    EXPECT_EQ(-1, device.PortPinState(13));

    device.SetInputPin(76, true);
    EXPECT_TRUE(manager.USBGetPortPin(76));
    EXPECT_FALSE(manager.USBGetPortPin(72));

    device.SetFlushFails(true);
    manager.USBSetPortPin(1, true);
    EXPECT_TRUE(log.Contains("Flush failed, Rack, Flush refused"));
    device.SetShortWrites(true);
    manager.USBSetPortPin(1, true);
    EXPECT_TRUE(log.Contains("Rack - Error Tx File - Short write"));
}

TEST(RecordingUSBDevice, QueriesBusTransfersByBusAddressAndValue)
{
    cRecordingUSBDevice device;
    // FPGA write: processor bus code 0x75, address 0x0102, two words.
    const cRecordingUSBDevice::tFrame fpga = {0x00, 0x16, 0x02, 0, 0, 0x00, 0x0C, 0x5F, 0x01, 0,
                                              0x75, 0,    0x01, 0x02, 0, 0, 0, 0, 0, 0x2A,
                                              0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    // DSP bus 0x62: ring 0 empty, ring 1 command 0x00200010 value 7 (least significant byte first).
    const cRecordingUSBDevice::tFrame dsp = {0x00, 0x1A, 0x02, 0, 0, 0, 0x10, 0x62, 0x40, 0, 0, 0, 0,
                                             0,    0,    0,    0, 0, 0x10, 0, 0x20, 0, 7, 0, 0, 0};
    device.Write(fpga.data(), fpga.size());
    device.Write(dsp.data(), dsp.size());

    EXPECT_EQ(2u, device.BusTransfers().size());
    ASSERT_EQ(1u, device.BusTransfers(0x62).size());
    EXPECT_EQ(0x40, device.BusTransfers(0x62)[0].mDirection);
    uint64_t word = 0;
    ASSERT_TRUE(device.FindFPGAWord(0x75, 0x0102, &word));
    EXPECT_EQ(0x2Au, word);
    ASSERT_TRUE(device.FindFPGAWord(0x75, 0x0103, &word));
    EXPECT_EQ(0x123456789ABCull, word);
    EXPECT_FALSE(device.FindFPGAWord(0x95, 0x0102, nullptr));
    ASSERT_EQ(1u, device.DSPCommands(0x62).size());
    EXPECT_EQ(1, device.DSPCommands(0x62)[0].mRing);
    EXPECT_TRUE(device.HasDSPCommand(0x62, 0x00200010, 7));
    EXPECT_FALSE(device.HasDSPCommand(0x61, 0x00200010, 7));

    device.QueueReply({1, 2});
    UBYTE reply[3] = {9, 9, 9};
    EXPECT_EQ(3, device.Read(reply, 3));
    EXPECT_EQ(1, reply[0]);
    EXPECT_EQ(2, reply[1]);
    EXPECT_EQ(0, reply[2]);
}

class USBRackObjects : public cRegistryFixture
{
};

TEST_F(USBRackObjects, ZerodBInputPutsChangesBack)
{
    cZerodBInput input("Zero dB Mic-Pre");
    cRecordingObject a("A"), b("B");
    SubscribeLocal(input, a, 4096);
    SubscribeLocal(input, b, 4096);
    SubscribeLocal(input, a, 4098, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(a, 4098).size());
    EXPECT_EQ(1, ReceivedWithMethod(a, 4098)[0].GetUBYTE(0));
    a.Clear();

    cJXNetMessage set = MakeMessage(input.GetHandle(), 4096, 2, a.GetHandle(), 0);
    set.SetUWORD(0x9300, 0);
    Send(set);
    Drain();
    for (cRecordingObject* r : {&a, &b})
    {
        const std::vector<cJXNetMessage> got = ReceivedWithMethod(*r, 4096);
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(0x9400, got[0].GetUWORD(0));
    }
    a.Clear();
    b.Clear();

    struct sCase
    {
        UWORD mMethod;
        UWORD mLength;
        UWORD mValue;
        bool mAnswered;
    };
    const sCase cases[] = {
        {4096, 2, 0x9400, false}, {4097, 1, 0, false}, {4097, 1, 2, true},  {4098, 1, 1, false},
        {4098, 1, 0, true},       {4099, 2, 0x8000, false}, {4100, 2, 1, true}, {4096, 1, 0x94, false},
    };
    cLogCapture log;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        SubscribeLocal(input, b, c.mMethod);
        Drain();
        b.Clear();
        cJXNetMessage m = MakeMessage(input.GetHandle(), c.mMethod, c.mLength, 0, 0);
        if (c.mLength == 2)
            m.SetUWORD(c.mValue, 0);
        else
            m.SetUBYTE(static_cast<UBYTE>(c.mValue), 0);
        Send(m);
        Drain();
        EXPECT_EQ(c.mAnswered ? 1u : 0u, ReceivedWithMethod(b, c.mMethod).size());
    }
    EXPECT_TRUE(log.Contains("Message too short for method 4096"));
}

TEST_F(USBRackObjects, WordClockStateSurvivesRestart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("nvm.bin");
    cRecordingUSBDevice device;
    cUSBManager manager("Rack", nullptr, &device);
    {
        cNonVolatileStorageManager storage(file, 4096, false, false);
        cWordClockBNCController controller(&manager, "StageBox Word Clock BNC controller", 69, &storage);
        EXPECT_TRUE(controller.GetState());
        EXPECT_EQ(0, device.PortPinState(69));

        cRecordingObject asker("Asker");
        cJXNetMessage store = MakeMessage(controller.GetHandle(), M_ALL_SET_CURRENT_STORE, 2, asker.GetHandle());
        store.SetUBYTE(2, 0);
        store.SetUBYTE(0, 1);
        cLogCapture log;
        Send(store);
        Drain();
        EXPECT_TRUE(controller.GetState());
        EXPECT_TRUE(log.Contains("Mismatch version numbers"));

        store.SetUBYTE(1, 0);
        Send(store);
        Send(MakeMessage(controller.GetHandle(), M_ALL_GET_CURRENT_STORE, 0, asker.GetHandle()));
        Drain();
        EXPECT_FALSE(controller.GetState());
        EXPECT_EQ(1, device.PortPinState(69));
        const std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
        ASSERT_EQ(1u, replies.size());
        ASSERT_EQ(2, replies[0].mLength);
        EXPECT_EQ(1, replies[0].GetUBYTE(0));
        EXPECT_EQ(0, replies[0].GetUBYTE(1));
    }
    device.Clear();
    cNonVolatileStorageManager storage(file, 4096, false, false);
    cWordClockBNCController controller(&manager, "StageBox Word Clock BNC controller", 69, &storage);
    EXPECT_FALSE(controller.GetState());
    EXPECT_EQ(1, device.PortPinState(69));

    cRecordingObject watcher("Watcher");
    SubscribeLocal(controller, watcher, 4096, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(watcher, 4096).size());
    EXPECT_EQ(0, ReceivedWithMethod(watcher, 4096)[0].GetUBYTE(0));
    cJXNetMessage set = MakeMessage(controller.GetHandle(), 4096, 1, 0, 0);
    set.SetUBYTE(1, 0);
    Send(set);
    Drain();
    EXPECT_TRUE(controller.GetState());
    EXPECT_EQ(0, device.PortPinState(69));
    EXPECT_EQ(2u, ReceivedWithMethod(watcher, 4096).size());
}

TEST(USBManager, ListChangesAndServiceFromTwoThreads)
{
    cRecordingUSBDevice device;
    cUSBManager manager("Rack", nullptr, &device);
    std::vector<int> served;
    cTestDriver steady(&manager, 1, &served);
    steady.AddToManager(10, 1);
    std::atomic<bool> stop{false};
    std::thread tick([&] {
        while (!stop)
            manager.TickDrivers();
    });
    for (int round = 0; round < 2000; ++round)
    {
        cTestDriver passing(&manager, 2);
        passing.AddToManager(static_cast<UBYTE>(round % 20), 1);
        passing.RemoveFromManager();
    }
    stop = true;
    tick.join();
    EXPECT_EQ(1, manager.GetDriverCount());
    EXPECT_EQ(&steady, manager.GetDriver(0));
}

namespace
{
class cWatchedVexalinkDriver : public cVexalinkDriver
{
public:
    using cVexalinkDriver::cVexalinkDriver;
    std::vector<std::pair<int, int>> mChanges;

protected:
    void LinkStateChanged(UBYTE oldState, UBYTE newState) override { mChanges.emplace_back(oldState, newState); }
};
} // namespace

TEST(USBManager, TheVexalinkDriverJoinsEveryTwentyFifthTickAndReportsOnlyRealLinkChanges)
{
    cUSBManager manager("Test", nullptr);
    {
        cWatchedVexalinkDriver driver(&manager, 43, 0x01020304u, 0x0506u, "Vexalink Status Test");
        ASSERT_EQ(1, manager.GetDriverCount());
        EXPECT_EQ(16, manager.GetDriverPriority(0));
        int requests = 0;
        for (int tick = 1; tick <= 50; ++tick)
        {
            manager.TickDrivers();
            if (driver.IsRequested())
            {
                EXPECT_EQ(0, tick % 25) << tick;
                ++requests;
                driver.SetRequest(false);
            }
        }
        EXPECT_EQ(2, requests);

        EXPECT_EQ(1, driver.GetLinkState());
        driver.SetLinkState(1);
        driver.SetLinkState(3);
        driver.SetLinkState(3);
        driver.SetLinkState(0);
        EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}, {3, 0}}), driver.mChanges);
    }
    // A deleted driver leaves its manager's list.
    EXPECT_EQ(0, manager.GetDriverCount());
}
