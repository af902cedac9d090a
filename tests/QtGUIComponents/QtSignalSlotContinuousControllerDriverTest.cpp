#include "JXNet/Core/ContCtrl.h"
#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotContinuousControllerDriver.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace
{
typedef cQtSignalSlotContinuousControllerDriver cDriver;

class QtSignalSlotContinuousControllerDriverTest : public cRegistryFixture
{
protected:
    // Subscribes the recorder to a parameter of the object, as a link would.
    static void Subscribe(cNetObject* source, UWORD parameter, cRecordingObject& recorder)
    {
        cJXNetMessage request = MakeMessage(source->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(recorder.GetHandle(), 2);
        request.SetUWORD(parameter, 4);
        request.SetUWORD(parameter, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(0, 9);
        Send(request);
    }
    static void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
            Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
    }
    static std::vector<UWORD> ValuesOf(cRecordingObject& recorder)
    {
        std::vector<UWORD> values;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mMethod == M_CONTINUOUS_CONTROLLER_VALUE && m.mLength >= 2)
                values.push_back(m.GetUWORD(0));
        return values;
    }
    cLogCapture mLog;
};

TEST_F(QtSignalSlotContinuousControllerDriverTest, NetObjectComesWithTheFirstNameOnly)
{
    cDriver driver;
    QSignalSpy named(&driver, &cDriver::NetObjectNameChanged);
    EXPECT_EQ(nullptr, driver.GetAudioObject());
    EXPECT_TRUE(driver.netObjectName().isNull());
    EXPECT_EQ(0, driver.networkValue());
    EXPECT_EQ(0xFFFF, driver.range());

    driver.setNetObjectName(QString());
    EXPECT_EQ(nullptr, driver.GetAudioObject());
    driver.setNetObjectName(QStringLiteral("Pr Gain 01"));
    cNetObject* first = driver.GetAudioObject();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(QStringLiteral("Pr Gain 01"), driver.netObjectName());
    EXPECT_EQ(1, named.count());

    // A second name keeps the first object: nothing may be left without an owner.
    driver.setNetObjectName(QStringLiteral("Pr Gain 02"));
    EXPECT_EQ(1, mLog.Count("Driver already has a net object"));
    EXPECT_EQ(first, driver.GetAudioObject());
    EXPECT_EQ(QStringLiteral("Pr Gain 01"), driver.netObjectName());
    EXPECT_EQ(1, named.count());

    cDriver named2("Pr Gain 03", 0, 100, 0, 50);
    EXPECT_EQ(QStringLiteral("Pr Gain 03"), named2.netObjectName());
    EXPECT_EQ(0, named2.networkValue());
}

TEST_F(QtSignalSlotContinuousControllerDriverTest, ValuesRangesAndLevelType)
{
    cDriver driver(nullptr, 0, 100, 0, 50);
    QSignalSpy ints(&driver, QOverload<int>::of(&cDriver::ValueChanged));
    QSignalSpy floats(&driver, QOverload<float>::of(&cDriver::ValueChanged));
    QSignalSpy property(&driver, &cDriver::ValuePropertyChanged);
    driver.setValue(0.5f);
    EXPECT_EQ(50, driver.networkValue());
    ASSERT_EQ(1, ints.count());
    EXPECT_EQ(50, ints.at(0).at(0).toInt());
    ASSERT_EQ(1, floats.count());
    EXPECT_FLOAT_EQ(0.5f, floats.at(0).at(0).toFloat());
    EXPECT_EQ(1, property.count());
    EXPECT_EQ(50, driver.property("network_value").toInt());
    EXPECT_FLOAT_EQ(0.5f, driver.property("value").toFloat());

    // Only the low 16 bits of a network value count.
    driver.SetNetworkValue(0x10000 + 75);
    EXPECT_EQ(75, driver.networkValue());
    EXPECT_EQ(75, ints.at(1).at(0).toInt());
    EXPECT_FLOAT_EQ(0.75f, floats.at(1).at(0).toFloat());
    EXPECT_EQ(2, property.count());

    // A range does not clamp the stored value; a reversed one spans nothing.
    QSignalSpy ranged(&driver, &cDriver::rangeChanged);
    driver.setRange(10, 5, false);
    EXPECT_EQ(1, ranged.count());
    EXPECT_EQ(0, driver.range());
    EXPECT_EQ(75, driver.networkValue());
    EXPECT_FLOAT_EQ(0.0f, driver.value());

    // Level type: the minimum is "off" and travels as 0.
    driver.setRange(5, 105, true);
    driver.SetNetworkValue(5);
    EXPECT_EQ(0, driver.GetValue());
    EXPECT_FLOAT_EQ(0.0f, driver.value());
    driver.setValue(0.0f);
    EXPECT_EQ(0, driver.networkValue());
    driver.setValue(-1.0f);
    EXPECT_EQ(0, driver.networkValue());
    driver.setValue(2.0f);
    EXPECT_EQ(105, driver.networkValue());
    EXPECT_EQ(105, driver.GetValue());
}

TEST_F(QtSignalSlotContinuousControllerDriverTest, TicksReadAndInformOnTheDispatchThread)
{
    cDriver driver("Pr Fader 01", 0, 100, 0, 50);
    cRecordingObject subscriber("Pr Subscriber", 4, true);
    auto* controller = static_cast<cContinuousController*>(driver.GetAudioObject());
    Subscribe(controller, M_CONTINUOUS_CONTROLLER_VALUE, subscriber);
    Drain();
    subscriber.Clear();

    int reads = 0;
    int lastRead = -1;
    QObject receiver;
    QObject::connect(&driver, &cDriver::ControllerValueRead, &receiver, [&](int value) {
        ++reads;
        lastRead = value;
    });
    int received = -1;
    QObject::connect(&driver, QOverload<int>::of(&cDriver::ValueChanged), &receiver,
                     [&](int value) { received = value; });

    StartDispatch();
    driver.SetNetworkValue(20);
    QCoreApplication::processEvents();
    received = -1;
    // The subscriber ticks after the controller, so its count tells when the controller's are done.
    Tick(50);
    ASSERT_TRUE(WaitFor([&] { return subscriber.mTicks.load() == 50; }));
    ASSERT_TRUE(WaitFor([&] { return reads == 1; }));
    EXPECT_EQ(20, lastRead);
    EXPECT_TRUE(ValuesOf(subscriber).empty());

    // A change on the GUI thread reaches the subscriber at the next tick, once.
    driver.setValue(0.5f);
    Tick(1);
    ASSERT_TRUE(WaitFor([&] { return subscriber.mTicks.load() == 51; }));
    ASSERT_TRUE(WaitFor([&] { return ValuesOf(subscriber).size() == 1; }));
    EXPECT_EQ(50, ValuesOf(subscriber).front());

    // A value from the network arrives queued on the GUI thread and is not sent back as a change.
    cJXNetMessage set = MakeMessage(controller->GetHandle(), M_CONTINUOUS_CONTROLLER_VALUE, 2);
    set.SetUWORD(70, 0);
    Send(set);
    ASSERT_TRUE(WaitFor([&] { return received == 70; }));
    EXPECT_EQ(70, driver.networkValue());
    // The controller passes what it was set on to its subscribers itself, once.
    ASSERT_TRUE(WaitFor([&] { return ValuesOf(subscriber).size() == 2; }));
    subscriber.Clear();
    Tick(2);
    ASSERT_TRUE(WaitFor([&] { return subscriber.mTicks.load() == 53; }));
    EXPECT_TRUE(ValuesOf(subscriber).empty());
    EXPECT_EQ(1, reads);

    // The touched state never changes: no driver touch on a QML control.
    EXPECT_EQ(0, controller->GetStoredTouched());
}

TEST_F(QtSignalSlotContinuousControllerDriverTest, GuiAndNetworkChangeItTogether)
{
    cDriver driver("Pr Fader 02", 0, 1000, 0, 7);
    cRecordingObject marker("Pr Marker", 0, true);
    auto* controller = static_cast<cContinuousController*>(driver.GetAudioObject());
    StartDispatch();
    constexpr int kRounds = 300;
    for (int i = 0; i < kRounds; ++i)
    {
        cJXNetMessage range = MakeMessage(controller->GetHandle(), M_CONTINUOUS_CONTROLLER_RANGE, 7);
        range.SetUWORD(0, 0);
        range.SetUWORD(UWORD(500 + i), 2);
        range.SetUBYTE(i % 2 ? 255 : 0, 4);
        range.SetUWORD(UWORD(i), 5);
        Send(range);
        Tick(1);
        driver.setValue(float(i % 10) / 10.0f);
        EXPECT_GE(driver.value(), 0.0f);
        EXPECT_LE(driver.value(), 1.0f);
        EXPECT_GE(driver.range(), 500);
    }
    ASSERT_TRUE(WaitFor([&] { return marker.mTicks.load() == kRounds; }));
    EXPECT_EQ(500 + kRounds - 1, driver.range());
}

TEST_F(QtSignalSlotContinuousControllerDriverTest, QmlPageBindsDriverAndFormat)
{
    RegisterJXDriversQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport JXDrivers 1.0\n"
                      "QtObject {\n"
                      "  property QtObject driver: QtSignalSlotContinuousControllerDriver { netObjectName: \"Pr Qml Gain\" }\n"
                      "  property QtObject format: JXCCFormat { jxCCType: JXCCFormat.GAIN_OFFSET_DB;"
                      " decimalPlaces: JXCCFormat.ONE_DECIMAL_PLACE }\n"
                      "  property QtObject hertz: JXCCFormat { jxCCType: JXCCFormat.FREQ_HZ; compressUnits: true }\n"
                      "  property real exponent: 1.0\n"
                      "  property string label: format.interpretValue(driver.network_value, exponent)"
                      " + format.interpretUnits(driver.network_value)\n"
                      "  property string frequency: hertz.interpretValue(0) + hertz.interpretUnits(0, 1.0)\n"
                      "  function half() { driver.setRange(0, 100, false); driver.setValue(0.5) }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(nullptr, root) << component.errorString().toStdString();
    auto* driver = qobject_cast<cDriver*>(root->property("driver").value<QObject*>());
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(QStringLiteral("Pr Qml Gain"), driver->netObjectName());
    EXPECT_NE(nullptr, driver->GetAudioObject());
    EXPECT_EQ(QStringLiteral("-Inf dB"), root->property("label").toString());
    EXPECT_EQ(QStringLiteral("4.0Hz"), root->property("frequency").toString());

    driver->SetNetworkValue(32768 + 256 + 128);
    EXPECT_EQ(QStringLiteral("1.5 dB"), root->property("label").toString());

    QMetaObject::invokeMethod(root.get(), "half");
    EXPECT_EQ(100, driver->range());
    EXPECT_EQ(50, driver->networkValue());
    EXPECT_FLOAT_EQ(0.5f, root->property("driver").value<QObject*>()->property("value").toFloat());
}
} // namespace
