#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// A 100 x 40 switch with the labels "Off" and "On".
std::unique_ptr<cSwitchWidget> MakeSwitch()
{
    auto button = std::make_unique<cSwitchWidget>(nullptr);
    button->resize(100, 40);
    button->SetTextStyles(sTextStyle(), sTextStyle(), sTextStyle());
    button->SetLabelText(QStringLiteral("Off"), QStringLiteral("On"));
    return button;
}

TEST(SwitchWidgetTest, LatchingSwitchStepsOnEachPress)
{
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    QSignalSpy states(button.get(), &cSwitchWidget::StateChangedSignal);
    QSignalSpy pressed(button.get(), &cSwitchWidget::Pressed);
    QSignalSpy released(button.get(), &cSwitchWidget::Released);
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(1, button->GetState());
    EXPECT_TRUE(button->IsPressed());
    ASSERT_EQ(1, states.count());
    EXPECT_EQ(1, states.at(0).at(0).toInt());
    EXPECT_EQ(1, pressed.count());
    EXPECT_EQ(QStringLiteral("On"), button->GetLabel()->GetText());
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(1, released.count());
    EXPECT_EQ(1, button->GetState());
    EXPECT_FALSE(button->IsPressed());
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(0, button->GetState());
    EXPECT_EQ(QStringLiteral("Off"), button->property("LabelText").toString());
}

TEST(SwitchWidgetTest, ActingOnReleaseCountsNearTheButton)
{
    struct sCase
    {
        int mOutside;
        bool mSteps;
    };
    for (const sCase& c : {sCase{15, true}, sCase{25, false}})
    {
        std::unique_ptr<cSwitchWidget> button = MakeSwitch();
        button->SetActOnPress(false);
        QSignalSpy released(button.get(), &cSwitchWidget::Released);
        QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(50, 20));
        EXPECT_EQ(0, button->GetState());
        QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(50, 40 + c.mOutside - 1));
        EXPECT_EQ(c.mSteps ? 1 : 0, button->GetState()) << c.mOutside;
        EXPECT_EQ(c.mSteps ? 1 : 0, released.count()) << c.mOutside;
    }
}

TEST(SwitchWidgetTest, MomentaryStyleHoldsStateOneWhilePressed)
{
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    button->SetNumberOfStates(3);
    button->SetStyle(QStringLiteral("MOMENTARY_DEFAULT"), false);
    // No factory knows the style: the count is kept.
    EXPECT_EQ(3, button->GetNumberOfStates());
    button->SetStyle(QStringLiteral("LATCHING"), false);
    EXPECT_TRUE(button->IsMomentary());
    button->TouchBegin(QPoint(10, 10));
    EXPECT_EQ(1, button->GetState());
    button->TouchEnd(QPoint(10, 10));
    EXPECT_EQ(0, button->GetState());
}

TEST(SwitchWidgetTest, StatesOutOfRangeAreReported)
{
    cLogCapture log;
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    button->SetControlName("mPhantomPower");
    EXPECT_EQ(QStringLiteral("PhantomPower"), button->objectName());
    QSignalSpy states(button.get(), &cSwitchWidget::StateChangedSignal);
    button->SetState(5);
    button->SetState(0);
    EXPECT_EQ(0, states.count());
    EXPECT_TRUE(log.Contains("SwitchValue out of range (5), mNumberOfStates: 2,  mCurrentState: 0"));
    EXPECT_TRUE(log.Contains("For: PhantomPower"));

    button->SetNumberOfStates(256);
    EXPECT_EQ(256, button->GetNumberOfStates());
    button->SetNumberOfStates(257);
    EXPECT_EQ(256, button->GetNumberOfStates());
    EXPECT_TRUE(log.Contains("NumberOfStates must be less that 256"));
    button->setProperty("State", 257u);
    EXPECT_EQ(1, button->GetState());
    EXPECT_TRUE(button->property("OnOff").toBool());
}

TEST(SwitchWidgetTest, LabelWithoutStylesAndNames)
{
    cLogCapture log;
    cSwitchWidget button(nullptr);
    button.SetLabelText(QStringLiteral("Phantom\nPower"));
    EXPECT_TRUE(log.Contains("Call to SetLabelText() for unconstructed label!"));
    ASSERT_NE(nullptr, button.GetLabel());
    EXPECT_EQ(QStringLiteral("PhantomPower"), button.objectName());
    EXPECT_EQ(QSize(40, 20), button.sizeHint());
}

TEST(SwitchWidgetTest, StateFromADriverThreadIsShownOnTheGuiThread)
{
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    std::thread driver([&] { button->SetState(1); });
    driver.join();
    EXPECT_EQ(1, button->GetState());
    EXPECT_TRUE(WaitFor([&] { return button->GetLabel()->GetText() == QStringLiteral("On"); }));
}
TEST(SwitchWidgetTest, RadioButtonPressKeepsItOn)
{
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    button->SetRadioBehaviour(true);
    button->SetState(1);
    QSignalSpy pressed(button.get(), &cSwitchWidget::Pressed);
    button->TouchBegin(QPoint(10, 10));
    button->TouchEnd(QPoint(10, 10));
    EXPECT_EQ(1, button->GetState());
    EXPECT_EQ(1, pressed.count());
    // Off, a press switches it on like any latching switch.
    button->SetState(0);
    button->TouchBegin(QPoint(10, 10));
    EXPECT_EQ(1, button->GetState());
}

TEST(SwitchWidgetTest, PressAndHoldStepsAfterOneSecond)
{
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    button->SetPressAndHoldEnabled(true);
    QSignalSpy pressed(button.get(), &cSwitchWidget::Pressed);
    // Let go early: nothing changes and the timer stops.
    button->TouchBegin(QPoint(10, 10));
    EXPECT_TRUE(button->IsPressAndHoldTimerActive());
    button->TouchEnd(QPoint(10, 10));
    EXPECT_FALSE(button->IsPressAndHoldTimerActive());
    EXPECT_EQ(0, button->GetState());
    EXPECT_EQ(1, pressed.count());

    QSignalSpy states(button.get(), &cSwitchWidget::StateChangedSignal);
    QElapsedTimer held;
    held.start();
    button->TouchBegin(QPoint(10, 10));
    EXPECT_TRUE(WaitFor([&] { return button->GetState() == 1; }, 10000));
    // A coarse Qt timer may fire up to 5 % early.
    EXPECT_GE(held.elapsed(), 945);
    EXPECT_FALSE(button->IsPressAndHoldTimerActive());
    button->TouchEnd(QPoint(10, 10));
    EXPECT_EQ(1, states.count());

    // A radio button that holds emits Pressed from the hold, not from the press.
    std::unique_ptr<cSwitchWidget> radio = MakeSwitch();
    radio->SetRadioBehaviour(true);
    radio->SetManualStateOnly(true);
    radio->SetPressAndHoldEnabled(true);
    QSignalSpy radioPressed(radio.get(), &cSwitchWidget::Pressed);
    radio->TouchBegin(QPoint(10, 10));
    EXPECT_EQ(0, radioPressed.count());
    EXPECT_TRUE(WaitFor([&] { return radioPressed.count() == 1; }, 10000));
    EXPECT_EQ(0, radio->GetState());
}

TEST(SwitchWidgetTest, ShowingTheNextState)
{
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    button->SetDisplayNextState(true);
    EXPECT_EQ(0, button->GetState());
    EXPECT_EQ(1, button->GetShownState());
    EXPECT_EQ(QStringLiteral("On"), button->GetLabel()->GetText());
    EXPECT_EQ(QStringLiteral("On"), button->property("LabelText").toString());
    button->SetState(1);
    EXPECT_EQ(0, button->GetShownState());
    EXPECT_TRUE(WaitFor([&] { return button->GetLabel()->GetText() == QStringLiteral("Off"); }));
}

TEST(SwitchWidgetTest, ManualOnlyAndStyleSheets)
{
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    button->SetManualStateOnly(true);
    QSignalSpy pressed(button.get(), &cSwitchWidget::Pressed);
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(0, button->GetState());
    EXPECT_EQ(1, pressed.count());
    button->setStyleSheet(QStringLiteral("background: red"));
    EXPECT_TRUE(static_cast<QWidget*>(button.get())->styleSheet().isEmpty());
    button->setProperty("MousePressRedirect", true);
    EXPECT_TRUE(button->property("MousePressRedirect").toBool());
    EXPECT_FALSE(button->property("MouseReleaseRedirect").toBool());
}

TEST(SwitchWidgetTest, DriversAndTouchesSettingTheStateTogether)
{
    // A driver thread and the GUI thread both set states; the shown state and the label end
    // as the current state.
    std::unique_ptr<cSwitchWidget> button = MakeSwitch();
    button->SetNumberOfStates(4);
    std::thread driver([&] {
        for (int i = 0; i < 2000; ++i)
            button->SetState(static_cast<UBYTE>(i % 2 == 0 ? 2 : 3));
    });
    for (int i = 0; i < 2000; ++i)
        button->SetState(static_cast<UBYTE>(i % 2));
    driver.join();
    button->SetState(3);
    EXPECT_TRUE(WaitFor([&] { return button->GetShownState() == 3; }));
    EXPECT_EQ(QStringLiteral("On"), button->GetLabel()->GetText());
}
} // namespace
