#include "QtGUIComponents/Widgets/RadioButtonChangeGuard.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
class cSwitchGuard : public cRadioButtonChangeGuard
{
public:
    bool CanChangeButton() override { return mAllow; }
    bool mAllow = true;
};

// Three two-state buttons in a container, and the container's signals in the order they came.
class RadioButtonContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto& button : mButtons)
        {
            button = std::make_unique<cSwitchWidget>(nullptr);
            button->resize(60, 30);
            mContainer.AddButton(button.get());
        }
        QObject::connect(&mContainer, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged),
                         [this](UBYTE index) { Record(QStringLiteral("Selected %1").arg(index)); });
        QObject::connect(&mContainer, qOverload<cSwitchWidget*>(&cRadioButtonContainer::SelectedButtonChanged),
                         [this](cSwitchWidget* button) { Record(QStringLiteral("Selected ") + Name(button)); });
        QObject::connect(&mContainer, qOverload<UBYTE>(&cRadioButtonContainer::UserButtonSelection),
                         [this](UBYTE index) { Record(QStringLiteral("User %1").arg(index)); });
        QObject::connect(&mContainer, qOverload<cSwitchWidget*>(&cRadioButtonContainer::UserButtonSelection),
                         [this](cSwitchWidget* button) { Record(QStringLiteral("User ") + Name(button)); });
    }
    void Record(const QString& what)
    {
        mSignals << what;
        mOnGuiThread = mOnGuiThread && QThread::currentThread() == mContainer.thread();
    }
    QString Name(cSwitchWidget* button) const
    {
        for (int i = 0; i < 3; ++i)
        {
            if (mButtons[i].get() == button)
                return QStringLiteral("button %1").arg(i);
        }
        return QStringLiteral("stranger");
    }
    QList<int> States() const
    {
        QList<int> states;
        for (const auto& button : mButtons)
            states << button->GetState();
        return states;
    }
    void Press(int index)
    {
        mButtons[index]->TouchBegin(QPoint(5, 5));
        mButtons[index]->TouchEnd(QPoint(5, 5));
    }

    std::unique_ptr<cSwitchWidget> mButtons[3];
    cRadioButtonContainer mContainer{nullptr};
    QStringList mSignals;
    bool mOnGuiThread = true;
};

TEST_F(RadioButtonContainerTest, MembersAreTwoStateSwitchesAddedOnce)
{
    EXPECT_EQ(3, mContainer.GetNumberOfButtons());
    EXPECT_EQ((QList<int>{1, 0, 0}), States());
    EXPECT_TRUE(mButtons[1]->HasRadioBehaviour());
    EXPECT_TRUE(mButtons[1]->IsManualStateOnly());
    mContainer.AddButton(mButtons[1].get());
    cSwitchWidget threeStates(nullptr);
    threeStates.SetNumberOfStates(3);
    mContainer.AddButton(&threeStates);
    EXPECT_EQ(3, mContainer.GetNumberOfButtons());
    EXPECT_FALSE(threeStates.HasRadioBehaviour());

    // A removed button no longer selects; a deleted one is forgotten.
    mContainer.RemoveButton(mButtons[2].get());
    Press(2);
    EXPECT_EQ(0, mContainer.GetState());
    mButtons[1].reset();
    EXPECT_EQ(1, mContainer.GetNumberOfButtons());
    EXPECT_TRUE(mSignals.isEmpty());
}

TEST_F(RadioButtonContainerTest, PressesSelectOneButton)
{
    Press(2);
    EXPECT_EQ((QList<int>{0, 0, 1}), States());
    EXPECT_EQ(2, mContainer.GetState());
    EXPECT_EQ(mButtons[2].get(), mContainer.GetSelectedButton());
    EXPECT_EQ((QStringList{"Selected 2", "Selected button 2", "User 2", "User button 2"}), mSignals);

    mSignals.clear();
    Press(2);
    EXPECT_EQ((QList<int>{0, 0, 1}), States());
    EXPECT_EQ((QStringList{"User 2", "User button 2"}), mSignals);

    // Acting on release: the release selects.
    mSignals.clear();
    mContainer.RemoveButton(mButtons[0].get());
    mButtons[0]->SetActOnPress(false);
    mContainer.AddButton(mButtons[0].get());
    mButtons[0]->TouchBegin(QPoint(5, 5));
    EXPECT_TRUE(mSignals.isEmpty());
    mButtons[0]->TouchEnd(QPoint(5, 5));
    EXPECT_EQ(mButtons[0].get(), mContainer.GetSelectedButton());
}

TEST_F(RadioButtonContainerTest, DriverStatesArriveOnTheGuiThread)
{
    std::thread driver([this] { mContainer.SetState(1); });
    driver.join();
    EXPECT_TRUE(WaitFor([this] { return mSignals.size() == 2; }));
    EXPECT_EQ((QStringList{"Selected 1", "Selected button 1"}), mSignals);
    EXPECT_TRUE(mOnGuiThread);
    EXPECT_EQ((QList<int>{0, 1, 0}), States());
    EXPECT_EQ(1, mContainer.GetState());

    // On the GUI thread it applies at once.
    mContainer.SetState(0);
    EXPECT_EQ(0, mContainer.GetState());
}

TEST_F(RadioButtonContainerTest, BadIndexesAndStrangers)
{
    cLogCapture log;
    EXPECT_FALSE(mContainer.SetSelectedButtonIndex(5));
    EXPECT_TRUE(log.Contains("Index 5 out of range. Number of buttons is 3"));
    EXPECT_TRUE(mContainer.SetSelectedButtonIndex(0));
    cSwitchWidget stranger(nullptr);
    mContainer.SetSelectedButton(&stranger);
    EXPECT_TRUE(log.Contains("Cannot set selected button to a button not in the radio container"));
    mContainer.RadioButtonInteraction(&stranger);
    EXPECT_TRUE(log.Contains("Unknown button linked to radio button container"));
    EXPECT_EQ((QList<int>{1, 0, 0}), States());
    EXPECT_TRUE(mSignals.isEmpty());
}

TEST_F(RadioButtonContainerTest, GuardRefusesAndTheRefusalIsAppliedLater)
{
    cLogCapture log;
    cSwitchGuard guard;
    guard.mAllow = false;
    mContainer.SetChangeGuard(&guard);
    Press(1);
    EXPECT_EQ((QList<int>{1, 0, 0}), States());
    EXPECT_EQ(1, mContainer.GetBlockedIndex());
    EXPECT_TRUE(mSignals.isEmpty());

    guard.mAllow = true;
    mContainer.PerformBlockedButtonChange();
    EXPECT_EQ((QList<int>{0, 1, 0}), States());
    EXPECT_EQ((QStringList{"Selected 1", "Selected button 1"}), mSignals);
    EXPECT_EQ(-1, mContainer.GetBlockedIndex());
    mContainer.PerformBlockedButtonChange();
    EXPECT_EQ(1, log.Count("PerformBlockedButtonChange when button change was not blocked"));

    // Refused again, the pending change is dropped.
    guard.mAllow = false;
    mContainer.SetSelectedButtonIndex(2);
    mContainer.PerformBlockedButtonChange();
    EXPECT_EQ(-1, mContainer.GetBlockedIndex());
    EXPECT_EQ(1, mContainer.GetState());
}

TEST(RadioButtonContainerDeletionTest, AnnouncesItsDeletion)
{
    auto* container = new cRadioButtonContainer(nullptr);
    container->SetControlName("mInputSource");
    EXPECT_EQ(QStringLiteral("mInputSource"), container->objectName());
    QSignalSpy deleted(container, &cSwitchControlObject::AboutToBeDeleted);
    delete container;
    EXPECT_GE(deleted.count(), 1);
}
} // namespace
