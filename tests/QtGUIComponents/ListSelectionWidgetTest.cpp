#include "QtGUIComponents/Widgets/ControlContext.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ListSelectionPopup.h"
#include "QtGUIComponents/Widgets/ListSelectionWidget.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StyledPanel.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TextListItem.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "support/CountingGraphicsFactory.h"
#include "support/StubForm.h"
#include "support/WaitFor.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// Answers the list selection pictures in a colour per style, so a grab shows which was drawn.
class cStyleColouredFactory : public cCountingGraphicsFactory
{
public:
    QPixmap GetListSelection(QSize size, QString style) override
    {
        cCountingGraphicsFactory::GetListSelection(size, style);
        return Filled(size, style.isEmpty() ? QColor(0, 160, 0) : QColor(120, 120, 120));
    }
    QPixmap GetListSelectionHandle(QSize size, QString style) override
    {
        cCountingGraphicsFactory::GetListSelectionHandle(size, style);
        return Filled(size, style.isEmpty() ? QColor(0, 0, 200) : QColor(60, 60, 60));
    }

private:
    static QPixmap Filled(QSize size, QColor colour)
    {
        QPixmap pixmap(size);
        pixmap.fill(colour);
        return pixmap;
    }
};

// At scale 1, on a 1024 x 768 form: the popup is at most 640 high and 260 wide.
class ListSelectionWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        cFontManager::Init(1.0f);
        gUISettings = new cUISettings();
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
        mContext.mExternalControlFlags = 1;
        mForm = std::make_unique<cStubForm>();
        mWidget = new cListSelectionWidget(cControlData(&mContext), mForm->Page(), true);
        mWidget->setGeometry(100, 100, 200, 40);
        Setup(mWidget);
        mForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mForm.get()));
    }
    void TearDown() override
    {
        mForm.reset();
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = nullptr;
        delete gUISettings;
        gUISettings = nullptr;
    }
    void Setup(cListSelectionWidget* widget)
    {
        cFontManager* fonts = cFontManager::Instance();
        widget->SetupPopup(mForm.get(), mForm.get(), *fonts->GetTextStyle(7), *fonts->GetTextStyle(7),
                           *fonts->GetTextStyle(22), *fonts->GetTextStyle(33), *fonts->GetTextStyle(22));
    }
    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i)
            mWidget->AddItem(QStringLiteral("Item %1").arg(i), true);
    }
    cListSelectionPopup* Popup() const { return mWidget->GetPopup(); }
    QString Shown() const { return mWidget->GetTextDisplay()->GetText(); }
    // A click as a user makes it, at a point of the form.
    void ClickForm(QPoint point) { QTest::mouseClick(mForm->windowHandle(), Qt::LeftButton, Qt::NoModifier, point); }
    void ClickWidget() { ClickForm(mWidget->mapTo(mForm.get(), QPoint(20, 20))); }

    cStyleColouredFactory mFactory;
    sControlContext mContext;
    std::unique_ptr<cStubForm> mForm;
    cListSelectionWidget* mWidget = nullptr;
};

TEST_F(ListSelectionWidgetTest, PopupIsCentredOnTheFormAndSizedByItsList)
{
    const int itemHeight = mWidget->GetListbox()->GetItemHeight();
    ASSERT_GT(itemHeight, 20);
    struct sCase
    {
        int mItems;
        int mContentHeight;
    };
    // An empty list is as high as one item; a long one stops at 5/6 of the form.
    const sCase cases[] = {{0, itemHeight + 14}, {1, itemHeight + 14}, {5, 5 * itemHeight + 14}, {200, 640}};
    for (const sCase& test : cases)
    {
        mWidget->DeleteAllItems();
        AddItems(test.mItems);
        ClickWidget();
        ASSERT_TRUE(Popup()->IsOpen()) << test.mItems;
        int height = qMin(test.mContentHeight, 640);
        height += height % 2;
        const QRect expected(382, (768 - height) / 2, 260, height);
        EXPECT_EQ(expected, Popup()->GetRect()) << test.mItems;
        EXPECT_EQ(0, height % 2);
        ASSERT_EQ(1, mForm->Placed().size());
        const sLayeredWidgetDetail& placed = mForm->Placed().first();
        EXPECT_EQ(Popup(), placed.mWidget);
        EXPECT_EQ(expected, placed.mRect);
        EXPECT_EQ(UI_LAYER_13, placed.mLayer);
        EXPECT_TRUE(placed.mBlocking);
        // As the user sees it: the popup on its backdrop, the list inset by 5 on each side.
        EXPECT_EQ(expected, QRect(Popup()->mapTo(mForm.get(), QPoint(0, 0)), Popup()->size()));
        EXPECT_EQ(expected.size(), Popup()->GetPanel()->size());
        EXPECT_EQ(QStringLiteral("LIST_POPUP_PANEL"), Popup()->GetPanel()->GetStyle());
        EXPECT_EQ(QRect(5, 5, 250, height - 10), mWidget->GetListbox()->geometry());
        EXPECT_TRUE(mWidget->GetListbox()->isVisible());
        mWidget->ClosePopup();
        EXPECT_TRUE(mForm->Placed().isEmpty());
    }
    // A wider list widens the popup, kept even.
    mWidget->PopupListModified(301);
    EXPECT_EQ(QRect((1024 - 312) / 2, 64, 312, 640), Popup()->GetRect());
}

TEST_F(ListSelectionWidgetTest, PressOutsideThePopupClosesItAndInsideDoesNot)
{
    AddItems(3);
    QSignalSpy display(mWidget, &cListSelectionWidget::DisplayStateChangedSignal);
    QSignalSpy connectRequests(mWidget->GetListbox(), &cUserControl::ConnectionRequested);
    QSignalSpy disconnectRequests(mWidget->GetListbox(), &cUserControl::DisconnectionRequested);
    const QPoint inWidget = mWidget->mapTo(mForm.get(), QPoint(20, 20));
    QTest::mousePress(mForm->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWidget);
    EXPECT_TRUE(mWidget->IsDisplayed());
    EXPECT_FALSE(Popup()->IsOpen());
    QTest::mouseRelease(mForm->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWidget);
    ASSERT_TRUE(Popup()->IsOpen());
    ASSERT_EQ(1, display.size());
    EXPECT_TRUE(display.at(0).at(0).toBool());
    EXPECT_EQ(1, connectRequests.size());

    // Presses on the backdrop within the popup's rectangle, edges included, leave it open.
    const QRect rect = Popup()->GetRect();
    for (const QPoint& inside : {rect.topLeft(), rect.bottomRight(), rect.center()})
        Popup()->ExternalCloseRequest(inside);
    EXPECT_TRUE(Popup()->IsOpen());
    EXPECT_EQ(1, display.size());

    ClickForm(QPoint(10, 10));
    EXPECT_FALSE(Popup()->IsOpen());
    EXPECT_FALSE(mWidget->IsDisplayed());
    ASSERT_EQ(2, display.size());
    EXPECT_FALSE(display.at(1).at(0).toBool());
    EXPECT_EQ(1, disconnectRequests.size());
    EXPECT_FALSE(mWidget->GetListbox()->isVisible());
    EXPECT_TRUE(mForm->Placed().isEmpty());
    // The form's controls can be touched again: nothing blocks them.
    ClickWidget();
    EXPECT_TRUE(Popup()->IsOpen());
}

TEST_F(ListSelectionWidgetTest, TapOnAnItemSelectsItAndClosesThePopup)
{
    AddItems(4);
    QSignalSpy changed(mWidget, &cListSelectionWidget::CurrentIndexChanged);
    QSignalSpy display(mWidget, &cListSelectionWidget::DisplayStateChangedSignal);
    ClickWidget();
    ASSERT_TRUE(Popup()->IsOpen());
    cListboxWidget* list = mWidget->GetListbox();
    const int itemHeight = list->GetItemHeight();
    QWidget* box = list->GetListboxBoxWidget();
    ClickForm(box->mapTo(mForm.get(), QPoint(30, 2 * itemHeight + itemHeight / 2)));
    EXPECT_FALSE(Popup()->IsOpen());
    ASSERT_EQ(1, changed.size());
    EXPECT_EQ(2, changed.at(0).at(0).toInt());
    EXPECT_EQ(2, mWidget->GetCurrentIndex());
    EXPECT_EQ(QStringLiteral("Item 2"), Shown());
    EXPECT_EQ(QStringLiteral("Item 2"), mWidget->property("SelectedItemText").toString());
    ASSERT_EQ(2, display.size());
    EXPECT_FALSE(display.at(1).at(0).toBool());

    // The same item again still reports the index.
    ClickWidget();
    ClickForm(box->mapTo(mForm.get(), QPoint(30, 2 * itemHeight + itemHeight / 2)));
    EXPECT_EQ(2, changed.size());
    EXPECT_EQ(2, changed.at(1).at(0).toInt());
}

TEST_F(ListSelectionWidgetTest, AddingTextsAndItemsWithAndWithoutDuplicates)
{
    struct sCase
    {
        bool mAllowDuplicates;
        int mCount;
    };
    for (const sCase& test : {sCase{false, 1}, sCase{true, 2}})
    {
        mWidget->DeleteAllItems();
        mWidget->AddItem(QStringLiteral("Mix 1"), test.mAllowDuplicates);
        mWidget->AddItem(QStringLiteral("Mix 1"), test.mAllowDuplicates);
        EXPECT_EQ(test.mCount, mWidget->GetItemCount()) << test.mAllowDuplicates;
        mWidget->AddItemWithoutUpdate(QStringLiteral("Mix 1"), test.mAllowDuplicates);
        EXPECT_EQ(test.mCount == 1 ? 1 : 3, mWidget->GetItemCount()) << test.mAllowDuplicates;

        cTextListItem* item = new cTextListItem(QStringLiteral("Aux"), mWidget->GetListbox());
        mWidget->AddListItem(item, test.mAllowDuplicates);
        mWidget->AddListItemWithoutUpdate(item, test.mAllowDuplicates);
        EXPECT_EQ(test.mCount == 1 ? 2 : 5, mWidget->GetItemCount()) << test.mAllowDuplicates;
        // The pointer decides for list items, not the text.
        mWidget->AddListItem(new cTextListItem(QStringLiteral("Aux"), mWidget->GetListbox()), false);
        EXPECT_EQ(test.mCount == 1 ? 3 : 6, mWidget->GetItemCount()) << test.mAllowDuplicates;
    }
}

TEST_F(ListSelectionWidgetTest, CurrentIndexAndShownText)
{
    AddItems(3);
    QSignalSpy changed(mWidget, &cListSelectionWidget::CurrentIndexChanged);
    EXPECT_EQ(-1, mWidget->GetCurrentIndex());
    EXPECT_TRUE(mWidget->GetSelectedItemText().isNull());

    mWidget->setProperty("CurrentIndex", 1);
    ASSERT_EQ(1, changed.size());
    EXPECT_EQ(1, changed.at(0).at(0).toInt());
    EXPECT_EQ(QStringLiteral("Item 1"), Shown());
    // The current index again is still reported.
    mWidget->SetCurrentIndex(1);
    ASSERT_EQ(2, changed.size());
    EXPECT_EQ(1, changed.at(1).at(0).toInt());

    mWidget->SetCurrentIndex(-1);
    EXPECT_EQ(2, changed.size());
    EXPECT_EQ(-1, mWidget->GetCurrentIndex());
    EXPECT_EQ(QString(""), Shown());
    EXPECT_TRUE(mWidget->GetSelectedItemText().isNull());
    EXPECT_EQ(nullptr, mWidget->GetSelectedItem());

    mWidget->SetCurrentIndex(3 + 5);
    EXPECT_EQ(2, mWidget->GetCurrentIndex());
    EXPECT_EQ(QStringLiteral("Item 2"), Shown());

    // Removing the selected item keeps the index: past the end nothing is shown.
    mWidget->RemoveItem(QStringLiteral("Item 2"));
    EXPECT_EQ(2, mWidget->GetItemCount());
    EXPECT_EQ(QString(""), Shown());
    mWidget->SetCurrentIndex(0);
    mWidget->RemoveItem(QStringLiteral("Item 0"));
    EXPECT_EQ(QStringLiteral("Item 1"), Shown());
    mWidget->RemoveAllItems();
    EXPECT_EQ(0, mWidget->GetItemCount());
    EXPECT_EQ(QString(""), Shown());
}

TEST_F(ListSelectionWidgetTest, SetCurrentIndexSquishFromAnotherThreadLandsOnTheGuiThread)
{
    AddItems(3);
    QSignalSpy changed(mWidget, &cListSelectionWidget::CurrentIndexChanged);
    std::thread automation([this] { mWidget->SetCurrentIndexSquish(2); });
    automation.join();
    // Queued: nothing happened on the caller's thread.
    EXPECT_EQ(-1, mWidget->GetCurrentIndex());
    ASSERT_TRUE(WaitFor([&] { return mWidget->GetCurrentIndex() == 2; }));
    EXPECT_EQ(QStringLiteral("Item 2"), Shown());
    EXPECT_EQ(1, changed.size());
}

TEST_F(ListSelectionWidgetTest, HidingTheWidgetClosesItsPopup)
{
    AddItems(2);
    QSignalSpy display(mWidget, &cListSelectionWidget::DisplayStateChangedSignal);
    ClickWidget();
    ASSERT_TRUE(Popup()->IsOpen());
    mWidget->hide();
    EXPECT_FALSE(Popup()->IsOpen());
    ASSERT_EQ(2, display.size());
    EXPECT_FALSE(display.at(1).at(0).toBool());
    EXPECT_TRUE(mForm->Placed().isEmpty());
    // Hiding again, with the popup closed, asks the form for nothing.
    const int removals = mForm->Removals();
    mWidget->show();
    mWidget->hide();
    EXPECT_EQ(removals, mForm->Removals());
}

TEST_F(ListSelectionWidgetTest, LookFollowsTheEnabledState)
{
    const QImage enabled = mWidget->grab().toImage();
    // The ground left of the arrow square, and the arrow square at the right end.
    EXPECT_EQ(QColor(0, 160, 0), enabled.pixelColor(5, 20));
    EXPECT_EQ(QColor(0, 0, 200), enabled.pixelColor(185, 20));
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetListSelection 200x40 ")));
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetListSelectionHandle 40x40 ")));

    mWidget->setEnabled(false);
    const QImage disabled = mWidget->grab().toImage();
    EXPECT_EQ(QColor(120, 120, 120), disabled.pixelColor(5, 20));
    EXPECT_EQ(QColor(60, 60, 60), disabled.pixelColor(185, 20));
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetListSelection 200x40 DISABLED")));
    EXPECT_TRUE(mFactory.Requests().contains(QStringLiteral("GetListSelectionHandle 40x40 DISABLED")));

    // The text runs from a quarter of the height to the arrow square.
    EXPECT_EQ(QRect(10, 0, 150, 40), mWidget->GetTextDisplay()->geometry());
    EXPECT_EQ(4, mWidget->GetTextDisplay()->GetMargin());
    EXPECT_EQ(QSize(50, 20), mWidget->sizeHint());
}

TEST_F(ListSelectionWidgetTest, Names)
{
    mWidget->SetSquishName(QStringLiteral("mChannelChoice"));
    EXPECT_EQ(QStringLiteral("ChannelChoice"), mWidget->objectName());
    EXPECT_EQ(QStringLiteral("ChannelChoiceListBox"), mWidget->GetListbox()->objectName());

    cListboxWidget* list = new cListboxWidget(0, mForm.get());
    list->setObjectName(QStringLiteral("Sources"));
    cListSelectionPopup named(mForm.get(), mForm.get(), list);
    EXPECT_EQ(QStringLiteral("cListSelectionPopup - StubForm - Sources"), named.objectName());
    cListSelectionPopup unnamed(mForm.get(), nullptr, nullptr);
    EXPECT_EQ(QStringLiteral("cListSelectionPopup - NULL - NULL"), unnamed.objectName());
}

TEST_F(ListSelectionWidgetTest, WithoutPopupOrHostNothingOpens)
{
    std::unique_ptr<cListSelectionWidget> bare =
        std::make_unique<cListSelectionWidget>(cControlData(nullptr), nullptr, true);
    QSignalSpy display(bare.get(), &cListSelectionWidget::DisplayStateChangedSignal);
    bare->resize(120, 30);
    bare->TouchBegin(QPoint(5, 5));
    bare->TouchEnd(QPoint(5, 5));
    bare->OpenPopup();
    bare->ClosePopup();
    bare->PopupListModified(300);
    EXPECT_EQ(nullptr, bare->GetPopup());
    // The press alone keeps the displayed state until a popup reports that it closed.
    EXPECT_TRUE(bare->IsDisplayed());
    EXPECT_EQ(1, display.size());
    bare->TouchBegin(QPoint(5, 5));
    EXPECT_EQ(1, display.size());

    cListSelectionPopup orphan(nullptr, nullptr, nullptr);
    QSignalSpy state(&orphan, &cListSelectionPopup::DisplayStateChanged);
    orphan.Open();
    orphan.Close();
    EXPECT_FALSE(orphan.IsOpen());
    EXPECT_EQ(0, state.size());
}

TEST_F(ListSelectionWidgetTest, FormKeepsEachWidgetOnceAndClosesTheirPopups)
{
    AddItems(2);
    cListSelectionWidget* second = new cListSelectionWidget(cControlData(&mContext), mForm->Page(), true);
    Setup(second);
    mForm->AddListSelectionWidget(mWidget);
    ASSERT_EQ((QList<cListSelectionWidget*>{mWidget, second}), mForm->GetListSelectionWidgets());

    ClickWidget();
    ASSERT_TRUE(Popup()->IsOpen());
    mForm->CloseListSelectionPopups();
    EXPECT_FALSE(Popup()->IsOpen());
    EXPECT_FALSE(mWidget->IsDisplayed());

    mForm->RemoveListSelectionWidget(second);
    EXPECT_EQ(QList<cListSelectionWidget*>{mWidget}, mForm->GetListSelectionWidgets());

    // A second set-up replaces the popup: the list moves into the new one, the old one goes.
    QPointer<cListSelectionPopup> first = Popup();
    ClickWidget();
    Setup(mWidget);
    EXPECT_NE(first.data(), Popup());
    EXPECT_EQ(QList<cListSelectionWidget*>{mWidget}, mForm->GetListSelectionWidgets());
    EXPECT_TRUE(mForm->Placed().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ClickWidget();
    EXPECT_TRUE(Popup()->IsOpen());
    EXPECT_TRUE(Popup()->isAncestorOf(mWidget->GetListbox()));
}

TEST_F(ListSelectionWidgetTest, DestroyedWidgetLeavesItsFormsList)
{
    cListSelectionWidget* second = new cListSelectionWidget(cControlData(&mContext), mForm->Page(), true);
    Setup(second);
    ASSERT_EQ(2, mForm->GetListSelectionWidgets().size());
    delete second;
    EXPECT_EQ(QList<cListSelectionWidget*>{mWidget}, mForm->GetListSelectionWidgets());
    // The form closes the popups of what is left without touching the deleted widget.
    mForm->CloseListSelectionPopups();
}

TEST_F(ListSelectionWidgetTest, WidgetOutlivingItsHostNeitherCallsItNorOpens)
{
    AddItems(2);
    cListSelectionWidget* survivor = nullptr;
    {
        // A host whose widget lives on elsewhere: only the host part goes.
        cStubForm host(QSize(400, 300));
        survivor = new cListSelectionWidget(cControlData(&mContext), mForm->Page(), true);
        cFontManager* fonts = cFontManager::Instance();
        const sTextStyle style = *fonts->GetTextStyle(22);
        survivor->SetupPopup(&host, mForm.get(), style, style, style, style, style);
        survivor->AddItem(QStringLiteral("Only"), false);
        ASSERT_EQ(1, host.GetListSelectionWidgets().size());
    }
    survivor->OpenPopup();
    EXPECT_FALSE(survivor->GetPopup()->IsOpen());
    survivor->hide();
    delete survivor;
    EXPECT_EQ(QList<cListSelectionWidget*>{mWidget}, mForm->GetListSelectionWidgets());
}
} // namespace
