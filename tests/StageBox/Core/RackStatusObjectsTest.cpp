#include "KQXCommon/USBManager.h"
#include "Platform/RecordingUSBDevice.h"
#include "StageBox/Core/DateTimeManager.h"
#include "StageBox/Core/DateTimeUSBDriver.h"
#include "StageBox/Core/PSUStatusMonitor.h"
#include "StageBox/Core/PSUStatusMonitorDriver.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/SystemBusyStatusManager.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace
{
void Subscribe(const cNetObject& source, const cNetObject& subscriber, UWORD method, bool sync = false)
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

std::vector<cJXNetMessage> With(cRecordingObject& recorder, UWORD method)
{
    std::vector<cJXNetMessage> result;
    for (const cJXNetMessage& m : recorder.Received())
        if (m.mMethod == method)
            result.push_back(m);
    return result;
}

std::vector<UBYTE> Bytes(const cJXNetMessage& m)
{
    return std::vector<UBYTE>(m.mData, m.mData + m.mLength);
}

cJXNetMessage BusyFrom(const cNetObject& manager, UWORD connection, UBYTE busy, UBYTE reason)
{
    cJXNetMessage m = MakeMessage(manager.GetHandle(), 4096, 2, 7, connection);
    m.SetUBYTE(busy, 0);
    m.SetUBYTE(reason, 1);
    return m;
}

cJXNetMessage Hold(const cNetObject& manager, UWORD ticks)
{
    cJXNetMessage m = MakeMessage(manager.GetHandle(), 4098, 2, 7, 0);
    m.SetUWORD(ticks, 0);
    return m;
}
} // namespace

class RackStatusObjects : public cRegistryFixture
{
};

TEST_F(RackStatusObjects, SystemBusyListAndConnectionLoss)
{
    cLogCapture log;
    cSystemBusyStatusManager manager;
    cRecordingObject screen("Screen");
    Subscribe(manager, screen, 4097);
    Drain();
    screen.Clear();

    // Messages from other connections arrive on the dispatch thread; here they are handed in directly.
    cJXNetMessage busy = BusyFrom(manager, 3, 1, 5);
    manager.EntrypointMessage(busy);
    Drain();
    ASSERT_EQ(1u, With(screen, 4097).size());
    EXPECT_EQ((std::vector<UBYTE>{1, 1, 3, 1, 5}), Bytes(With(screen, 4097)[0]));
    EXPECT_TRUE(manager.IsBusy());

    // Busy without a reason is no entry.
    cJXNetMessage noReason = BusyFrom(manager, 4, 1, 0);
    manager.EntrypointMessage(noReason);
    GetRegistryRouter()->RemoveConnectionFromObjects(3, true);
    Drain();
    ASSERT_EQ(3u, With(screen, 4097).size());
    EXPECT_EQ((std::vector<UBYTE>{1, 1, 3, 1, 5}), Bytes(With(screen, 4097)[1]));
    EXPECT_EQ((std::vector<UBYTE>{0, 0}), Bytes(With(screen, 4097)[2]));
    EXPECT_FALSE(manager.IsBusy());

    // Connection ids above 70 and short messages are refused.
    screen.Clear();
    cJXNetMessage tooHigh = BusyFrom(manager, 71, 1, 5);
    manager.EntrypointMessage(tooHigh);
    cJXNetMessage shortBusy = MakeMessage(manager.GetHandle(), 4096, 1, 7, 2);
    manager.EntrypointMessage(shortBusy);
    Drain();
    EXPECT_TRUE(With(screen, 4097).empty());
    EXPECT_TRUE(log.Contains("Busy status from unknown connection 71 refused"));
    EXPECT_TRUE(log.Contains("Busy message too short: 1 bytes"));

    cRecordingObject late("Late");
    manager.EntrypointMessage(busy);
    Subscribe(manager, late, 4097, true);
    Drain();
    ASSERT_EQ(1u, With(late, 4097).size());
    EXPECT_EQ((std::vector<UBYTE>{1, 1, 3, 1, 5}), Bytes(With(late, 4097)[0]));
}

TEST_F(RackStatusObjects, SystemBusyCountdown)
{
    cSystemBusyStatusManager manager;
    cRecordingObject screen("Screen");
    Subscribe(manager, screen, 4097);
    Subscribe(manager, screen, 4098);
    Send(Hold(manager, 100));
    Drain();
    EXPECT_EQ(100, manager.GetCountdown());
    screen.Clear();

    Send(Hold(manager, 50));
    Drain();
    EXPECT_EQ(100, manager.GetCountdown());
    EXPECT_TRUE(With(screen, 4097).empty());
    EXPECT_EQ(1u, With(screen, 4098).size());

    Send(Hold(manager, 150));
    Drain();
    ASSERT_EQ(1u, With(screen, 4097).size());
    EXPECT_EQ((std::vector<UBYTE>{0, 1}), Bytes(With(screen, 4097)[0]));
    screen.Clear();
    for (int i = 0; i < 149; ++i)
        manager.ActionTick();
    Drain();
    EXPECT_TRUE(manager.IsBusy());
    EXPECT_TRUE(With(screen, 4097).empty());
    manager.ActionTick();
    manager.ActionTick();
    Drain();
    ASSERT_EQ(1u, With(screen, 4097).size());
    EXPECT_EQ((std::vector<UBYTE>{0, 0}), Bytes(With(screen, 4097)[0]));
}

TEST_F(RackStatusObjects, DateTimeWithoutAndWithDevice)
{
    cUSBManager none("Rack", nullptr);
    cDateTimeManager manager(&none);
    cRecordingObject clock("Clock");
    Subscribe(manager, clock, 4096);
    Drain();
    cJXNetMessage set = MakeMessage(manager.GetHandle(), 256, 4);
    set.SetULONG(1700000000u, 0);
    Send(set);
    Drain();
    EXPECT_EQ(cDateTimeUSBDriver::REQUEST_WRITE, manager.GetDriver()->GetRequest());
    ASSERT_EQ(1u, With(clock, 4096).size());
    EXPECT_EQ(0, With(clock, 4096)[0].mLength);

    const QDateTime local = QDateTime::fromSecsSinceEpoch(1700000000).toLocalTime();
    EXPECT_EQ(static_cast<ULONG>((local.date().year() << 16) | (local.date().month() << 8) | local.date().day()),
              manager.GetDriver()->GetDateWord());

    cRecordingUSBDevice device;
    cUSBManager rack("Rack", nullptr, &device);
    cDateTimeUSBDriver driver(&rack);
    driver.SetTime(1700000000u);
    rack.ServiceDrivers();
    ASSERT_EQ(1u, device.FrameCount());
    const cRecordingUSBDevice::tFrame frame = device.Frames()[0];
    ASSERT_EQ(12u, frame.size());
    EXPECT_EQ(0x00, frame[0]);
    EXPECT_EQ(0x0C, frame[1]);
    EXPECT_EQ(0x12, frame[2]);
    EXPECT_EQ(0, frame[3]);
    EXPECT_EQ(driver.GetTimeWord() & 0xFF, frame[4]);
    EXPECT_EQ((driver.GetDateWord() >> 16) & 0xFF, frame[10]);
    EXPECT_EQ(cDateTimeUSBDriver::REQUEST_NONE, driver.GetRequest());

    device.Clear();
    device.QueueReply({0x05, 0x04, 0x03, 0x00, 0x01, 0x02, 0xEA, 0x07});
    driver.RequestRead();
    rack.ServiceDrivers();
    ASSERT_EQ(1u, device.FrameCount());
    EXPECT_EQ(1, device.Frames()[0][3]);
    EXPECT_EQ(0x00030405u, driver.GetTimeWord());
    EXPECT_EQ(0x07EA0201u, driver.GetDateWord());
}

TEST_F(RackStatusObjects, PSUStatesReachTheMonitor)
{
    cRecordingUSBDevice device;
    cUSBManager rack("Rack", nullptr, &device);
    cPSUStatusMonitorDriver driver(&rack);
    cPSUStatusMonitor* monitor = driver.GetMonitor();
    ASSERT_STREQ("Corebox PSU Status", monitor->GetObjectName());
    cRecordingObject panel("Panel");
    Subscribe(*monitor, panel, 4097);
    Subscribe(*monitor, panel, 4096, true);
    Drain();
    ASSERT_EQ(1u, With(panel, 4096).size());
    EXPECT_EQ(0, With(panel, 4096)[0].GetUBYTE(0));
    panel.Clear();

    device.SetInputPin(76, true);
    for (int i = 0; i < 24; ++i)
        rack.TickDrivers();
    Drain();
    EXPECT_FALSE(driver.GetPinState(1));
    rack.TickDrivers();
    Drain();
    EXPECT_TRUE(driver.GetPinState(1));
    EXPECT_TRUE(monitor->GetState(1));
    EXPECT_FALSE(monitor->GetState(0));
    ASSERT_EQ(1u, With(panel, 4097).size());
    EXPECT_EQ(1, With(panel, 4097)[0].GetUBYTE(0));
    EXPECT_TRUE(With(panel, 4096).empty());

    // No change, no message.
    for (int i = 0; i < 25; ++i)
        rack.TickDrivers();
    Drain();
    EXPECT_EQ(1u, With(panel, 4097).size());
}

TEST_F(RackStatusObjects, MacAddresses)
{
    cLogCapture log;
    cUSBManager none("Rack", nullptr);
    cStageBoxMacAddressManager absent(&none);
    EXPECT_EQ(0u, absent.GetMacAddress());
    EXPECT_EQ(0u, absent.GetExpanderMacBaseAddress());
    EXPECT_TRUE(log.Reports().empty());

    cRecordingUSBDevice device;
    device.QueueReply({0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    cUSBManager rack("Rack", nullptr, &device);
    cStageBoxMacAddressManager present(&rack);
    EXPECT_EQ((cRecordingUSBDevice::tFrame{0x00, 0x03, 0x14}), device.Frames().at(0));
    EXPECT_EQ(0x665544332211u, present.GetMacAddress());
    EXPECT_EQ(0x665544332212u, present.GetExpanderMacBaseAddress());
    EXPECT_TRUE(log.Contains("Vexalink MAC Address: 66:55:44:33:22:11", 0));
    EXPECT_TRUE(log.Contains("VQ MAC Address Base: 66:55:44:33:22:12", 0));

    device.SetShortReads(true);
    cStageBoxMacAddressManager failed(&rack);
    EXPECT_EQ(0u, failed.GetMacAddress());
}

TEST_F(RackStatusObjects, PSUChangeFromTheTickThreadReachesSubscribers)
{
    cRecordingUSBDevice device;
    cUSBManager rack("Rack", nullptr, &device);
    std::unique_ptr<cPSUStatusMonitorDriver> driver;
    std::unique_ptr<cRecordingObject> panel;
    {
        cRegistryLocker lock;
        driver = std::make_unique<cPSUStatusMonitorDriver>(&rack);
        panel = std::make_unique<cRecordingObject>("Panel");
    }
    StartDispatch();
    Subscribe(*driver->GetMonitor(), *panel, 4096);
    ASSERT_TRUE(WaitFor([&] { return !With(*panel, M_OBJECT_ADD_TO_DELETE_LIST).empty(); }));

    device.SetInputPin(72, true);
    std::thread ticks([&] {
        for (int i = 0; i < 25; ++i)
            rack.TickDrivers();
    });
    ticks.join();
    EXPECT_TRUE(WaitFor([&] { return !With(*panel, 4096).empty(); }));
    EXPECT_TRUE(driver->GetMonitor()->GetState(0));
    mDispatch->Stop();
    cRegistryLocker lock;
    panel.reset();
    driver.reset();
}
