#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"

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
} // namespace
