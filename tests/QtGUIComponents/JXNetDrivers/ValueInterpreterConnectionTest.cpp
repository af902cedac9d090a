#include "DriverTestSupport.h"

#include "QtGUIComponents/JXNetDrivers/JXCCExponentSwitcher.h"
#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"
#include "support/WaitFor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class ValueInterpreterConnection : public cDriverFixture
{
};

TEST_F(ValueInterpreterConnection, ExponentSwitcherShiftsTheReading)
{
    const cJXCCFormat padded(cJXCCFormat::PADDED_GAIN_OFFSET_DB);
    // 10 dB: 1/256 dB above 32768.
    cJXCCValueInterpreterQObject interpreter(32768 + 2560, &padded, nullptr);
    QSignalSpy texts(&interpreter, &cValueInterpreterQObject::ValueTextChanged);
    cJXCCExponentSwitcher switcher("Pr Pad Switcher", &interpreter, 0.0, -5120.0, nullptr);
    StartDispatch();
    // The off exponent is a change from the interpreter's own, so the text appears.
    ASSERT_TRUE(WaitFor([&] { return texts.count() == 1; }));
    EXPECT_EQ(QStringLiteral("10"), texts.last().at(0).toString());

    auto sendState = [&](UBYTE state) {
        cJXNetMessage message = MakeMessage(switcher.GetHandle(), PARAMETER_BASE, 1);
        message.SetUBYTE(state, 0);
        Send(message);
    };
    sendState(1);
    ASSERT_TRUE(WaitFor([&] { return texts.count() == 2; }));
    EXPECT_EQ(QStringLiteral("-10"), texts.last().at(0).toString());
    // The same state again changes nothing; off restores the reading.
    sendState(1);
    sendState(0);
    ASSERT_TRUE(WaitFor([&] { return texts.count() == 3; }));
    EXPECT_EQ(QStringLiteral("10"), texts.last().at(0).toString());

    // A state message without its byte is refused.
    cJXNetMessage empty = MakeMessage(switcher.GetHandle(), PARAMETER_BASE, 0);
    Send(empty);
    sendState(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(3, texts.count());

    switcher.Link("Pr Input 1 Pad", 4098, 0);
    EXPECT_EQ((std::vector<sQueuedLink>{{"Pr Input 1 Pad", 4098, "Pr Pad Switcher", PARAMETER_BASE, 255, 0, 0}}),
              TakeLinks());
}

TEST_F(ValueInterpreterConnection, ControlRequestsReachTheManager)
{
    const cJXCCFormat format(cJXCCFormat::NO_UNITS);
    cTestControllerManager manager;
    cTestUserControl control(1);
    auto interpreter = std::make_unique<cJXCCValueInterpreterQObject>(0, &format, nullptr);

    // Without a manager the requests are dropped.
    interpreter->ToggleConnection();
    interpreter->ConnectionRequested();
    EXPECT_EQ(nullptr, manager.GetConnectedWidget());

    interpreter->SetExternalControl(&control, "Pr Gain", &manager, M_CONTINUOUS_CONTROLLER_VALUE,
                                    M_CONTINUOUS_CONTROLLER_RANGE, CONTINUOUS_CONTROL);
    control.PublicToggleConnection();
    EXPECT_EQ(&control, manager.GetConnectedWidget());
    EXPECT_TRUE(control.IsConnectedToExternalControl());
    EXPECT_EQ(2u, TakeLinks().size());
    // A request while connected is not a second connection.
    interpreter->ConnectionRequested();
    EXPECT_TRUE(TakeLinks().empty());
    interpreter->ToggleConnection();
    EXPECT_FALSE(control.IsConnectedToExternalControl());
    EXPECT_EQ(2u, TakeLinks().size());
    interpreter->DisconnectionRequested();
    EXPECT_TRUE(TakeLinks().empty());

    // The driver going first releases the control without removals.
    interpreter->ToggleConnection();
    TakeLinks();
    interpreter.reset();
    EXPECT_EQ(nullptr, manager.GetConnectedWidget());
    EXPECT_TRUE(TakeLinks().empty());
}
} // namespace
