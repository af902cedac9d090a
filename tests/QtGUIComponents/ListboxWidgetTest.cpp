#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "support/ListboxFixture.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"

#include <QFontMetrics>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace
{
class ListboxWidgetTest : public cListboxFixture
{
};

TEST_F(ListboxWidgetTest, AnEmptyListHasNothingToSelectOrTouch)
{
    cListboxWidget* list = MakeList(0);
    QSignalSpy selected(list, &cListboxWidget::SelectedItemChanged);
    QSignalSpy network(list, &cListboxWidget::NetworkItemChanged);
    QSignalSpy connection(list, &cUserControl::ConnectionRequested);
    QSignalSpy dragging(list, &cUserControl::DraggingChanged);
    QSignalSpy swipes(list, &cListboxWidget::SwipeRight);
    list->SetSwipeEnabled(true);

    EXPECT_EQ(-1, list->GetIndexAtY(10, false, true));
    list->SelectIndex(3, false);
    EXPECT_EQ(-1, list->GetSelectedIndex());
    ASSERT_EQ(1, selected.count());
    EXPECT_FALSE(selected.at(0).at(0).toBool());
    // The external control has no item to move to.
    list->SetPositionNoSignal(0.7f);
    EXPECT_EQ(-1, list->GetSelectedIndex());
    EXPECT_EQ(0, network.count());

    list->TouchBegin(QPoint(50, 50));
    list->TouchUpdate(QPoint(80, 90));
    list->TouchEnd(QPoint(80, 90));
    EXPECT_EQ(-1, list->GetHighlightedIndex());
    EXPECT_EQ(0, connection.count());
    EXPECT_EQ(0, dragging.count());
    EXPECT_EQ(0, swipes.count());
}

TEST_F(ListboxWidgetTest, TheExternalControlRoundsTheSelectionUp)
{
    // | items | position | selected |
    struct sCase
    {
        int mItems;
        float mPosition;
        int mSelected;
    };
    const sCase cases[] = {{1, 0.0f, 0}, {1, 0.9f, 0}, {1, 3.0f, 0}, {5, 0.5f, 2},   {5, 0.01f, 1},
                           {5, 0.0f, 0}, {5, 1.0f, 4}, {5, 1.5f, 4}, {5, -0.5f, 0}, {5, 0.26f, 2}};
    for (const sCase& c : cases)
    {
        cListboxWidget* list = MakeList(c.mItems);
        // Start elsewhere, so that each case is a change.
        list->SetSelectedIndex(c.mSelected == 0 ? c.mItems - 1 : 0);
        QCoreApplication::processEvents();
        QSignalSpy network(list, &cListboxWidget::NetworkItemChanged);
        QSignalSpy selected(list, &cListboxWidget::SelectedItemChanged);
        QSignalSpy position(list, &cUserControl::PositionChanged);
        const int before = list->GetSelectedIndex();

        list->SetPositionNoSignal(c.mPosition);
        EXPECT_EQ(c.mSelected, list->GetSelectedIndex()) << c.mItems << " " << c.mPosition;
        EXPECT_EQ(c.mPosition, list->GetPosition()) << "kept as given";
        const bool changed = before != c.mSelected;
        EXPECT_EQ(changed ? 1 : 0, network.count()) << c.mItems << " " << c.mPosition;
        // The GUI hears of it one event-loop pass later.
        EXPECT_EQ(0, selected.count());
        QCoreApplication::processEvents();
        ASSERT_EQ(changed ? 1 : 0, selected.count()) << c.mItems << " " << c.mPosition;
        if (changed)
        {
            EXPECT_TRUE(network.at(0).at(0).toBool());
            EXPECT_TRUE(selected.at(0).at(0).toBool());
        }
        // The same place again says nothing; the list never reports a position change.
        list->SetPositionNoSignal(c.mPosition);
        QCoreApplication::processEvents();
        EXPECT_EQ(changed ? 1 : 0, network.count());
        EXPECT_EQ(0, position.count());
    }
}

TEST_F(ListboxWidgetTest, SetSelectedIndexClampsClearsSilentlyAndRepeats)
{
    cListboxWidget* list = MakeList(5);
    QSignalSpy selected(list, &cListboxWidget::SelectedItemChanged);

    list->SetSelectedIndex(5 + 5);
    EXPECT_EQ(4, list->GetSelectedIndex());
    EXPECT_EQ(4, list->GetHighlightedIndex());
    EXPECT_FLOAT_EQ(1.0f, list->GetPosition());
    list->SetSelectedIndex(4);
    list->SetSelectedIndex(-1);
    EXPECT_EQ(-1, list->GetSelectedIndex());
    EXPECT_FLOAT_EQ(0.0f, list->GetPosition());
    list->SetSelectedIndex(-1);
    ASSERT_EQ(2, selected.count());
    EXPECT_TRUE(selected.at(0).at(0).toBool());
    EXPECT_FALSE(selected.at(1).at(0).toBool());

    list->SetSelectedItem(mItems[2]);
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_FLOAT_EQ(0.5f, list->GetPosition());
    EXPECT_EQ("Item 2", list->GetSelectedItemDescription());
    cTextListItem stranger(QStringLiteral("stranger"), nullptr);
    list->SetSelectedItem(&stranger);
    EXPECT_EQ(-1, list->GetSelectedIndex());
}

TEST_F(ListboxWidgetTest, DriversOffTheGuiThreadChangeTheSelectionOnTheGuiThread)
{
    cListboxWidget* list = MakeList(5);
    list->SetSelectedIndex(0);
    QCoreApplication::processEvents();
    QThread* gui = QThread::currentThread();
    std::atomic<int> offThread{0};
    std::atomic<int> networkSeen{0};
    QObject::connect(
        list, &cListboxWidget::NetworkItemChanged, list,
        [&](bool) {
            ++networkSeen;
            if (QThread::currentThread() != gui)
                ++offThread;
        },
        Qt::DirectConnection);
    QObject::connect(
        list, &cListboxWidget::SelectedItemChanged, list,
        [&](bool) {
            if (QThread::currentThread() != gui)
                ++offThread;
        },
        Qt::DirectConnection);

    std::thread driver([list]() { list->SetPositionNoSignal(0.5f); });
    driver.join();
    // The position is there at once for the driver's own reading; the selection follows on the GUI thread.
    EXPECT_FLOAT_EQ(0.5f, list->GetPosition());
    EXPECT_EQ(0, list->GetSelectedIndex());
    ASSERT_TRUE(WaitFor([&]() { return list->GetSelectedIndex() == 2; }));
    EXPECT_EQ(1, networkSeen.load());

    std::thread setter([list]() { list->SetSelectedIndex(3); });
    setter.join();
    EXPECT_EQ(2, list->GetSelectedIndex());
    ASSERT_TRUE(WaitFor([&]() { return list->GetSelectedIndex() == 3; }));
    std::thread clearer([list]() { list->SetSelectedIndex(-1); });
    clearer.join();
    ASSERT_TRUE(WaitFor([&]() { return list->GetSelectedIndex() == -1; }));
    EXPECT_EQ(0, offThread.load());
}

TEST_F(ListboxWidgetTest, ATapAnimatesToTheMiddleWhileOtherChangesJump)
{
    cListboxWidget* list = MakeList(20);
    QPropertyAnimation* animation = list->GetScrollAnimation();
    EXPECT_EQ(350, animation->duration());
    EXPECT_EQ(QByteArray("mPixelsOffset"), animation->propertyName());

    // Item 4 ends with its middle in the box's middle: 4 x 40 - 100 + 20.
    list->TouchBegin(QPoint(100, 4 + 4 * kItemHeight + 20));
    list->TouchEnd(QPoint(100, 4 + 4 * kItemHeight + 20));
    EXPECT_EQ(4, list->GetSelectedIndex());
    EXPECT_EQ(0, list->GetPixelsOffset()) << "the scroll waits for the box's paint";
    list->ApplyPendingScroll();
    EXPECT_EQ(QAbstractAnimation::Running, animation->state());
    EXPECT_EQ(80, animation->endValue().toInt());
    ASSERT_TRUE(WaitFor([&]() { return animation->state() == QAbstractAnimation::Stopped; }, 3000));
    EXPECT_EQ(80, list->GetPixelsOffset());

    // Each of these ends with item 10 in the middle at once: 10 x 40 - 100 + 20.
    struct sCase
    {
        const char* mName;
        std::function<void()> mChange;
    };
    const sCase cases[] = {
        {"SetSelectedIndex", [&]() { list->SetSelectedIndex(10); }},
        {"external control", [&]() { list->SetPositionNoSignal(0.5f); }},
        {"resize", [&]() { list->resize(kBoxWidth + 8, kBoxHeight + 9); }},
        {"hide and show", [&]() { list->hide(); list->show(); }},
        {"text styles", [&]() { list->SetTextStyles(mSelectedStyle, mNormalStyle, mTouchedStyle, mInactiveStyle); }},
        {"font size", [&]() { QMetaObject::invokeMethod(list, "FontSizeAdjusterChanged"); }},
    };
    for (const sCase& c : cases)
    {
        list->SetSelectedIndex(0);
        list->ApplyPendingScroll();
        list->resize(kBoxWidth + 8, kBoxHeight + 8);
        QCoreApplication::processEvents();
        list->ApplyPendingScroll();
        if (std::string(c.mName) != "SetSelectedIndex" && std::string(c.mName) != "external control")
        {
            list->SetSelectedIndex(10);
            list->ApplyPendingScroll();
            list->SetPixelsOffset(0);
        }
        c.mChange();
        QCoreApplication::processEvents();
        list->ApplyPendingScroll();
        EXPECT_EQ(10, list->GetSelectedIndex()) << c.mName;
        EXPECT_NE(QAbstractAnimation::Running, animation->state()) << c.mName;
        EXPECT_EQ(320, list->GetPixelsOffset()) << c.mName;
    }
}

TEST_F(ListboxWidgetTest, ItemHeightFollowsTheSelectedFontAndNamesFollowTheMember)
{
    cListboxWidget list(0, nullptr);
    const sTextStyle* selected = cFontManager::Instance()->GetTextStyle(7);
    const QFontMetrics metrics(selected->mFont->mFont);
    EXPECT_EQ(metrics.ascent() + metrics.descent() + 1 + 20, list.GetItemHeight());
    EXPECT_TRUE(selected->mFont->mMetricsCached);
    EXPECT_EQ(QSize(20, 100), list.sizeHint());
    EXPECT_EQ(QSize(20, 100), list.minimumSizeHint());

    list.SetSquishName(QStringLiteral("mFileList"));
    EXPECT_EQ("FileList", list.objectName());
    EXPECT_EQ("mFileListListboxBoxWidget", list.GetListboxBoxWidget()->objectName());

    // Scale 1.5: 20 x 1.5 more than the line.
    SetScreenScalingFactor(1.5);
    list.SetTextStyles(mSelectedStyle, mNormalStyle, mTouchedStyle, mInactiveStyle);
    EXPECT_EQ(50, list.GetItemHeight());
    EXPECT_EQ(6, cListboxWidget::GetBoxInset());

    // The list says it goes while still whole, and its base says it once more.
    auto* doomed = new cListboxWidget(0, nullptr);
    doomed->AddTextItem(QStringLiteral("kept by the list"));
    int aboutToGo = 0;
    int itemsThen = -1;
    QObject::connect(doomed, &cUserControl::AboutToBeDeleted, [&]() {
        if (++aboutToGo == 1)
            itemsThen = doomed->GetItemCount();
    });
    delete doomed;
    EXPECT_EQ(2, aboutToGo);
    EXPECT_EQ(1, itemsThen);
}

TEST_F(ListboxWidgetTest, ItemOperationsKeepTheCountAndReportChanges)
{
    cListboxWidget* list = MakeList(0);
    QSignalSpy modified(list, &cListboxWidget::ListModified);
    list->SetInsertAtFront(true);
    list->AddTextItems({"a", "b", "c"});
    EXPECT_EQ(1, modified.count());
    list->SetInsertAtFront(false);
    list->AddTextItem(QStringLiteral("d"));
    list->AddTextItem(QStringLiteral("d"));
    EXPECT_EQ(3, modified.count());
    ASSERT_EQ(5, list->GetItemCount());
    QStringList texts;
    for (int i = 0; i < list->GetItemCount(); ++i)
        texts << list->GetItemDescription(i);
    EXPECT_EQ(QStringList({"c", "b", "a", "d", "d"}), texts);
    EXPECT_EQ(QString(), list->GetItemDescription(5));
    EXPECT_EQ(QString(), list->GetItemDescription(-1));
    EXPECT_TRUE(list->ContainsText("a"));
    EXPECT_FALSE(list->ContainsText("e"));
    EXPECT_EQ(5 * list->GetItemHeight() - 4, list->GetListHeight());

    // Removing the selected item leaves the index where it was.
    list->SetSelectedIndex(1);
    cAbstractListItem* b = list->GetItems().at(1);
    EXPECT_EQ(b, list->RemoveListItem(b));
    EXPECT_FALSE(list->ContainsItem(b));
    EXPECT_EQ(nullptr, list->RemoveListItem(b));
    EXPECT_EQ(5, modified.count()) << "also when nothing was removed";
    EXPECT_EQ(1, list->GetSelectedIndex());
    EXPECT_EQ("a", list->GetSelectedItemDescription());
    delete b;

    list->DeleteItemWithText(QStringLiteral("d"));
    list->DeleteItemWithText(QStringLiteral("nothing"));
    EXPECT_EQ(7, modified.count());
    EXPECT_EQ(3, list->GetItemCount());
    EXPECT_EQ(QStringLiteral("d"), list->GetItemDescription(2));

    list->SetItemEnabled(2, false);
    list->DeleteAllItems();
    EXPECT_EQ(0, list->GetItemCount());
    EXPECT_EQ(-1, list->GetSelectedIndex());
    EXPECT_EQ(-1, list->GetHighlightedIndex());
    EXPECT_EQ(nullptr, list->GetSelectedItem());
}

TEST_F(ListboxWidgetTest, TheSelectedItemReportsItsNewDescriptionUntilRemoved)
{
    cListboxWidget* list = MakeList(3);
    QSignalSpy description(list, &cListboxWidget::SelectedItemDescriptionChanged);
    list->SetSelectedIndex(1);
    mItems[0]->SetText(QStringLiteral("other"));
    mItems[1]->SetText(QStringLiteral("renamed"));
    ASSERT_EQ(1, description.count());
    EXPECT_EQ("renamed", description.at(0).at(0).toString());

    list->RemoveListItem(mItems[1]);
    mItems[1]->SetText(QStringLiteral("gone"));
    EXPECT_EQ(1, description.count());
    list->RemoveAllItems();
    EXPECT_EQ(0, list->GetItemCount());
    EXPECT_EQ(mList.get(), mItems[2]->parent()) << "removed, not deleted";
}

TEST_F(ListboxWidgetTest, IndexAtYFollowsTheOffset)
{
    cListboxWidget* list = MakeList(10);
    list->SetPixelsOffset(30);
    // | y | invalid | clamp | index |
    struct sCase
    {
        int mY;
        bool mInvalid;
        bool mClamp;
        int mIndex;
    };
    const sCase cases[] = {{0, true, false, 0},     {12, true, false, 1},     {-100, true, false, -1},
                           {-100, false, false, 0}, {1000, true, true, -1},   {1000, false, true, 9},
                           {1000, false, false, 10}, {371, true, false, 9}, {372, true, false, -1}};
    for (const sCase& c : cases)
        EXPECT_EQ(c.mIndex, list->GetIndexAtY(c.mY, c.mInvalid, c.mClamp)) << c.mY;
}

TEST_F(ListboxWidgetTest, ClicksSkipUnselectableItemsButNotDisabledOnes)
{
    cListboxWidget* list = MakeList(5);
    QSignalSpy clicked(list, &cListboxWidget::ThisItemClicked);
    list->SetItemSelectable(1, false);
    list->SetItemSelectable(1, false);
    list->SetItemEnabled(2, false);
    list->ItemClickedAt(1);
    list->ItemClickedAt(7);
    list->ItemClickedAt(-1);
    EXPECT_EQ(0, clicked.count());
    list->ItemClickedAt(2);
    ASSERT_EQ(1, clicked.count());
    EXPECT_EQ(2, clicked.at(0).at(0).toInt());
    EXPECT_EQ(2, list->GetSelectedIndex());
    list->SetItemSelectable(1, true);
    list->ItemClickedAt(1);
    EXPECT_EQ(1, list->GetSelectedIndex());
}
} // namespace
