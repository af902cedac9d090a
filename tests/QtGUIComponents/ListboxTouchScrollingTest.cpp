#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "support/ListboxFixture.h"
#include "support/QtPrinters.h"

#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTimer>
#include <QTouchDevice>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace
{
// Twenty rows of 40 in a box 200 high: the list scrolls 596 pixels. Time comes from the test.
class ListboxTouchScrollingTest : public cListboxFixture
{
protected:
    cListboxWidget* MakeScrollingList(int count = 20)
    {
        cListboxWidget* list = MakeList(count);
        list->SetClock([this]() { return mNow; });
        return list;
    }
    // A list point on row index while the list is not scrolled.
    static QPoint Row(int index, int x = 100) { return QPoint(x, 4 + index * kItemHeight + 20); }
    // Press, drag up by steps of step pixels every ms milliseconds, and release; the drag
    // starts after the first move of 20.
    void Drag(QPoint from, int steps, int step, int ms)
    {
        mList->TouchBegin(from);
        QPoint p = from - QPoint(0, 20);
        mList->TouchUpdate(p);
        for (int i = 0; i < steps; ++i)
        {
            mNow += ms;
            p -= QPoint(0, step);
            mList->TouchUpdate(p);
        }
        mList->TouchEnd(p);
    }
    // The offset after each deceleration tick until the flick stops, and the ticks taken.
    std::vector<int> RunDown(int& ticks)
    {
        std::vector<int> moves;
        ticks = 0;
        while (mList->GetDecelerationTimer()->isActive() && ticks < 100)
        {
            const int before = mList->GetPixelsOffset();
            mList->DecelerationTimeout();
            ++ticks;
            if (mList->GetDecelerationTimer()->isActive())
                moves.push_back(mList->GetPixelsOffset() - before);
        }
        return moves;
    }

    qint64 mNow = 1000;
};

TEST_F(ListboxTouchScrollingTest, ADragStartsPastTenPixelsAndThenFollowsTheFinger)
{
    cListboxWidget* list = MakeScrollingList();
    QSignalSpy dragging(list, &cUserControl::DraggingChanged);
    QSignalSpy connection(list, &cUserControl::ConnectionRequested);
    list->TouchBegin(QPoint(100, 100));
    EXPECT_EQ(2, list->GetHighlightedIndex());
    EXPECT_EQ(1, connection.count());
    list->TouchUpdate(QPoint(100, 90));
    EXPECT_EQ(0, dragging.count());
    EXPECT_EQ(2, list->GetHighlightedIndex());
    list->TouchUpdate(QPoint(100, 89));
    ASSERT_EQ(1, dragging.count());
    EXPECT_TRUE(dragging.at(0).at(0).toBool());
    EXPECT_TRUE(list->IsDragging());
    EXPECT_EQ(-1, list->GetHighlightedIndex());
    EXPECT_EQ(0, list->GetPixelsOffset()) << "the threshold is not scrolled";
    list->TouchUpdate(QPoint(100, 59));
    EXPECT_EQ(30, list->GetPixelsOffset());
    list->TouchUpdate(QPoint(100, 300));
    EXPECT_EQ(0, list->GetPixelsOffset());
    list->TouchEnd(QPoint(100, 300));
    ASSERT_EQ(2, dragging.count());
    EXPECT_FALSE(dragging.at(1).at(0).toBool());
    EXPECT_FALSE(list->IsDragging());
    EXPECT_EQ(-1, list->GetHighlightedIndex()) << "a drag leaves nothing highlighted";
    EXPECT_EQ(-1, list->GetSelectedIndex());
}

TEST_F(ListboxTouchScrollingTest, BeforeADragOnlyPointsWithinNinePixelsOfTheListCount)
{
    // The list is 200 x 208; the press is at (100, 100).
    struct sCase
    {
        QPoint mTo;
        bool mDrags;
    };
    const sCase cases[] = {{{100, -9}, true},  {{100, -10}, false}, {{100, 217}, true}, {{100, 218}, false},
                           {{-9, 100}, true},  {{-10, 100}, false}, {{209, 100}, true}, {{210, 100}, false},
                           {{100, 105}, false}, {{-10, 80}, false}, {{205, 102}, true}, {{100, 111}, true}};
    for (const sCase& c : cases)
    {
        cListboxWidget* list = MakeScrollingList();
        QSignalSpy dragging(list, &cUserControl::DraggingChanged);
        list->TouchBegin(QPoint(100, 100));
        list->TouchUpdate(c.mTo);
        EXPECT_EQ(c.mDrags, list->IsDragging()) << c.mTo.x() << "," << c.mTo.y();
        EXPECT_EQ(c.mDrags ? 1 : 0, dragging.count()) << c.mTo.x() << "," << c.mTo.y();
    }
}

TEST_F(ListboxTouchScrollingTest, HorizontalStrokesSwipeOnlyWhenSwipesAreOn)
{
    // | swipes | move x | move y | right | left | drags |
    struct sCase
    {
        bool mSwipes;
        int mX;
        int mY;
        int mRight;
        int mLeft;
        bool mDrags;
    };
    const sCase cases[] = {{true, 12, 3, 1, 0, false},  {true, -12, 3, 0, 1, false}, {true, 12, -11, 1, 0, false},
                           {true, 3, 12, 0, 0, true},   {true, 8, 3, 0, 0, false},   {false, 12, 3, 0, 0, false},
                           {false, 12, 11, 0, 0, true}, {true, -11, -11, 0, 0, true}};
    for (const sCase& c : cases)
    {
        cListboxWidget* list = MakeScrollingList();
        list->SetSelectedIndex(0);
        list->ApplyPendingScroll();
        list->SetSwipeEnabled(c.mSwipes);
        QSignalSpy right(list, &cListboxWidget::SwipeRight);
        QSignalSpy left(list, &cListboxWidget::SwipeLeft);
        QSignalSpy clicked(list, &cListboxWidget::ItemClicked);
        const QPoint press(100, 100);
        list->TouchBegin(press);
        list->TouchUpdate(press + QPoint(c.mX, c.mY));
        const QString name = QStringLiteral("%1 %2,%3").arg(c.mSwipes).arg(c.mX).arg(c.mY);
        EXPECT_EQ(c.mRight, right.count()) << name.toStdString();
        EXPECT_EQ(c.mLeft, left.count()) << name.toStdString();
        EXPECT_EQ(c.mDrags, list->IsDragging()) << name.toStdString();
        if (c.mRight + c.mLeft > 0)
        {
            // The rest of the touch neither scrolls nor clicks.
            list->TouchUpdate(press + QPoint(0, -100));
            EXPECT_EQ(0, list->GetPixelsOffset());
            list->TouchEnd(press);
            EXPECT_EQ(0, clicked.count());
            EXPECT_EQ(1, right.count() + left.count());
            EXPECT_EQ(0, list->GetSelectedIndex());
            EXPECT_EQ(0, list->GetHighlightedIndex());
        }
    }
}

TEST_F(ListboxTouchScrollingTest, AFlickRunsDownByThreePixelsATick)
{
    cListboxWidget* list = MakeScrollingList();
    EXPECT_EQ(40, list->GetDecelerationTimer()->interval());
    // One pixel per millisecond is 40 per tick, the most a flick takes.
    Drag(Row(4), 3, 10, 10);
    const int start = list->GetPixelsOffset();
    EXPECT_EQ(30, start);
    ASSERT_TRUE(list->GetDecelerationTimer()->isActive());
    EXPECT_DOUBLE_EQ(40.0, list->GetVelocity());
    int ticks = 0;
    std::vector<int> moves = RunDown(ticks);
    std::vector<int> expected;
    for (int move = 37; move > 0; move -= 3)
        expected.push_back(move);
    EXPECT_EQ(expected, moves);
    EXPECT_EQ(14, ticks);
    EXPECT_EQ(start + 247, list->GetPixelsOffset());

    // Faster samples are ignored; 5 per tick moves 2 and stops at the second tick.
    MakeScrollingList();
    Drag(Row(4), 2, 5, 40);
    EXPECT_DOUBLE_EQ(5.0, mList->GetVelocity());
    moves = RunDown(ticks);
    EXPECT_EQ(std::vector<int>({2}), moves);
    EXPECT_EQ(2, ticks);

    // Downwards the flick runs towards the start and stays clamped there until it has run down.
    MakeScrollingList();
    mList->SetPixelsOffset(100);
    mList->TouchBegin(QPoint(100, 50));
    mList->TouchUpdate(QPoint(100, 70));
    mNow += 10;
    mList->TouchUpdate(QPoint(100, 90));
    mList->TouchEnd(QPoint(100, 90));
    EXPECT_DOUBLE_EQ(-40.0, mList->GetVelocity());
    moves = RunDown(ticks);
    EXPECT_EQ(0, mList->GetPixelsOffset());
    EXPECT_EQ(14, ticks);
}

TEST_F(ListboxTouchScrollingTest, AShortOrPausedDragEndsWithoutAFlick)
{
    // | drag travel after the start | pause before release (ms) | flicks |
    struct sCase
    {
        int mTravel;
        int mPause;
        bool mFlicks;
    };
    const sCase cases[] = {{9, 0, false}, {10, 0, true}, {30, 201, false}, {30, 200, true}};
    for (const sCase& c : cases)
    {
        cListboxWidget* list = MakeScrollingList();
        list->TouchBegin(QPoint(100, 150));
        list->TouchUpdate(QPoint(100, 130));
        mNow += 10;
        list->TouchUpdate(QPoint(100, 130 - c.mTravel + 1));
        mNow += c.mPause;
        list->TouchEnd(QPoint(100, 130 - c.mTravel));
        EXPECT_EQ(c.mFlicks, list->GetDecelerationTimer()->isActive()) << c.mTravel << " " << c.mPause;
        if (!c.mFlicks)
        {
            EXPECT_EQ(0.0, list->GetVelocity());
            // The last movement is still scrolled.
            EXPECT_EQ(c.mTravel, list->GetPixelsOffset()) << c.mTravel << " " << c.mPause;
        }
    }
}

TEST_F(ListboxTouchScrollingTest, APressKeepsAFlickGoingAndATapStopsItAndClicks)
{
    cListboxWidget* list = MakeScrollingList();
    QSignalSpy clicked(list, &cListboxWidget::ThisItemClicked);
    Drag(Row(4), 3, 10, 10);
    ASSERT_TRUE(list->GetDecelerationTimer()->isActive());
    const int offset = list->GetPixelsOffset();
    list->TouchBegin(QPoint(100, 4 + 20));
    list->DecelerationTimeout();
    EXPECT_TRUE(list->GetDecelerationTimer()->isActive());
    EXPECT_EQ(offset + 37, list->GetPixelsOffset());
    list->TouchEnd(QPoint(100, 4 + 20));
    EXPECT_FALSE(list->GetDecelerationTimer()->isActive());
    EXPECT_EQ(0.0, list->GetVelocity());
    ASSERT_EQ(1, clicked.count());
    // The row under the finger when it came down.
    EXPECT_EQ((4 + 20 - 2 + offset - 2) / kItemHeight, clicked.at(0).at(0).toInt());
}

TEST_F(ListboxTouchScrollingTest, SamplesComeFromTheListsClockOnly)
{
    cListboxWidget* list = MakeScrollingList();
    list->TouchBegin(QPoint(100, 150));
    list->TouchUpdate(QPoint(100, 120));
    // A clock that stepped back gives no sample, and neither does one that stood still.
    mNow -= 5000;
    list->TouchUpdate(QPoint(100, 110));
    list->TouchUpdate(QPoint(100, 100));
    EXPECT_TRUE(list->GetVelocitySamples().isEmpty());
    mNow += 10;
    list->TouchUpdate(QPoint(100, 90));
    ASSERT_EQ(1, list->GetVelocitySamples().size());
    EXPECT_DOUBLE_EQ(1.0, list->GetVelocitySamples().front());
    // Eleven more: only ten are kept, newest first.
    for (int i = 1; i <= 11; ++i)
    {
        mNow += 10;
        list->TouchUpdate(QPoint(100, 90 - i));
    }
    EXPECT_EQ(10, list->GetVelocitySamples().size());
    EXPECT_DOUBLE_EQ(0.1, list->GetVelocitySamples().front());
    // The five newest count double: five at 0.1 and five at 1.0 give 0.4 per ms, 16 per tick.
    for (int i = 0; i < 5; ++i)
    {
        mNow += 10;
        list->TouchUpdate(QPoint(100, 79 - 10 * (i + 1)));
    }
    EXPECT_NEAR(40.0 * (5 * 1.0 + 5 * 0.5 * 0.1) / 7.5, list->GetAverageVelocity(), 1e-9);
}

TEST_F(ListboxTouchScrollingTest, TheWheelScrollsTowardsTheStartAndStopsThere)
{
    cListboxWidget* list = MakeScrollingList();
    list->SetPixelsOffset(200);
    auto wheel = [list](QPoint angle) {
        QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list, &event);
    };
    wheel(QPoint(0, 120));
    EXPECT_EQ(80, list->GetPixelsOffset());
    wheel(QPoint(0, 120));
    EXPECT_EQ(0, list->GetPixelsOffset());
    wheel(QPoint(0, -120));
    EXPECT_EQ(120, list->GetPixelsOffset());
    wheel(QPoint(-120, 0));
    EXPECT_EQ(120, list->GetPixelsOffset());
    wheel(QPoint(0, -1200));
    EXPECT_EQ(596, list->GetPixelsOffset());
    EXPECT_FALSE(list->GetDecelerationTimer()->isActive());
}

TEST_F(ListboxTouchScrollingTest, TheHandleFollowsTheFingerWithoutHighlightOrClick)
{
    cListboxWidget* list = MakeScrollingList();
    list->SetSelectedIndex(0);
    list->ApplyPendingScroll();
    QSignalSpy connection(list, &cUserControl::ConnectionRequested);
    QSignalSpy clicked(list, &cListboxWidget::ItemClicked);
    QSignalSpy dragging(list, &cUserControl::DraggingChanged);
    // The handle lies at (184, 0) in the box, (188, 4) in the list, 8 x 28.
    list->TouchBegin(QPoint(190, 10));
    EXPECT_EQ(0, list->GetHighlightedIndex());
    EXPECT_EQ(0, connection.count());
    list->TouchUpdate(QPoint(190, 53));
    EXPECT_EQ(static_cast<int>(596.0f / 172.0f * 43.0f), list->GetPixelsOffset());
    // Pixel by pixel the handle keeps up: the part of a step too small to scroll is kept.
    for (int y = 54; y <= 96; ++y)
        list->TouchUpdate(QPoint(190, y));
    EXPECT_NEAR(596.0 / 172.0 * 86.0, list->GetPixelsOffset(), 1.0);
    list->TouchUpdate(QPoint(190, 1000));
    EXPECT_EQ(596, list->GetPixelsOffset());
    list->TouchEnd(QPoint(190, 1000));
    EXPECT_EQ(0, clicked.count());
    EXPECT_EQ(0, dragging.count());
    EXPECT_EQ(0, list->GetSelectedIndex());
    EXPECT_EQ(0, list->GetHighlightedIndex());

    // A list that fits has no handle to hit: the same press highlights the row.
    cListboxWidget* fits = MakeScrollingList(5);
    fits->TouchBegin(QPoint(190, 10));
    EXPECT_EQ(0, fits->GetHighlightedIndex());
}

TEST_F(ListboxTouchScrollingTest, TapsOnUnselectableSelectedAndConsumingRows)
{
    cListboxWidget* list = MakeScrollingList();
    list->SetSelectedIndex(2);
    list->ApplyPendingScroll();
    list->SetItemSelectable(1, false);
    mItems[3]->mConsumesPress = true;
    QSignalSpy selected(list, &cListboxWidget::SelectedItemChanged);
    QSignalSpy clicked(list, &cListboxWidget::ItemClicked);
    QSignalSpy thisClicked(list, &cListboxWidget::ThisItemClicked);
    QSignalSpy connection(list, &cUserControl::ConnectionRequested);

    // Unselectable: touched look while down, then nothing.
    list->TouchBegin(Row(1));
    EXPECT_EQ(1, list->GetHighlightedIndex());
    list->TouchEnd(Row(1));
    EXPECT_EQ(0, clicked.count());
    EXPECT_EQ(0, selected.count());
    EXPECT_EQ(2, list->GetHighlightedIndex());

    // The selected row: clicked again, without a change and without a scroll.
    list->TouchBegin(Row(2));
    list->TouchEnd(Row(2));
    ASSERT_EQ(1, selected.count());
    EXPECT_FALSE(selected.at(0).at(0).toBool());
    EXPECT_EQ(1, clicked.count());
    ASSERT_EQ(1, thisClicked.count());
    EXPECT_EQ(2, thisClicked.at(0).at(0).toInt());
    EXPECT_FALSE(list->IsScrollToSelectionPending());
    EXPECT_NE(QAbstractAnimation::Running, list->GetScrollAnimation()->state());
    EXPECT_EQ(2, connection.count());

    // A row that takes the press: no highlight, no connection asked, and its release clicks nothing.
    list->TouchBegin(Row(3, 50));
    ASSERT_EQ(std::vector<int>({46}), mItems[3]->mClicks);
    EXPECT_EQ(2, list->GetHighlightedIndex());
    EXPECT_EQ(2, connection.count());
    list->TouchEnd(Row(3, 50));
    EXPECT_EQ(1, clicked.count());
    EXPECT_EQ(1, selected.count());
    EXPECT_EQ(2, list->GetSelectedIndex());
    // The next tap elsewhere clicks as usual.
    list->TouchBegin(Row(4));
    list->TouchEnd(Row(4));
    EXPECT_EQ(4, list->GetSelectedIndex());
    EXPECT_EQ(2, clicked.count());
}

TEST_F(ListboxTouchScrollingTest, TheLeftButtonAndAFingerDriveTheList)
{
    cListboxWidget* list = MakeScrollingList();
    QSignalSpy clicked(list, &cListboxWidget::ThisItemClicked);
    auto mouse = [list](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &event);
    };
    mouse(QEvent::MouseButtonPress, Row(1), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(-1, list->GetHighlightedIndex());
    mouse(QEvent::MouseButtonRelease, Row(1), Qt::RightButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, Row(1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(1, list->GetHighlightedIndex());
    mouse(QEvent::MouseMove, Row(1) - QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(list->IsDragging());
    mouse(QEvent::MouseMove, Row(1) - QPoint(0, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(20, list->GetPixelsOffset());
    mouse(QEvent::MouseButtonRelease, Row(1) - QPoint(0, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(list->IsDragging());
    EXPECT_EQ(0, clicked.count());

    static QTouchDevice* device = QTest::createTouchDevice();
    list->SetPixelsOffset(0);
    QTest::touchEvent(list, device).press(0, Row(3), list);
    EXPECT_EQ(3, list->GetHighlightedIndex());
    QTest::touchEvent(list, device).release(0, Row(3), list);
    ASSERT_EQ(1, clicked.count());
    EXPECT_EQ(3, clicked.at(0).at(0).toInt());
}
} // namespace
