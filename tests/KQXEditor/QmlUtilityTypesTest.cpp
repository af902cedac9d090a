#include "KQXEditor/QmlGeneralUtility.h"
#include "KQXEditor/QmlUnit.h"
#include "KQXEditor/QtSignalSlotSwitchNonPollingDriver.h"
#include "KQXEditor/QtSignalSlotSwitchNonPollingNetObject.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QSignalSpy>

TEST(QmlGeneralUtility, LCDColours)
{
    cQmlGeneralUtility utility;
    struct sCase
    {
        int mIndex;
        QColor mBacklight;
        QColor mText;
    };
    const QColor white(255, 255, 255), black(0, 0, 0), off(45, 45, 45);
    for (const sCase& c : {sCase{0, off, white}, sCase{1, QColor(186, 49, 59), white},
                           sCase{3, QColor(242, 231, 95), black}, sCase{4, QColor(4, 65, 153), white},
                           sCase{5, QColor(160, 45, 152), white}, sCase{6, QColor(73, 200, 206), black},
                           sCase{7, QColor(230, 231, 232), black}, sCase{8, off, black}, sCase{-1, off, black}})
    {
        EXPECT_EQ(c.mBacklight, utility.getLCDColor(c.mIndex)) << c.mIndex;
        EXPECT_EQ(c.mText, utility.getTextColorForLCDColor(c.mIndex)) << c.mIndex;
    }
}

namespace
{
class cUnitList : public QObject
{
    Q_OBJECT
public:
    int mChanges = 0;
public slots:
    void SelectedUnitChanged() { ++mChanges; }
};
} // namespace

TEST(QmlUnit, AddressKindAndSelection)
{
    cUnitList list;
    auto* rack = new cQmlUnit(QHostAddress("::ffff:192.168.1.20"), "Rack", "KQX Find", &list);
    cQmlUnit surface(QHostAddress("10.0.0.5"), "Desk", "KQX Surface Find", &list);
    EXPECT_EQ("192.168.1.20", rack->ipAddress());
    EXPECT_EQ("10.0.0.5", surface.ipAddress());
    EXPECT_TRUE(rack->corebox());
    EXPECT_FALSE(surface.corebox());

    rack->setSelected(true);
    rack->setSelected(true);
    EXPECT_EQ(1, list.mChanges);
    delete rack; // a selected unit announces that the selection goes
    EXPECT_EQ(2, list.mChanges);
}

class SwitchNonPollingDriver : public cRegistryFixture
{
protected:
    void Subscribe(cNetObject* source, cRecordingObject& recorder, UWORD parameter, bool sync)
    {
        cJXNetMessage request = MakeMessage(source->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(recorder.GetHandle(), 2);
        request.SetUWORD(PARAMETER_BASE, 4);
        request.SetUWORD(parameter, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(sync ? 1 : 0, 9);
        Send(request);
        Drain();
    }
    static std::vector<int> Values(cRecordingObject& recorder)
    {
        std::vector<int> values;
        for (const cJXNetMessage& m : recorder.Received())
            if (m.mMethod == PARAMETER_BASE && m.mLength == 1)
                values.push_back(m.GetUBYTE(0));
        return values;
    }
    void Tick(cNetObject* object)
    {
        object->ActionTick();
        Drain();
    }

    cLogCapture mLog;
};

TEST_F(SwitchNonPollingDriver, SendsEachChangeOnceInOrderAtTheNextTick)
{
    cQtSignalSlotSwitchNonPollingDriver driver("Editor Switch");
    cRecordingObject recorder("Recorder");
    auto* object = driver.GetNetObject();
    ASSERT_NE(nullptr, object);
    Subscribe(object, recorder, PARAMETER_BASE, false);
    QSignalSpy changed(&driver, &cQtSignalSlotSwitchNonPollingDriver::valuePropertyChanged);

    driver.setValue(true);
    driver.setValue(true);
    Tick(object);
    EXPECT_EQ(std::vector<int>{1}, Values(recorder));
    EXPECT_EQ(1, changed.count());

    recorder.Clear();
    driver.setIntegerValue(7);
    driver.setValue(false);
    driver.setIntegerValue(200);
    Tick(object);
    EXPECT_EQ((std::vector<int>{7, 0, 200}), Values(recorder));
    Tick(object);
    EXPECT_EQ(3u, Values(recorder).size());

    for (int bad : {256, -1})
    {
        driver.setIntegerValue(bad);
        EXPECT_EQ(200, driver.integerValue());
    }
    EXPECT_EQ(2, mLog.Count("Value out of range"));
}

TEST_F(SwitchNonPollingDriver, NetworkValueReachesQmlAndSubscribersAndSyncSendsCurrentValue)
{
    cQtSignalSlotSwitchNonPollingDriver driver("Editor Switch");
    cRecordingObject recorder("Recorder");
    auto* object = driver.GetNetObject();
    Subscribe(object, recorder, PARAMETER_BASE, false);
    QSignalSpy changed(&driver, &cQtSignalSlotSwitchNonPollingDriver::valuePropertyChanged);

    cJXNetMessage message = MakeMessage(object->GetHandle(), PARAMETER_BASE, 1);
    message.SetUBYTE(1, 0);
    Send(message);
    Drain();
    EXPECT_TRUE(driver.value());
    EXPECT_EQ(1, changed.count());
    EXPECT_EQ(std::vector<int>{1}, Values(recorder));
    Tick(object);
    EXPECT_EQ((std::vector<int>{1, 1}), Values(recorder));

    Send(MakeMessage(object->GetHandle(), PARAMETER_BASE, 0)); // too short: refused
    Drain();
    EXPECT_TRUE(driver.value());

    cRecordingObject late("Late");
    Subscribe(object, late, PARAMETER_BASE, true);
    EXPECT_EQ(std::vector<int>{1}, Values(late));
    Subscribe(object, late, PARAMETER_BASE + 1, true);
    EXPECT_TRUE(mLog.Contains("Method undefined at this level"));
}

TEST_F(SwitchNonPollingDriver, SecondNameIsRefusedAndFirstObjectStays)
{
    cQtSignalSlotSwitchNonPollingDriver driver;
    EXPECT_EQ(QString(), driver.netObjectName());
    QSignalSpy named(&driver, &cQtSignalSlotSwitchNonPollingDriver::netObjectNameChanged);
    driver.setNetObjectName("");
    driver.setNetObjectName("First Switch");
    auto* first = driver.GetNetObject();
    driver.setNetObjectName("Second Switch");
    EXPECT_TRUE(mLog.Contains("Driver already has a net object"));
    EXPECT_EQ(first, driver.GetNetObject());
    EXPECT_EQ("First Switch", driver.netObjectName());
    EXPECT_EQ(1, named.count());
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Second Switch"));
}

TEST_F(SwitchNonPollingDriver, ValuesFromManyThreadsAllReachTheSubscriber)
{
    StartDispatch();
    cQtSignalSlotSwitchNonPollingDriver driver("Threaded Switch");
    cRecordingObject recorder("Recorder");
    auto* object = driver.GetNetObject();
    {
        cJXNetMessage request = MakeMessage(object->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
        request.SetUWORD(0, 0);
        request.SetUWORD(recorder.GetHandle(), 2);
        request.SetUWORD(PARAMETER_BASE, 4);
        request.SetUWORD(PARAMETER_BASE, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(0, 9);
        Send(request);
    }
    ASSERT_TRUE(WaitFor([&] { return object->GetNumberOfInformListItems(PARAMETER_BASE) == 1; }));
    std::atomic<bool> stop{false};
    std::thread ticker([&] {
        while (!stop)
        {
            Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
            std::this_thread::sleep_for(std::chrono::microseconds(200)); // pacing only
        }
    });
    for (int i = 1; i <= 200; ++i)
        driver.setIntegerValue(i % 2 == 0 ? 2 : 1);
    ASSERT_TRUE(WaitFor([&] { return Values(recorder).size() == 200; }));
    stop = true;
    ticker.join();
    const auto values = Values(recorder);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ((i + 1) % 2 == 0 ? 2 : 1, values[i]);
}

#include "QmlUtilityTypesTest.moc"
