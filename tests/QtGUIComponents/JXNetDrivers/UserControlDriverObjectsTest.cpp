#include "DriverTestSupport.h"

#include "Common/MIDI/MIDIMatch/SortedUWORDTable.h"
#include "JXNet/Core/RegRoutr.h"
#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/JXNetDrivers/UserControlCCDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/UserControlDriverWrapper.h"
#include "QtGUIComponents/JXNetDrivers/UserControlNonLinearCCDriverQObject.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTouchEvent>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
constexpr UWORD VALUE = M_CONTINUOUS_CONTROLLER_VALUE;
constexpr UWORD TOUCHED = M_CONTINUOUS_CONTROLLER_TOUCHED;
constexpr UWORD RANGE = M_CONTINUOUS_CONTROLLER_RANGE;
constexpr UWORD INDEX = PARAMETER_BASE + 4;
constexpr UWORD INDEX_RANGE = PARAMETER_BASE + 5;

class UserControlDriverObjects : public cDriverFixture
{
protected:
    // Ticks on the dispatch thread; returns once the tick counter has seen them all.
    void Ticks(int n)
    {
        const int target = mTicker->mTicks.load() + n;
        for (int i = 0; i < n; ++i)
            SendTick();
        ASSERT_TRUE(WaitFor([&] { return mTicker->mTicks.load() >= target; }));
        // The tick's messages to the recorder follow the tick itself.
        ASSERT_TRUE(WaitFor([&] { return GetNumberOfQueuedMessages() == 0; }));
    }
    void StartTicking()
    {
        mTicker = std::make_unique<cRecordingObject>("Ticker", 0, true);
        StartDispatch();
    }
    void TearDown() override
    {
        if (mDispatch)
            mDispatch->Stop();
        mTicker.reset();
        cDriverFixture::TearDown();
    }

    const cJXCCFormat mFormat{cJXCCFormat::NO_UNITS};
    std::unique_ptr<cRecordingObject> mTicker;
};

TEST_F(UserControlDriverObjects, DelayedDriverSendsOnceTheControlRests)
{
    cTestUserControl control;
    LockRegistry();
    cUserControlDriverWrapper wrapper(&mFormat, &control, "Pr Delay", 0, 1000, false,
                                      nullptr, DELAYED_CC_DELTA);
    UnlockRegistry();
    QSignalSpy texts(wrapper.GetDriverQObject(), SIGNAL(ValueTextChanged(QString)));
    cRecordingObject recorder("Recorder");
    Subscribe(wrapper.GetNetObject(), VALUE, recorder);
    Subscribe(wrapper.GetNetObject(), TOUCHED, recorder);
    StartTicking();
    Ticks(1);
    recorder.Clear();

    for (float position : {0.1f, 0.2f, 0.3f})
    {
        control.SetPosition(position);
        Ticks(10);
    }
    // The text follows at once; the value waits for 50 ticks of rest.
    ASSERT_TRUE(WaitFor([&] { return !texts.isEmpty() && texts.last().at(0).toString() == "300"; }));
    // The tick that saw the last change and nine more have passed.
    Ticks(40);
    EXPECT_TRUE(Values(recorder, VALUE).empty());
    Ticks(1);
    EXPECT_EQ(std::vector<UWORD>{300}, Values(recorder, VALUE));
    Ticks(60);
    EXPECT_EQ(std::vector<UWORD>{300}, Values(recorder, VALUE));

    // The touched state leaves with the next tick.
    control.SetDragging(true);
    Ticks(1);
    EXPECT_EQ(std::vector<UWORD>({VALUE, TOUCHED}), recorder.ReceivedMethods());
}

TEST_F(UserControlDriverObjects, ReceivedValuesMoveTheControlAndAreNotSentBack)
{
    cTestUserControl control;
    LockRegistry();
    cUserControlDriverWrapper wrapper(&mFormat, &control, "Pr Fader", 0, 1000, false,
                                      nullptr, CC);
    UnlockRegistry();
    QSignalSpy texts(wrapper.GetDriverQObject(), SIGNAL(ValueTextChanged(QString)));
    QSignalSpy moved(&control, &cUserControl::PositionChanged);
    cRecordingObject recorder("Recorder");
    Subscribe(wrapper.GetNetObject(), VALUE, recorder);
    StartTicking();
    Ticks(1);
    recorder.Clear();

    SendUWORD(wrapper.GetNetObject(), VALUE, 750);
    ASSERT_TRUE(WaitFor([&] { return !texts.isEmpty() && texts.last().at(0).toString() == "750"; }));
    EXPECT_FLOAT_EQ(0.75f, control.GetPosition());
    EXPECT_EQ(0, moved.count());
    Ticks(5);
    // Passed on once by the controller, never sent again by the tick.
    EXPECT_EQ(std::vector<UWORD>{750}, Values(recorder, VALUE));

    // A range that leaves the value out puts the control at the nearest end.
    cJXNetMessage range = MakeMessage(wrapper.GetNetObject()->GetHandle(), RANGE, 5);
    range.SetUWORD(0, 0);
    range.SetUWORD(500, 2);
    range.SetUBYTE(0, 4);
    Send(range);
    ASSERT_TRUE(WaitFor([&] { return control.GetPosition() == 1.0f; }));
    EXPECT_EQ(500, wrapper.GetMaximum());

    cLogCapture log;
    wrapper.PostContinuousControllerRangeAndValue(0, 100, 150);
    EXPECT_TRUE(log.Contains("out of range"));
    ASSERT_TRUE(WaitFor([&] { return !texts.isEmpty() && texts.last().at(0).toString() == "100"; }));
}

TEST_F(UserControlDriverObjects, NonLinearControllerStepsThroughItsTable)
{
    const UWORD entries[] = {20, 50, 100, 200};
    cSortedUWORDTable table;
    table.Init(entries, 3);
    cTestUserControl control;
    cUserControlDriverWrapper wrapper(&mFormat, &control, "Pr Frequency", &table, nullptr);
    auto* driver = qobject_cast<cUserControlNonLinearCCDriverQObject*>(wrapper.GetDriverQObject());
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(20, wrapper.GetMinimum());
    EXPECT_EQ(200, wrapper.GetMaximum());
    cNetObject* object = wrapper.GetNetObject();
    QSignalSpy texts(driver, &cValueInterpreterQObject::ValueTextChanged);

    struct sCase
    {
        UWORD mReceived;
        UWORD mValue;
        UWORD mIndex;
    };
    for (const sCase& c : {sCase{60, 60, 2}, sCase{10, 20, 0}, sCase{250, 200, 3}, sCase{50, 50, 1}})
    {
        SendUWORD(object, VALUE, c.mReceived);
        Drain();
        EXPECT_EQ(c.mValue, driver->GetValue()) << c.mReceived;
        EXPECT_EQ(c.mIndex, driver->GetIndex()) << c.mReceived;
        EXPECT_FLOAT_EQ(c.mIndex / 3.0f, control.GetPosition()) << c.mReceived;
        QCoreApplication::processEvents();
        EXPECT_EQ(QString::number(c.mValue), texts.last().at(0).toString());
    }

    cRecordingObject recorder("Recorder");
    Subscribe(object, VALUE, recorder);
    Subscribe(object, INDEX, recorder);
    Drain();
    object->ActionTick(); // the first tick only reads
    recorder.Clear();

    // A drag to 40 % is index 1 (0.4 x 3 + 0.5), snapped to a third of the travel.
    SendUWORD(object, INDEX, 3);
    Drain();
    recorder.Clear();
    object->ActionTick();
    Drain();
    recorder.Clear();
    control.SetPosition(0.4f);
    object->ActionTick();
    Drain();
    EXPECT_EQ(1, driver->GetIndex());
    EXPECT_FLOAT_EQ(1.0f / 3.0f, control.GetPosition());
    EXPECT_EQ(std::vector<UWORD>({VALUE, INDEX}), recorder.ReceivedMethods());
    EXPECT_EQ(std::vector<UWORD>{50}, Values(recorder, VALUE));
    EXPECT_EQ(std::vector<UWORD>{1}, Values(recorder, INDEX));

    // A late subscriber gets what it asks for.
    cRecordingObject late("Late");
    for (UWORD method : {VALUE, TOUCHED, RANGE, INDEX, INDEX_RANGE})
        Subscribe(object, method, late, true);
    Drain();
    std::vector<cJXNetMessage> received;
    for (const cJXNetMessage& m : late.Received())
        if (m.mMethod >= VALUE)
            received.push_back(m);
    ASSERT_EQ(5u, received.size());
    EXPECT_EQ(50, received[0].GetUWORD(0));
    EXPECT_EQ(0, received[1].GetUBYTE(0));
    EXPECT_EQ(20, received[2].GetUWORD(0));
    EXPECT_EQ(200, received[2].GetUWORD(2));
    EXPECT_EQ(1, received[3].GetUWORD(0));
    EXPECT_EQ(0, received[4].GetUWORD(0));
    EXPECT_EQ(3, received[4].GetUWORD(2));

    cLogCapture log;
    cJXNetMessage touched = MakeMessage(object->GetHandle(), TOUCHED, 1);
    touched.SetUBYTE(1, 0);
    Send(touched);
    Drain();
    EXPECT_TRUE(log.Contains("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only"));

    // Range links have no meaning here and queue nothing.
    TakeLinks();
    wrapper.LinkRange("Pr Input 1 EQ", 4098, 0);
    wrapper.ReverseLinkRange("Pr Input 1 EQ", 4098, 0);
    wrapper.PostContinuousControllerValue(50);
    EXPECT_EQ(2, log.Count("LinkRange called for NON_LINEAR"));
    EXPECT_TRUE(log.Contains("PostContinuousControllerValue called for NON_LINEAR"));
    EXPECT_TRUE(TakeLinks().empty());
    wrapper.Link("Pr Input 1 EQ", 4100, 0, true);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr Input 1 EQ", 4100, "Pr Frequency", VALUE, 255, 0, 1}}), TakeLinks());
}

TEST_F(UserControlDriverObjects, SingleEntryTableStaysAtItsStart)
{
    const UWORD entries[] = {440};
    cSortedUWORDTable table;
    table.Init(entries, 0);
    cTestUserControl control;
    cUserControlDriverWrapper wrapper(&mFormat, &control, "Pr Single", &table, nullptr);
    auto* driver = qobject_cast<cUserControlNonLinearCCDriverQObject*>(wrapper.GetDriverQObject());
    ASSERT_NE(nullptr, driver);
    wrapper.GetNetObject()->ActionTick();
    control.SetPosition(0.9f);
    wrapper.GetNetObject()->ActionTick();
    EXPECT_EQ(0, driver->GetIndex());
    EXPECT_EQ(440, driver->GetValue());
    EXPECT_FLOAT_EQ(0.0f, driver->GetPositionOfIndex(0));
}

TEST_F(UserControlDriverObjects, WrapperLinksAndLifetimes)
{
    auto control = std::make_unique<cTestUserControl>();
    QPointer<cUserControlDriverWrapper> wrapper = new cUserControlDriverWrapper(
        &mFormat, control.get(), "Pr Gain", 0, 100, true, nullptr, CC_DELTA);
    QPointer<QObject> driver = wrapper->GetDriverQObject();
    ASSERT_NE(nullptr, driver.data());
    EXPECT_EQ(nullptr, driver->parent());
    EXPECT_EQ(QStringLiteral("Pr Gain"), control->objectName());
    EXPECT_NE(nullptr, GetRegistryRouter()->FindObject("Pr Gain"));

    wrapper->Link("Pr Input 1 Gain", 4096, 0, true);
    wrapper->LinkRange("Pr Input 1 Gain", 4098, 0);
    wrapper->ReverseLink("Pr Input 1 Trim", 4096, 255, false);
    wrapper->ReverseLinkRange("Pr Input 1 Trim", 4098, 255);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr Input 1 Gain", 4096, "Pr Gain", VALUE, 1, 0, 1},
                                        {"Pr Input 1 Gain", 4098, "Pr Gain", RANGE, 1, 0, 0},
                                        {"Pr Gain", VALUE, "Pr Input 1 Trim", 4096, 1, 1, 0},
                                        {"Pr Gain", RANGE, "Pr Input 1 Trim", 4098, 1, 1, 0}}),
              TakeLinks());

    // The control goes first: driver and net object go with it, the wrapper as its child.
    control.reset();
    EXPECT_TRUE(driver.isNull());
    EXPECT_TRUE(wrapper.isNull());
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Pr Gain"));

    // The wrapper goes first: the control stays and its later end is quiet.
    cTestUserControl kept;
    auto* early = new cUserControlDriverWrapper(&mFormat, &kept, "Pr Trim", 0, 100, false,
                                                nullptr, CC);
    delete early;
    EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Pr Trim"));

    // A type without a driver object watches the control and refuses the calls.
    cLogCapture log;
    cTestUserControl other;
    cUserControlDriverWrapper none(&mFormat, &other, "Pr None", 0, 100, false, nullptr, 7);
    EXPECT_EQ(nullptr, none.GetDriverQObject());
    EXPECT_EQ(nullptr, none.GetNetObject());
    EXPECT_EQ(0, none.GetMaximum());
    none.Link("Pr Input 1 Gain", 4096, 0, true);
    none.PostContinuousControllerValue(5);
    EXPECT_TRUE(log.Contains("Link called without a driver"));
    EXPECT_TRUE(log.Contains("PostContinuousControllerValue called without a driver"));
    EXPECT_TRUE(TakeLinks().empty());
}

TEST_F(UserControlDriverObjects, ControlsOfferThemselvesToTheEncoder)
{
    cTestControllerManager manager;
    struct sCase
    {
        int mType;
        UWORD mValue;
        UWORD mRange;
        int mSync;
    };
    const UWORD entries[] = {1, 2, 3};
    cSortedUWORDTable table;
    table.Init(entries, 2);
    for (const sCase& c : {sCase{CC_DELTA, 4100, 0, 0}, sCase{CC, 4096, 4098, 255}, sCase{NON_LINEAR, 4100, 4101, 255},
                           sCase{DELAYED_CC_DELTA, 4100, 0, 0}})
    {
        cTestUserControl control(1);
        std::unique_ptr<cUserControlDriverWrapper> wrapper(
            c.mType == NON_LINEAR ? new cUserControlDriverWrapper(&mFormat, &control,
                                                                  "Pr Encoded", &table, &manager)
                                  : new cUserControlDriverWrapper(&mFormat, &control,
                                                                  "Pr Encoded", 0, 10, false, &manager, c.mType));
        control.PublicToggleConnection();
        const auto links = TakeLinks();
        ASSERT_EQ(c.mRange != 0 ? 2u : 1u, links.size()) << c.mType;
        EXPECT_EQ(c.mValue, links.back().mSourceParameter) << c.mType;
        EXPECT_EQ(c.mSync, links.back().mSync) << c.mType;
        if (c.mRange != 0)
        {
            EXPECT_EQ(c.mRange, links.front().mSourceParameter) << c.mType;
        }
        EXPECT_TRUE(control.IsConnectedToExternalControl());
        // The driver going tells the manager.
        wrapper.reset();
        EXPECT_EQ(nullptr, manager.GetConnectedWidget());
    }
}

// A touch that ends in a cancel leaves the control untouched for the drivers.
TEST_F(UserControlDriverObjects, CancelledTouchEndsTheDrag)
{
    static QTouchDevice* device = QTest::createTouchDevice();
    cTestUserControl control;
    control.resize(50, 50);
    QSignalSpy dragging(&control, &cUserControl::DraggingChanged);
    QTouchEvent::TouchPoint point(1);
    point.setState(Qt::TouchPointPressed);
    point.setPos(QPointF(10, 10));
    QTouchEvent begin(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {point});
    QCoreApplication::sendEvent(&control, &begin);
    ASSERT_TRUE(control.IsDragging());
    QTouchEvent cancel(QEvent::TouchCancel, device, Qt::NoModifier, Qt::TouchPointStates(), {});
    QCoreApplication::sendEvent(&control, &cancel);
    EXPECT_FALSE(control.IsDragging());
    ASSERT_EQ(2, dragging.count());
    EXPECT_FALSE(dragging.last().at(0).toBool());

    // The followed finger leaving while another stays ends the drag too.
    QCoreApplication::sendEvent(&control, &begin);
    ASSERT_TRUE(control.IsDragging());
    QTouchEvent::TouchPoint other(2);
    other.setState(Qt::TouchPointStationary);
    other.setPos(QPointF(30, 30));
    QTouchEvent update(QEvent::TouchUpdate, device, Qt::NoModifier, Qt::TouchPointStationary, {other});
    QCoreApplication::sendEvent(&control, &update);
    EXPECT_FALSE(control.IsDragging());
}

// The GUI thread drags while the dispatch thread ticks and takes values from the network.
TEST_F(UserControlDriverObjects, DraggingWhileTheDispatchThreadWorks)
{
    const UWORD entries[] = {0, 100, 250, 500, 900, 1000};
    cSortedUWORDTable table;
    table.Init(entries, 5);
    StartTicking();
    for (int type : {CC, CC_DELTA, NON_LINEAR})
    {
        cTestUserControl control;
        LockRegistry();
        std::unique_ptr<cUserControlDriverWrapper> wrapper;
        if (type == NON_LINEAR)
            wrapper = std::make_unique<cUserControlDriverWrapper>(&mFormat, &control, "Pr Busy", &table, nullptr);
        else
            wrapper = std::make_unique<cUserControlDriverWrapper>(&mFormat, &control, "Pr Busy", 0, 1000, false,
                                                                  nullptr, type);
        UnlockRegistry();
        cNetObject* object = wrapper->GetNetObject();

        std::atomic<bool> done{false};
        std::thread network([&] {
            for (int i = 0; i < 400; ++i)
            {
                SendTick();
                SendUWORD(object, VALUE, static_cast<UWORD>(i % 1000));
            }
            done = true;
        });
        int step = 0;
        while (!done.load())
        {
            control.SetDragging(step % 2 == 0);
            control.SetPosition(static_cast<float>(step % 100) / 100.0f);
            QCoreApplication::processEvents();
            ++step;
        }
        network.join();
        ASSERT_TRUE(WaitFor([&] { return GetNumberOfQueuedMessages() == 0; }));
        SendUWORD(object, VALUE, 900);
        // 900 is the fifth of the six entries.
        const float expected = type == NON_LINEAR ? 0.8f : 0.9f;
        ASSERT_TRUE(WaitFor([&] { return control.GetPosition() == expected; })) << type;
        // Taken down while the dispatch thread still runs.
        LockRegistry();
        wrapper.reset();
        UnlockRegistry();
        EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Pr Busy"));
    }
}
} // namespace
