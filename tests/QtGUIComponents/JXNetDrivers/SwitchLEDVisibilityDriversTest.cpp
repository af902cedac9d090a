#include "QtGUIComponents/JXNetDrivers/DriverTestSupport.h"
#include "QtGUIComponents/JXNetDrivers/LEDWidgetDriver.h"
#include "QtGUIComponents/JXNetDrivers/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/JXNetDrivers/SwitchWidgetDriver.h"
#include "QtGUIComponents/JXNetDrivers/UserControlVisibilityDriver.h"
#include "QtGUIComponents/Widgets/LEDWidget.h"
#include "QtGUIComponents/Widgets/SwitchControlObject.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityManager.h"
#include "support/WaitFor.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A switch group that is no widget: keeps the state it is given.
class cTestSwitchObject : public cSwitchControlObject
{
public:
    cTestSwitchObject() : cSwitchControlObject(nullptr) {}
    ~cTestSwitchObject() override { EmitAboutToBeDeleted(); }
    void SetState(UBYTE state) override { mCurrentState = state; }
    UBYTE State() const { return mCurrentState; }
};

// Records the disconnect requests a visibility manager queues.
class cDisconnectCounter : public QObject
{
    Q_OBJECT
public:
    int mCount = 0;
    QObject* mLast = nullptr;

public slots:
    void DisconnectWidget(QObject* Object)
    {
        ++mCount;
        mLast = Object;
    }
};

class cLinkedControlManager : public cUserControlVisibilityManagerInterface
{
public:
    cLinkedControlManager(QObject* externalControllerManager, cUserControl* control)
        : cUserControlVisibilityManagerInterface(externalControllerManager, nullptr), mControl(control)
    {
    }
    void UpdateVisibility(UBYTE value) override { SetControlVisible(mControl, value != 0); }

private:
    cUserControl* mControl;
};

class SwitchLEDVisibilityDriversTest : public cDriverFixture
{
protected:
    static void SendState(cNetObject* object, UBYTE state)
    {
        cJXNetMessage message = MakeMessage(object->GetHandle(), PARAMETER_BASE, 1);
        message.SetUBYTE(state, 0);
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
};

TEST_F(SwitchLEDVisibilityDriversTest, ReceivedStatesPressAlwaysAndChangeOnlyWhenDifferent)
{
    cTestSwitchObject control;
    cSwitchWidgetDriver withControl("Ch 1 Mute", &control, nullptr);
    cSwitchWidgetDriver alone(nullptr, "Ch 2 Mute");
    EXPECT_EQ("Ch 1 Mute", control.objectName());
    for (cSwitchWidgetDriver* driver : {&withControl, &alone})
    {
        QSignalSpy pressed(driver, &cSwitchWidgetDriver::Pressed);
        QSignalSpy changed(driver, &cSwitchWidgetDriver::StateChanged);
        Drain();
        SendState(driver->GetAudioObject(), 1);
        SendState(driver->GetAudioObject(), 1);
        SendState(driver->GetAudioObject(), 0);
        Drain();
        ASSERT_EQ(3, pressed.count());
        EXPECT_EQ(1, pressed.at(1).at(0).value<UBYTE>());
        ASSERT_EQ(2, changed.count());
        EXPECT_EQ(1, changed.at(0).at(0).value<UBYTE>());
        EXPECT_EQ(0, changed.at(1).at(0).value<UBYTE>());
        // Silently: the state moves, nothing is told.
        driver->SetStateSilently(2);
        EXPECT_EQ(2, driver->GetState());
        EXPECT_EQ(3, pressed.count());
        EXPECT_EQ(2, changed.count());
    }
    EXPECT_EQ(2, control.State());
}

TEST_F(SwitchLEDVisibilityDriversTest, DriverWithoutControlReportsItsOwnStateOnTicks)
{
    cSwitchWidgetDriver driver(nullptr, "Ch 3 Solo");
    cRecordingObject recorder("Recorder", 1);
    Drain();
    Subscribe(driver.GetAudioObject(), PARAMETER_BASE, recorder);
    SendTick();
    Drain();
    recorder.Clear();
    driver.SetStateSilently(1);
    SendTick();
    SendTick();
    Drain();
    driver.SetStateSilently(0);
    SendTick();
    Drain();
    EXPECT_EQ((std::vector<UBYTE>{1, 0}), States(recorder));
}

TEST_F(SwitchLEDVisibilityDriversTest, WrapperLinksBothWaysAndDropsItsDriverWithTheWidget)
{
    auto widget = std::make_unique<cSwitchWidget>(nullptr);
    cSwitchControlDriverWrapper* wrapper = new cSwitchControlDriverWrapper(widget.get(), "mPhantomPower");
    QPointer<cSwitchControlDriverWrapper> watch(wrapper);
    EXPECT_EQ("PhantomPower", widget->objectName());
    ASSERT_NE(nullptr, wrapper->GetNetObject());
    EXPECT_STREQ("mPhantomPower", wrapper->GetNetObject()->GetObjectName());
    wrapper->Link("Rack Ch 1 Phantom", PARAMETER_BASE, 0, 255);
    wrapper->Link("Rack Ch 1 Phantom", PARAMETER_BASE, 255, 255);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Rack Ch 1 Phantom", PARAMETER_BASE, "mPhantomPower", PARAMETER_BASE, 1, 0, 1},
                                        {"Rack Ch 1 Phantom", PARAMETER_BASE, "mPhantomPower", PARAMETER_BASE, 1, 1, 1}}),
              TakeLinks());

    // The widget goes first: the driver and its net object go with its first AboutToBeDeleted.
    widget.reset();
    EXPECT_TRUE(watch.isNull());
    Drain();
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("mPhantomPower"));

    // A wrapper deleted before its control takes its driver along.
    cTestSwitchObject group;
    cSwitchControlDriverWrapper* groupWrapper = new cSwitchControlDriverWrapper(&group, "Scene Safes");
    EXPECT_EQ("Scene Safes", group.objectName());
    delete groupWrapper;
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Scene Safes"));
}

TEST_F(SwitchLEDVisibilityDriversTest, PeerStateMovesTheSwitchAndVisibleWorkStaysOnTheGuiThread)
{
    cSwitchWidget widget(nullptr);
    widget.show();
    cSwitchControlDriverWrapper* wrapper = new cSwitchControlDriverWrapper(&widget, "Ch 1 Mute");
    QThread* pressedOn = nullptr;
    int pressedState = -1;
    QObject::connect(
        wrapper, &cSwitchControlDriverWrapper::Pressed, wrapper,
        [&](UBYTE state) {
            pressedOn = QThread::currentThread();
            pressedState = state;
        },
        Qt::DirectConnection);
    cRecordingObject peer("Peer", 1);
    cRecordingObject listener("Listener", 1);
    cNetObject* object = wrapper->GetNetObject();
    StartDispatch();
    Subscribe(object, PARAMETER_BASE, listener);
    // The peer writes the switch's state as a link does.
    cJXNetMessage message = MakeMessage(object->GetHandle(), PARAMETER_BASE, 1, peer.GetHandle());
    message.SetUBYTE(1, 0);
    Send(message);
    ASSERT_TRUE(WaitFor([&] { return widget.GetState() == 1 && pressedState == 1; }));
    EXPECT_EQ(QThread::currentThread(), pressedOn);
    // The state goes on to the object's other subscribers and is not sent back by the tick.
    ASSERT_TRUE(WaitFor([&] { return States(listener) == std::vector<UBYTE>{1}; }));
    SendTick();
    SendTick();
    QThread::msleep(20);
    EXPECT_EQ(std::vector<UBYTE>{1}, States(listener));

    // A touch is reported on the next tick.
    widget.SetState(0);
    SendTick();
    EXPECT_TRUE(WaitFor([&] { return States(listener) == (std::vector<UBYTE>{1, 0}); }));
}

TEST_F(SwitchLEDVisibilityDriversTest, LEDDriverLightsTheWidgetAndOutlivesIt)
{
    auto led = std::make_unique<cLEDWidget>(nullptr);
    cLEDWidgetDriver driver(led.get(), "mCh1Signal");
    EXPECT_EQ("Ch1Signal", led->objectName());
    driver.Link("Rack Ch 1 Signal", PARAMETER_BASE, 0);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Rack Ch 1 Signal", PARAMETER_BASE, "mCh1Signal", PARAMETER_BASE, 1, 0, 0}}),
              TakeLinks());
    Drain();
    SendState(driver.GetAudioObject(), 1);
    Drain();
    EXPECT_TRUE(led->GetState());
    SendState(driver.GetAudioObject(), 0);
    Drain();
    EXPECT_FALSE(led->GetState());
    // A state after the widget went finds no widget.
    led.reset();
    SendState(driver.GetAudioObject(), 1);
    Drain();
}

TEST_F(SwitchLEDVisibilityDriversTest, VisibilityDriverHidesAndNeverSends)
{
    cDisconnectCounter controllerManager;
    cTestUserControl control;
    control.show();
    control.ConnectedToExternalControl();
    cLinkedControlManager manager(&controllerManager, &control);
    cUserControlVisibilityDriver driver(&manager, "EQ Band 1 Gain Visible");
    EXPECT_EQ("EQ Band 1 Gain Visible", manager.objectName());
    cRecordingObject recorder("Recorder", 1);
    Drain();
    Subscribe(driver.GetAudioObject(), PARAMETER_BASE, recorder);
    SendTick();
    Drain();
    recorder.Clear();

    SendState(driver.GetAudioObject(), 0);
    SendTick();
    SendTick();
    Drain();
    ASSERT_TRUE(WaitFor([&] { return control.isHidden() && controllerManager.mCount == 1; }));
    EXPECT_EQ(&control, controllerManager.mLast);
    SendState(driver.GetAudioObject(), 2);
    SendTick();
    Drain();
    ASSERT_TRUE(WaitFor([&] { return control.isVisible(); }));
    EXPECT_EQ(1, controllerManager.mCount);
    // The recorder only sees the written states passed on, never one of the driver's own
    // from a tick (which would write the other parameter back).
    EXPECT_EQ((std::vector<UBYTE>{0, 2}), States(recorder));
}
} // namespace

#include "SwitchLEDVisibilityDriversTest.moc"
