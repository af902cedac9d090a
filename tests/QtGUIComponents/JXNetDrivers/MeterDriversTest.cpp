#include "DriverTestSupport.h"

#include "JXNet/Core/MeterNet.h"
#include "QtGUIComponents/JXNetDrivers/MeterWidgetDisplayDriver.h"
#include "QtGUIComponents/JXNetDrivers/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/JXNetDrivers/StereoReadyMeterDriverWrapper.h"
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QPointer>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr SWORD kMinus60dB = -15360;
constexpr SWORD kPlus6dB = 1536;

class MeterDriversTest : public cDriverFixture
{
protected:
    // A meter of the given type, set up unless told not to.
    static std::unique_ptr<cMeterWidget> Meter(unsigned type, bool setUp = true)
    {
        auto meter = std::make_unique<cMeterWidget>(nullptr);
        meter->resize(12, 102);
        if (setUp)
            meter->Setup(kMinus60dB, kPlus6dB, type, nullptr, 0);
        return meter;
    }
    // A level as a source sends it to the meter's net object.
    static void SendLevel(cMeterWidgetDisplayDriver* driver, SWORD level)
    {
        cJXNetMessage message = MakeMessage(driver->GetMeterNet()->GetHandle(), M_METER_LEVEL, 2);
        message.SetSWORD(level, 0);
        Send(message);
        Drain();
    }
    static void SendLevelAndPeak(cMeterWidgetDisplayDriver* driver, SWORD level, SWORD peak)
    {
        cJXNetMessage message = MakeMessage(driver->GetMeterNet()->GetHandle(), M_METER_LEVEL_AND_PEAK, 4);
        message.SetSWORD(level, 0);
        message.SetSWORD(peak, 2);
        Send(message);
        Drain();
    }
    static sQueuedLink LinkTo(const char* source, UWORD parameter, const char* meter, UWORD meterParameter,
                              bool remove)
    {
        return {source, parameter, meter, meterParameter, 0, remove ? 1 : 0, 0};
    }

    cLogCapture mLog;
};

TEST_F(MeterDriversTest, LevelsFallSlowlyAndRiseAtOnce)
{
    auto meter = Meter(1); // single levels: the net object's ballistics apply
    auto* wrapper = new cMeterWidgetDriverWrapper(meter.get(), "Pr Meter 01");
    EXPECT_EQ(QStringLiteral("cMeterWidgetDriverWrapper:Pr Meter 01"), wrapper->objectName());
    EXPECT_STREQ("Pr Meter 01", wrapper->GetNetObjectName());
    wrapper->Link("Ch 1 Meter", 4096, 0);
    cMeterWidgetDisplayDriver* driver = wrapper->GetDisplayDriver();

    SendLevel(driver, 0);
    EXPECT_EQ(0, meter->GetLevel());
    const SWORD low = -20 * 256;
    for (int step = 1; step <= 3; ++step)
    {
        SendLevel(driver, low);
        EXPECT_EQ(-384 * step, meter->GetLevel()) << step;
    }
    SendLevel(driver, -256);
    EXPECT_EQ(-256, meter->GetLevel());

    // Unlinking resets: the first level after the next link is shown as it comes.
    wrapper->Unlink();
    EXPECT_FALSE(wrapper->IsLinked());
    EXPECT_TRUE(meter->GetBar()->mUnlinked.load());
    wrapper->Link("Ch 1 Meter", 4096, 0);
    EXPECT_FALSE(meter->GetBar()->mUnlinked.load());
    SendLevel(driver, low);
    EXPECT_EQ(low, meter->GetLevel());

    // A level-and-peak pair passes without ballistics, with the peak never below the level.
    SendLevelAndPeak(driver, -1000, -2000);
    EXPECT_EQ(-1000, meter->GetLevel());

    // New limits apply from a level shown as it comes.
    wrapper->SetBallistics(0x7FFF, -768);
    SendLevel(driver, low);
    EXPECT_EQ(low, meter->GetLevel());
    SendLevel(driver, 0);
    SendLevel(driver, low);
    EXPECT_EQ(-768, meter->GetLevel());
}

TEST_F(MeterDriversTest, RelinkingTakesTheOldLinkDownFirst)
{
    auto meter = Meter(0); // level-and-peak pairs
    cMeterWidgetDriverWrapper wrapper(meter.get(), "Pr Meter 02");
    wrapper.Link("Ch 1 Meter", 4097, 0);
    wrapper.Link("Ch 2 Meter", 4098, 0);
    wrapper.Unlink();
    wrapper.Unlink(); // nothing left to take down
    const std::vector<sQueuedLink> expected = {
        LinkTo("Ch 1 Meter", 4097, "Pr Meter 02", 4097, false),
        LinkTo("Ch 1 Meter", 4097, "Pr Meter 02", 4097, true),
        LinkTo("Ch 2 Meter", 4098, "Pr Meter 02", 4097, false),
        LinkTo("Ch 2 Meter", 4098, "Pr Meter 02", 4097, true),
    };
    EXPECT_EQ(expected, TakeLinks());

    auto single = Meter(2);
    cMeterWidgetDriverWrapper gainReduction(single.get(), "Pr GR Meter");
    gainReduction.Link("Comp GR", 4100, 0);
    EXPECT_EQ(std::vector<sQueuedLink>{LinkTo("Comp GR", 4100, "Pr GR Meter", 4096, false)}, TakeLinks());

    // The source's active flag (parameter 4102) reaches the meter, which redraws only on a change.
    QSignalSpy redraws(single.get(), &cMeterWidget::RequestPixmapUpdate);
    for (UBYTE active : {0, 0, 1})
    {
        cJXNetMessage message =
            MakeMessage(gainReduction.GetDisplayDriver()->GetMeterNet()->GetHandle(), M_METER_OPTION, 1);
        message.SetUBYTE(active, 0);
        Send(message);
        Drain();
    }
    EXPECT_EQ(2, redraws.count());
}

TEST_F(MeterDriversTest, LinksThatCannotBeMadeAreRefused)
{
    auto early = Meter(0, false);
    cMeterWidgetDriverWrapper wrapper(early.get(), "Pr Meter 03");
    wrapper.Link("Ch 1 Meter", 4097, 0);
    EXPECT_TRUE(mLog.Contains("Don't attempt to Link() before Setup()"));
    EXPECT_FALSE(wrapper.IsLinked());

    // A path fills the stored 128 bytes with its terminator at most.
    auto meter = Meter(0);
    cMeterWidgetDriverWrapper linked(meter.get(), "Pr Meter 04");
    const std::string longest(127, 'p');
    const std::string tooLong(128, 'p');
    linked.Link(tooLong.c_str(), 4097, 0);
    EXPECT_TRUE(mLog.Contains("source path longer than 127 characters"));
    EXPECT_FALSE(linked.IsLinked());
    EXPECT_TRUE(TakeLinks().empty());
    linked.Link(longest.c_str(), 4097, 0);
    linked.Unlink();
    const std::vector<sQueuedLink> expected = {
        LinkTo(longest.c_str(), 4097, "Pr Meter 04", 4097, false),
        LinkTo(longest.c_str(), 4097, "Pr Meter 04", 4097, true),
    };
    EXPECT_EQ(expected, TakeLinks());
}

TEST_F(MeterDriversTest, AMeterDeletedFirstTakesItsDriverAlong)
{
    auto* meter = new cMeterWidget(nullptr);
    meter->Setup(kMinus60dB, kPlus6dB, 0, nullptr, 0);
    QPointer<cMeterWidgetDriverWrapper> wrapper = new cMeterWidgetDriverWrapper(meter, "Pr Meter 05");
    wrapper->Link("Ch 1 Meter", 4097, 0);
    ASSERT_NE(nullptr, GetRegistryRouter()->FindObject("Pr Meter 05"));

    // The announcement alone drops the driver; a second one is harmless.
    meter->EmitAboutToBeDeleted();
    EXPECT_EQ(nullptr, wrapper->GetDisplayDriver());
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Pr Meter 05"));
    meter->EmitAboutToBeDeleted();
    delete meter;
    EXPECT_TRUE(wrapper.isNull());

    // A wrapper deleted first unregisters its net object too.
    auto other = Meter(0);
    auto* second = new cMeterWidgetDriverWrapper(other.get(), "Pr Meter 06");
    ASSERT_NE(nullptr, GetRegistryRouter()->FindObject("Pr Meter 06"));
    delete second;
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Pr Meter 06"));
}

TEST_F(MeterDriversTest, AMeterDeletedWhileLevelsArriveIsLeftAlone)
{
    auto* meter = new cMeterWidget(nullptr);
    meter->resize(12, 102);
    meter->Setup(kMinus60dB, kPlus6dB, 1, nullptr, 0);
    meter->show();
    auto* wrapper = new cMeterWidgetDriverWrapper(meter, "Pr Meter 08");
    wrapper->Link("Ch 1 Meter", 4096, 0);
    const UWORD handle = wrapper->GetDisplayDriver()->GetMeterNet()->GetHandle();
    StartDispatch();
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread source([&] {
        for (int i = 0; !stop.load(); ++i)
        {
            cJXNetMessage message = MakeMessage(handle, M_METER_LEVEL, 2);
            message.SetSWORD(SWORD(-(i % 40) * 256), 0);
            Send(message);
            ++sent;
            std::this_thread::yield();
        }
    });
    EXPECT_TRUE(WaitFor([&] { return meter->GetLevel() != SWORD(0x8001); }));
    delete meter;
    const int atDelete = sent.load();
    EXPECT_TRUE(WaitFor([&] { return sent.load() > atDelete + 200; }));
    stop = true;
    source.join();
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Pr Meter 08"));
}

TEST_F(MeterDriversTest, StereoWrapperFeedsBothHalves)
{
    cStereoReadyMeterContainer container(nullptr);
    container.resize(10, 100);
    container.SetupMeters(kMinus60dB, kPlus6dB);
    cStereoReadyMeterDriverWrapper wrapper(&container, "Pr Ch 1 ");
    EXPECT_STREQ("Pr Ch 1 L-M Ch", wrapper.GetNetObjectName());
    EXPECT_STREQ("Pr Ch 1 R Ch", wrapper.GetRightDriver()->GetNetObjectName());

    // Mono: the right parameter 0 links the left meter only.
    wrapper.Link("Ch 1 Meter", 4097, 0, 0, false);
    EXPECT_EQ(std::vector<sQueuedLink>{LinkTo("Ch 1 Meter", 4097, "Pr Ch 1 L-M Ch", 4097, false)}, TakeLinks());
    EXPECT_TRUE(wrapper.IsLeftLinked());
    EXPECT_FALSE(wrapper.IsRightLinked());

    // Stereo without kept links: the switch takes the links down.
    wrapper.SetStereo(true);
    EXPECT_TRUE(container.IsStereo());
    EXPECT_EQ(std::vector<sQueuedLink>{LinkTo("Ch 1 Meter", 4097, "Pr Ch 1 L-M Ch", 4097, true)}, TakeLinks());

    wrapper.Link("Ch 1 Meter", 4097, 4098, 0, true);
    SendLevelAndPeak(wrapper.GetLeftDriver(), -256, 0);
    SendLevelAndPeak(wrapper.GetRightDriver(), -512, 0);
    EXPECT_EQ(-256, container.GetLeftMeter()->GetLevel());
    EXPECT_EQ(-512, container.GetRightMeter()->GetLevel());
    TakeLinks();
    // Kept links survive the switch.
    wrapper.SetStereo(false);
    EXPECT_FALSE(container.IsStereo());
    EXPECT_TRUE(TakeLinks().empty());
    EXPECT_TRUE(wrapper.IsRightLinked());
    wrapper.Unlink();
    EXPECT_EQ(2u, TakeLinks().size());
}

TEST_F(MeterDriversTest, LevelsFromTheDispatchThreadRepaintTheBarOnTheGuiThread)
{
    auto meter = Meter(0);
    meter->show();
    ASSERT_TRUE(WaitFor([&] { return meter->GetBar()->isVisible(); }));
    cMeterWidgetDriverWrapper wrapper(meter.get(), "Pr Meter 07");
    wrapper.Link("Ch 1 Meter", 4097, 0);
    int rects = 0;
    QObject::connect(meter->GetBar(), &cBasicMeterWidget::UpdateThisRect, meter.get(), [&rects](QRect) { ++rects; });
    StartDispatch();
    cJXNetMessage message = MakeMessage(wrapper.GetDisplayDriver()->GetMeterNet()->GetHandle(),
                                        M_METER_LEVEL_AND_PEAK, 4);
    message.SetSWORD(0, 0);
    message.SetSWORD(0, 2);
    Send(message);
    EXPECT_TRUE(WaitFor([&] { return rects == 1; }));
    EXPECT_EQ(0, meter->GetLevel());
    EXPECT_EQ(90, meter->GetBar()->mLevelPixels.load());
}
} // namespace
