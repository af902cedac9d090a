#include "KQXQtGUIComponents/FormFramework/FormBase.h"
#include "KQXQtGUIComponents/FormFramework/PopupButton.h"
#include "KQXQtGUIComponents/FormFramework/PopupMessage.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "support/CountingGraphicsFactory.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class PopupMessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
        mForm = std::make_unique<cFormBase>(cControlData(nullptr), nullptr);
        mForm->resize(790, 600);
    }
    void TearDown() override
    {
        mForm.reset();
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = nullptr;
    }

    cCountingGraphicsFactory mFactory;
    std::unique_ptr<cFormBase> mForm;
};
} // namespace

TEST_F(PopupMessageTest, OKWarningIsLaidOutAndCentredOnItsArea)
{
    cPopupMessage popup(mForm.get(), QStringLiteral("Delete"), QString(), PopupButtonsOK, 0, true, true, nullptr, false);
    EXPECT_EQ(QStringLiteral("DeletePopup"), popup.objectName());
    EXPECT_EQ(mForm.get(), popup.parentWidget());
    EXPECT_TRUE(popup.isHidden());
    // An empty message is one empty line; the popup is at least 300 x 200.
    EXPECT_EQ(QStringList{QString()}, popup.GetMessageLines());
    EXPECT_EQ(QRect(245, 200, 300, 200), popup.GetGeometry());
    QPushButton* ok = popup.findChild<QPushButton*>(QStringLiteral("OK Button"));
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(QSize(110, 30), ok->size());
    EXPECT_EQ(ok->x(), 300 - ok->x() - ok->width());
    EXPECT_EQ(160, ok->y());

    cPopupMessage titled(nullptr, QStringLiteral("Store Popup"), QString(), PopupButtonsNone, 0, false, true, nullptr,
                         false);
    EXPECT_EQ(QStringLiteral("Store Popup"), titled.objectName());
    // The global area is the whole screen.
    EXPECT_EQ(QRect(362, 284, 300, 200), titled.GetGeometry());
    titled.SetSize(400, 300);
    EXPECT_EQ(QRect(50, 50, 300, 200), titled.GetGeometry());
}

TEST_F(PopupMessageTest, DisplayedOnItsLayerAndHiddenByTheResult)
{
    cPopupMessage* popup = new cPopupMessage(mForm.get(), QStringLiteral("Warning"), QStringLiteral("One\nTwo"),
                                             PopupButtonsOK, 0, true, true, nullptr, false);
    QSignalSpy results(popup, &cPopupMessage::PopupResult);
    popup->Display(UI_LAYER_13);
    popup->Display(UI_LAYER_13);
    // Shown again, it is still placed once.
    ASSERT_EQ(1, mForm->GetLocalLayer().size());
    EXPECT_EQ(popup->GetGeometry(), mForm->GetLocalLayer().at(0).mRect);
    EXPECT_FALSE(popup->isHidden());

    // A touch outside counts only when asked for.
    popup->ExternalCloseRequest(QPoint(0, 0));
    EXPECT_EQ(0, results.count());
    popup->SetCloseOnOutsideTouch(true);
    popup->ExternalCloseRequest(popup->GetGeometry().topLeft());
    EXPECT_EQ(0, results.count());

    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("OK Button")), Qt::LeftButton);
    ASSERT_EQ(1, results.count());
    EXPECT_EQ(MESSAGE_RESULT_POSITIVE_ACTION, results.at(0).at(1).value<eMessageResult>());
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());

    popup->Display();
    popup->ExternalCloseRequest(QPoint(0, 0));
    ASSERT_EQ(2, results.count());
    EXPECT_EQ(MESSAGE_RESULT_NO_ACTION, results.at(1).at(1).value<eMessageResult>());
    EXPECT_FALSE(popup->IsDisplayed());
}
