#include "JXNet/Core/MeterNet.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotStringDriver.h"
#include "QtGUIComponents/JXNetDrivers/StringNetObject.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace
{
typedef cQtSignalSlotMeterDriver cMeter;
typedef cQtSignalSlotStringDriver cString;

class SignalSlotMeterDriverTest : public cRegistryFixture
{
protected:
    static void SendLevelAndPeak(cNetObject* object, SWORD level, SWORD peak)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), M_METER_LEVEL_AND_PEAK, 4);
        message.SetSWORD(level, 0);
        message.SetSWORD(peak, 2);
        Send(message);
    }
    static void SendLevel(cNetObject* object, SWORD level)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), M_METER_LEVEL, 2);
        message.SetSWORD(level, 0);
        Send(message);
    }
    cLogCapture mLog;
};

using SignalSlotStringDriverTest = SignalSlotMeterDriverTest;

// A QML page with one driver of the given type, created on the test's engine.
std::unique_ptr<QObject> MakePage(QQmlEngine& engine, const char* body)
{
    RegisterJXDriversQmlTypes();
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQml 2.15\nimport JXDrivers 1.0\n") + body, QUrl());
    std::unique_ptr<QObject> root(component.create());
    EXPECT_NE(nullptr, root) << component.errorString().toStdString();
    return root;
}

TEST_F(SignalSlotMeterDriverTest, QmlReadsLevelsOnTheDefaultScale)
{
    QQmlEngine engine;
    std::unique_ptr<QObject> page = MakePage(engine, "QtObject {\n"
                                                     "  property QtObject meter: QtSignalSlotMeterDriver {}\n"
                                                     "  property real level: meter.value\n"
                                                     "  property real peak: meter.peak\n"
                                                     "  property string name: meter.netObjectName\n"
                                                     "  property bool nameIsNull: meter.netObjectName === null\n"
                                                     "  property int bottom: meter.bottomOfMeter\n"
                                                     "  property int attack: meter.attackStep\n"
                                                     "  property int decay: meter.decayStep\n"
                                                     "}\n");
    ASSERT_NE(nullptr, page);
    auto* meter = qobject_cast<cMeter*>(page->property("meter").value<QObject*>());
    ASSERT_NE(nullptr, meter);
    EXPECT_EQ(-0x3C00, page->property("bottom").toInt());
    EXPECT_EQ(0x7FFF, page->property("attack").toInt());
    EXPECT_EQ(-768, page->property("decay").toInt());
    EXPECT_EQ(QString(""), page->property("name").toString());
    EXPECT_FALSE(page->property("nameIsNull").toBool());
    EXPECT_FALSE(meter->netObjectName().isNull());

    struct sCase
    {
        GAIN mLevel;
        GAIN mPeak;
        float mValue;
        float mShownPeak;
    };
    const sCase cases[] = {
        {-0x4000, -0x4000, 0.0f, 0.0f}, // below -60 dB
        {0x0200, 0x0300, 1.0f, 1.0f},   // above 0 dB
        {-0x1E00, -0x2D00, 0.5f, 0.5f}, // a peak below the level shows as the level
        {-0x0F00, 0, 0.75f, 1.0f},
    };
    for (const sCase& c : cases)
    {
        meter->SetMeterValues(c.mLevel, c.mPeak);
        EXPECT_FLOAT_EQ(c.mValue, page->property("level").toFloat()) << c.mLevel;
        EXPECT_FLOAT_EQ(c.mShownPeak, page->property("peak").toFloat()) << c.mLevel;
    }

    // The same level again says nothing about the level.
    QSignalSpy value(meter, QOverload<>::of(&cMeter::ValueChanged));
    QSignalSpy peak(meter, &cMeter::PeakChanged);
    meter->SetMeterValues(-0x0F00, 0);
    EXPECT_EQ(0, value.count());
    EXPECT_EQ(0, peak.count());

    // A range that spans nothing reads 0 instead of dividing by zero.
    meter->setBottomOfMeter(0);
    EXPECT_FLOAT_EQ(0.0f, meter->value());
}

TEST_F(SignalSlotMeterDriverTest, LevelsFromTheDispatchThreadAreAnnouncedOnTheGuiThread)
{
    cMeter meter("Pr Meter 01");
    EXPECT_EQ(QStringLiteral("Pr Meter 01"), meter.netObjectName());
    meter.setNetObjectName(QStringLiteral("Pr Meter 02"));
    EXPECT_EQ(1, mLog.Count("Driver already has a net object"));
    cNetObject* object = meter.GetAudioObject();
    ASSERT_EQ(object, meter.GetMeterNet());

    QThread* const gui = QThread::currentThread();
    std::vector<float> peaks;
    std::atomic<bool> elsewhere{false};
    QObject::connect(&meter, &cMeter::PeakChanged, [&]() {
        if (QThread::currentThread() != gui)
            elsewhere = true;
        peaks.push_back(meter.peak());
    }); // direct: runs where the signal is emitted
    int levels = 0;
    QObject::connect(&meter, QOverload<>::of(&cMeter::ValueChanged), [&]() {
        if (QThread::currentThread() != gui)
            elsewhere = true;
        ++levels;
    });
    StartDispatch();

    // A held peak, then its release: the peak falls to the level and says so.
    SendLevelAndPeak(object, -0x1E00, -0x0F00);
    ASSERT_TRUE(WaitFor([&] { return peaks.size() == 1; }));
    EXPECT_FLOAT_EQ(0.75f, peaks.back());
    SendLevelAndPeak(object, -0x1E00, -0x0F00);
    SendLevelAndPeak(object, -0x1E00, -0x1E00);
    ASSERT_TRUE(WaitFor([&] { return peaks.size() == 2; }));
    EXPECT_FLOAT_EQ(0.5f, peaks.back());
    EXPECT_EQ(1, levels);
    EXPECT_FALSE(elsewhere.load());

    // Steps go to the net object; after a reset the next level is taken as it comes.
    meter.setDecayStep(-256);
    EXPECT_EQ(-256, meter.decayStep());
    SendLevel(object, -0x1E00);
    SendLevel(object, -0x2D00);
    ASSERT_TRUE(WaitFor([&] { return meter.GetLevel() == -0x1F00; }));
    meter.resetMeterBallistics();
    SendLevel(object, -0x3000);
    ASSERT_TRUE(WaitFor([&] { return meter.GetLevel() == -0x3000; }));
    EXPECT_EQ(-0x3000, meter.GetPeak());

    // A step from the network is announced.
    QSignalSpy attack(&meter, &cMeter::attackStepChanged);
    cJXNetMessage step = MakeMessage(object->GetHandle(), M_METER_RISE_STEP, 2);
    step.SetUWORD(0x8100, 0); // offset binary on the wire
    Send(step);
    ASSERT_TRUE(WaitFor([&] { return attack.count() == 1; }));
    EXPECT_EQ(0x0100, meter.attackStep());
    EXPECT_FALSE(elsewhere.load());
}

TEST_F(SignalSlotStringDriverTest, TextsGoOutOnceAndComeBackWithoutEcho)
{
    cString driver("Pr Name 01");
    driver.setNetObjectName(QStringLiteral("Pr Name 02"));
    EXPECT_EQ(1, mLog.Count("Driver already has a net object"));
    EXPECT_EQ(QStringLiteral("Pr Name 01"), driver.netObjectName());
    cStringNetObject* object = driver.GetNetObject();
    ASSERT_NE(nullptr, object);
    cRecordingObject subscriber("Pr Sub", 1);
    cJXNetMessage request = MakeMessage(object->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
    request.SetUWORD(0, 0);
    request.SetUWORD(subscriber.GetHandle(), 2);
    request.SetUWORD(PARAMETER_BASE, 4);
    request.SetUWORD(PARAMETER_BASE, 6);
    request.SetUBYTE(0, 8);
    request.SetUBYTE(0, 9);
    Send(request);
    StartDispatch();
    auto sent = [&] {
        int count = 0;
        for (const cJXNetMessage& m : subscriber.Received())
            count += m.mMethod == PARAMETER_BASE ? 1 : 0;
        return count;
    };

    QSignalSpy changed(&driver, &cString::ValueChanged);
    driver.SetValue(QStringLiteral("Kick"));
    driver.SetValue(QStringLiteral("Kick"));
    EXPECT_EQ(1, changed.count());
    ASSERT_TRUE(WaitFor([&] { return sent() == 1; }));

    // From the network: taken on the GUI thread, not sent back.
    cJXNetMessage text = MakeMessage(object->GetHandle(), PARAMETER_BASE, 6, 0x7777);
    const char snare[] = "Snare";
    for (int i = 0; i < 6; ++i)
        text.SetUBYTE(UBYTE(snare[i]), i);
    Send(text);
    ASSERT_TRUE(WaitFor([&] { return driver.value() == QStringLiteral("Snare"); }));
    EXPECT_EQ(2, changed.count());
    Send(text);
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(2, changed.count());
    EXPECT_EQ(1, sent());
}

TEST_F(SignalSlotStringDriverTest, QmlKeepsTheTextWithoutANetObject)
{
    QQmlEngine engine;
    std::unique_ptr<QObject> page = MakePage(engine, "QtObject {\n"
                                                     "  property QtObject text: QtSignalSlotStringDriver {}\n"
                                                     "  property string shown: text.value\n"
                                                     "  property bool nameIsEmpty: text.netObjectName === ''\n"
                                                     "  function rename() { text.value = 'Vox' }\n"
                                                     "}\n");
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->property("nameIsEmpty").toBool());
    auto* driver = qobject_cast<cString*>(page->property("text").value<QObject*>());
    ASSERT_NE(nullptr, driver);
    QSignalSpy changed(driver, &cString::ValueChanged);
    QMetaObject::invokeMethod(page.get(), "rename");
    EXPECT_EQ(QStringLiteral("Vox"), page->property("shown").toString());
    EXPECT_EQ(1, changed.count());
    EXPECT_EQ(nullptr, driver->GetNetObject());
}
} // namespace
