#include "QtGUIComponents/Widgets/SwitchControlObject.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{
class cTestSwitchObject : public cSwitchControlObject
{
public:
    using cSwitchControlObject::cSwitchControlObject;
    void SetState(UBYTE state) override { mCurrentState = state; }
    UBYTE GetState() const { return mCurrentState; }
};

TEST(SwitchControlTest, ControlNamesOfWidgetsAndObjects)
{
    cSwitchWidget button(nullptr);
    cTestSwitchObject group(nullptr);
    cSwitchControl* controls[] = {&button, &group};
    for (cSwitchControl* control : controls)
        control->SetControlName("mPhantomPower");
    EXPECT_EQ(QStringLiteral("PhantomPower"), button.objectName());
    EXPECT_EQ(QStringLiteral("mPhantomPower"), group.objectName());
    group.SetControlName(nullptr);
    EXPECT_TRUE(group.objectName().isEmpty());
    EXPECT_EQ(0, group.GetState());
}

TEST(SwitchControlTest, DeletionIsAnnouncedWhileTheControlIsWhole)
{
    auto* button = new cSwitchWidget(nullptr);
    button->SetTextStyles(sTextStyle(), sTextStyle(), sTextStyle());
    button->SetLabelText(QStringLiteral("Mute"));
    QStringList seen;
    bool first = true;
    QObject::connect(button, &cSwitchControlWidget::AboutToBeDeleted, [&] {
        // Only the first announcement may look inside: later ones come from the bases.
        if (first)
            seen << button->GetLabelText() << button->GetLabel()->GetText();
        first = false;
    });
    delete button;
    EXPECT_EQ((QStringList{QStringLiteral("Mute"), QStringLiteral("Mute")}), seen);

    auto* group = new cTestSwitchObject(nullptr);
    QSignalSpy deleted(group, &cSwitchControlObject::AboutToBeDeleted);
    delete group;
    EXPECT_EQ(1, deleted.count());
}
} // namespace
