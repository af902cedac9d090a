#include "JXNet/Core/switch.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotSwitchDriver.h"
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
typedef cQtSignalSlotSwitchDriver cSwitch;
typedef cQtSignalSlotListBoxDriver cListBox;

class SignalSlotSwitchDriverTest : public cRegistryFixture
{
protected:
    static void Subscribe(cNetObject* source, cRecordingObject& recorder)
    {
        cJXNetMessage request = MakeMessage(source->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(recorder.GetHandle(), 2);
        request.SetUWORD(PARAMETER_BASE, 4);
        request.SetUWORD(PARAMETER_BASE, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(0, 9);
        Send(request);
    }
    static void Tick() { Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK)); }
    static void SendState(cNetObject* object, UBYTE state)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), PARAMETER_BASE, 1);
        message.SetUBYTE(state, 0);
        Send(message);
    }
    static void SendDelta(cNetObject* object, SWORD delta)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), PARAMETER_BASE + 1, 2);
        message.SetSWORD(delta, 0);
        Send(message);
    }
    static std::vector<UBYTE> States(cRecordingObject& recorder)
    {
        std::vector<UBYTE> states;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mMethod == PARAMETER_BASE && m.mLength >= 1)
                states.push_back(m.GetUBYTE(0));
        return states;
    }
    cLogCapture mLog;
};

using SignalSlotListBoxDriverTest = SignalSlotSwitchDriverTest;

TEST_F(SignalSlotSwitchDriverTest, ValuesAndTheirSignals)
{
    cSwitch driver;
    QSignalSpy property(&driver, &cSwitch::ValuePropertyChanged);
    QSignalSpy integer(&driver, &cSwitch::IntegerValuePropertyChanged);
    QSignalSpy asInt(&driver, QOverload<int>::of(&cSwitch::ValueChanged));
    EXPECT_TRUE(driver.netObjectName().isNull());

    driver.setValue(true);
    driver.setValue(true);
    EXPECT_EQ(1, property.count());
    EXPECT_EQ(1, integer.count());
    EXPECT_EQ(0, asInt.count());
    EXPECT_EQ(1, driver.integerValue());

    // Any non-zero state reads true; beyond 1 the conversion is also reported.
    driver.SetState(2);
    EXPECT_EQ(2, property.count());
    ASSERT_EQ(1, asInt.count());
    EXPECT_EQ(2, asInt.at(0).at(0).toInt());
    EXPECT_TRUE(driver.value());
    EXPECT_EQ(1, mLog.Count("Bad conversion to boolean for UBYTE with value 0x2"));
    driver.SetState(2);
    EXPECT_EQ(2, property.count());

    // Integers keep their low byte.
    driver.SetValue(0x105);
    EXPECT_EQ(5, driver.integerValue());
    EXPECT_EQ(3, integer.count());
    driver.SetValue(5);
    EXPECT_EQ(3, integer.count());
    driver.setValue(false);
    EXPECT_FALSE(driver.value());
    EXPECT_EQ(0, driver.property("integerValue").toInt());
}

TEST_F(SignalSlotSwitchDriverTest, OneNetObjectPerDriver)
{
    cSwitch driver;
    QSignalSpy named(&driver, &cSwitch::netObjectNameChanged);
    driver.setNetObjectName(QString());
    EXPECT_EQ(nullptr, driver.GetAudioObject());
    driver.setNetObjectName(QStringLiteral("Pr Mute 01"));
    cNetObject* first = driver.GetAudioObject();
    ASSERT_NE(nullptr, first);
    driver.setNetObjectName(QStringLiteral("Pr Mute 02"));
    EXPECT_EQ(1, mLog.Count("Driver already has a net object"));
    EXPECT_EQ(first, driver.GetAudioObject());
    EXPECT_EQ(QStringLiteral("Pr Mute 01"), driver.netObjectName());
    EXPECT_EQ(1, named.count());
    driver.ReleaseNetObject();
    EXPECT_EQ(nullptr, driver.GetAudioObject());
    EXPECT_TRUE(driver.netObjectName().isNull());
}

TEST_F(SignalSlotSwitchDriverTest, PolledChangesReachTheNetworkOnlyFromTheTickList)
{
    cSwitch polled("Pr Mute 03", 2, true);
    cSwitch silent("Pr Mute 04", 2, false);
    cRecordingObject first("Pr Sub 1", 1), second("Pr Sub 2", 1);
    cRecordingObject marker("Pr Marker", 0, true);
    Subscribe(polled.GetAudioObject(), first);
    Subscribe(silent.GetAudioObject(), second);
    QObject receiver;
    std::atomic<int> reads{0};
    QObject::connect(&polled, &cSwitch::SwitchRead, &receiver, [&](int) { ++reads; });
    StartDispatch();
    Tick();
    ASSERT_TRUE(WaitFor([&] { return marker.mTicks.load() == 1; }));

    polled.setValue(true);
    silent.setValue(true);
    Tick();
    Tick();
    ASSERT_TRUE(WaitFor([&] { return marker.mTicks.load() == 3; }));
    ASSERT_TRUE(WaitFor([&] { return States(first).size() == 1; }));
    EXPECT_EQ(1, States(first).front());
    EXPECT_TRUE(States(second).empty());
    // Every second poll raises a read.
    EXPECT_TRUE(WaitFor([&] { return reads.load() == 1; }));

    // A state from the network arrives queued on the GUI thread.
    std::vector<bool> fromNetwork;
    QObject::connect(&silent, QOverload<bool>::of(&cSwitch::ValueChanged), &receiver,
                     [&](bool value) { fromNetwork.push_back(value); });
    SendState(silent.GetAudioObject(), 0);
    ASSERT_TRUE(WaitFor([&] { return fromNetwork.size() == 1; }));
    EXPECT_FALSE(fromNetwork.front());
    EXPECT_FALSE(silent.value());
}

TEST_F(SignalSlotSwitchDriverTest, QmlButtonBindsTheDriver)
{
    RegisterJXDriversQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport JXDrivers 1.0\n"
                      "QtObject {\n"
                      "  property QtObject driver: QtSignalSlotSwitchDriver { netObjectName: \"Pr Qml Mute\" }\n"
                      "  property bool on: driver.value\n"
                      "  property int level: driver.integerValue\n"
                      "  function press() { driver.value = !driver.value }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(nullptr, root) << component.errorString().toStdString();
    auto* driver = qobject_cast<cSwitch*>(root->property("driver").value<QObject*>());
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(QStringLiteral("Pr Qml Mute"), driver->netObjectName());
    QMetaObject::invokeMethod(root.get(), "press");
    EXPECT_TRUE(root->property("on").toBool());
    EXPECT_EQ(1, root->property("level").toInt());
    driver->SetState(3);
    EXPECT_EQ(3, root->property("level").toInt());
}

TEST_F(SignalSlotListBoxDriverTest, TableLookups)
{
    cListBox driver(nullptr, {10, 20, 30});
    QSignalSpy index(&driver, &cListBox::CurrentIndexChanged);
    QSignalSpy value(&driver, QOverload<int>::of(&cListBox::ValueChanged));
    EXPECT_EQ(10, driver.GetValue());
    EXPECT_EQ(0, driver.currentIndex());

    // From the network: not in the table means no index and the position 0xFF00.
    driver.SetState(99);
    EXPECT_EQ(99, driver.GetValue());
    EXPECT_EQ(-1, driver.currentIndex());
    EXPECT_EQ(0xFF00, driver.GetPosition());
    EXPECT_EQ(1, index.count());
    EXPECT_EQ(1, value.count());

    driver.SetState(30);
    EXPECT_EQ(2, driver.currentIndex());
    EXPECT_EQ(512, driver.GetPosition());

    // SetValue: only values of the table, and only ValueChanged.
    driver.SetValue(55);
    EXPECT_EQ(30, driver.GetValue());
    EXPECT_EQ(2, value.count());
    driver.SetValue(20);
    EXPECT_EQ(1, driver.currentIndex());
    EXPECT_EQ(3, value.count());
    EXPECT_EQ(2, index.count());

    // SetCurrentIndex: outside the table selects 0; only CurrentIndexChanged.
    driver.SetCurrentIndex(2);
    EXPECT_EQ(30, driver.GetValue());
    EXPECT_EQ(3, index.count());
    driver.SetCurrentIndex(7);
    EXPECT_EQ(0, driver.GetValue());
    EXPECT_EQ(-1, driver.currentIndex());
    EXPECT_EQ(4, index.count());
    driver.SetCurrentIndex(-1);
    EXPECT_EQ(4, index.count());
    EXPECT_EQ(3, value.count());

    driver.ClearValues();
    driver.AppendValue(0);
    driver.AppendValue(7);
    EXPECT_EQ(0, driver.currentIndex());
    EXPECT_EQ(2, driver.GetNumberOfValues());
}

TEST_F(SignalSlotListBoxDriverTest, EncoderStepsStayInTheList)
{
    // Two entries take 3/256 of an entry per step: 43 steps reach the second.
    cListBox two(nullptr, {10, 20});
    for (int i = 0; i < 42; ++i)
        two.ApplyDelta(1);
    EXPECT_EQ(0, two.currentIndex());
    two.ApplyDelta(1);
    EXPECT_EQ(1, two.currentIndex());
    EXPECT_EQ(256, two.GetPosition());
    two.ApplyDelta(5);
    EXPECT_EQ(1, two.currentIndex());
    EXPECT_EQ(256, two.GetPosition());

    struct sCase
    {
        int mEntries;
        SWORD mStart;
        SWORD mDelta;
        int mIndex;
    };
    const sCase cases[] = {
        {2, 0, 32767, 1},    {2, 1, -32767, 0},   {100, 0, 32767, 99}, {100, 99, -32767, 0},
        {100, 50, -32768, 0}, {100, 10, 3, 13},    {100, 10, -3, 7},    {1, 0, 32767, 0},
    };
    for (const sCase& c : cases)
    {
        QList<UBYTE> values;
        for (int i = 0; i < c.mEntries; ++i)
            values.append(UBYTE(i + 1));
        cListBox driver(nullptr, values);
        driver.SetCurrentIndex(c.mStart);
        driver.ApplyDelta(c.mDelta);
        EXPECT_EQ(c.mIndex, driver.currentIndex()) << c.mEntries << " entries from " << c.mStart << " by " << c.mDelta;
    }

    cListBox empty;
    empty.ApplyDelta(1);
    EXPECT_EQ(0, empty.GetValue());
}

TEST_F(SignalSlotListBoxDriverTest, NetworkAndGuiShareTheTable)
{
    cListBox driver("Pr Source Select", {1, 2, 3, 4});
    EXPECT_EQ(QStringLiteral("Pr Source Select"), driver.netObjectName());
    driver.setNetObjectName(QStringLiteral("Pr Other"));
    EXPECT_EQ(1, mLog.Count("Driver already has a net object"));
    cNetObject* object = driver.GetAudioObject();
    cRecordingObject subscriber("Pr Sub", 1);
    cRecordingObject marker("Pr Marker", 0, true);
    Subscribe(object, subscriber);
    StartDispatch();

    // Encoder steps and states arrive while the GUI thread rebuilds the table.
    constexpr int kRounds = 400;
    for (int i = 0; i < kRounds; ++i)
    {
        SendDelta(object, SWORD(i % 2 ? 300 : -300));
        SendState(object, UBYTE(i % 5));
        Tick();
        driver.ClearValues();
        for (UBYTE v = 0; v < 4; ++v)
            driver.AppendValue(v);
        EXPECT_GE(driver.currentIndex(), -1);
        EXPECT_LE(driver.currentIndex(), 3);
    }
    ASSERT_TRUE(WaitFor([&] { return marker.mTicks.load() == kRounds; }));
    // The last state from the network is what the driver holds.
    EXPECT_EQ(4, driver.GetValue());
}
} // namespace
