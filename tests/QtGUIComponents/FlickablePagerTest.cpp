#include "QtGUIComponents/Widgets/FlickablePager.h"
#include "QtGUIComponents/Widgets/FlickablePagerTransition.h"
#include "support/WaitFor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A pager 300 x 220 (pages 300 x 200) of n coloured pages, shown, its machine started; the
// animation's clock is the test's.
class FlickablePagerTest : public ::testing::Test
{
protected:
    void Make(int pages)
    {
        mPager = std::make_unique<cFlickablePager>(nullptr);
        for (int i = 0; i < pages; ++i)
        {
            QWidget* page = mPager->AddPage();
            page->setAutoFillBackground(true);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, QColor::fromHsv(i * 100, 200, 200));
            page->setPalette(palette);
        }
        mPager->GetTransition()->SetClock([this] { return mNow; });
        mPager->resize(300, 220);
        mPager->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mPager.get()));
        ASSERT_TRUE(WaitFor([&] { return State() == QLatin1String("showing"); }));
    }
    QString State() const { return mPager->GetStateName(); }
    void Mouse(QEvent::Type type, QPoint p)
    {
        QWidget* area = mPager->GetDragArea();
        const QPoint global = area->mapToGlobal(p);
        QMouseEvent event(type, p, p, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
    }
    void PressStrip(QPoint p)
    {
        QTest::mousePress(mPager.get(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(mPager.get(), Qt::LeftButton, Qt::NoModifier, p);
    }
    // Runs the animation tick by tick, 20 ms apart, until it completes; the ticks taken.
    int RunAnimation(int limit = 100)
    {
        cFlickablePagerTransition* transition = mPager->GetTransition();
        QSignalSpy complete(transition, &cFlickablePagerTransition::AnimationComplete);
        for (int tick = 1; tick <= limit; ++tick)
        {
            mNow += 20;
            QMetaObject::invokeMethod(transition, "UpdateAnimation");
            if (complete.count() > 0)
                return tick;
        }
        return -1;
    }
    // Press at x 150, then moves to each x, then release at the last.
    void Drag(std::initializer_list<int> xs, bool release = true)
    {
        Mouse(QEvent::MouseButtonPress, QPoint(150, 100));
        int last = 150;
        for (int x : xs)
        {
            Mouse(QEvent::MouseMove, QPoint(x, 100));
            last = x;
        }
        if (release)
            Mouse(QEvent::MouseButtonRelease, QPoint(last, 100));
    }

    qint64 mNow = 1000;
    std::unique_ptr<cFlickablePager> mPager;
};

TEST_F(FlickablePagerTest, DotsAreCentredInTheStripAndDarkBeforeTheFirstPage)
{
    // Before the machine's first pass every dot is dark.
    cFlickablePager pager(nullptr);
    pager.AddPage();
    pager.AddPage();
    pager.AddPage();
    pager.resize(300, 220);
    EXPECT_EQ(pager.GetCurrentPage(), -1);
    const QColor dark = pager.GetInactiveDotPixmap().toImage().pixelColor(5, 5);
    const QColor light = pager.GetActiveDotPixmap().toImage().pixelColor(5, 5);
    EXPECT_EQ(light, QColor(209, 211, 212));
    const QColor expectedDark = QColor(209, 211, 212).darker(200);
    EXPECT_NEAR(dark.red(), expectedDark.red(), 1);
    EXPECT_NEAR(dark.green(), expectedDark.green(), 1);
    EXPECT_NEAR(dark.blue(), expectedDark.blue(), 1);
    EXPECT_EQ(pager.GetActiveDotPixmap().size(), QSize(10, 10));
    EXPECT_EQ(pager.GetActiveDotPixmap().toImage().pixelColor(0, 0).alpha(), 0);

    // Three dots, 30 apart, centred: (300 - 90) / 2 = 105; in the 20-px strip at 220 - 15.
    EXPECT_EQ(pager.GetPageDotRect(0), QRect(105, 205, 10, 10));
    EXPECT_EQ(pager.GetPageDotRect(1), QRect(145, 205, 10, 10));
    EXPECT_EQ(pager.GetPageDotRect(2), QRect(185, 205, 10, 10));
    QImage image = pager.grab().toImage();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(image.pixelColor(pager.GetPageDotRect(i).center()), dark) << i;

    // Once shown, page 0 is current and its dot light.
    Make(3);
    EXPECT_EQ(mPager->GetCurrentPage(), 0);
    EXPECT_TRUE(mPager->GetPages().at(0)->isVisible());
    EXPECT_FALSE(mPager->GetPages().at(1)->isVisible());
    EXPECT_EQ(mPager->GetPages().at(1)->size(), QSize(300, 200));
    image = mPager->grab().toImage();
    EXPECT_EQ(image.pixelColor(mPager->GetPageDotRect(0).center()), light);
    EXPECT_EQ(image.pixelColor(mPager->GetPageDotRect(1).center()), dark);
}

TEST_F(FlickablePagerTest, StripPressesChooseTheNearestDot)
{
    Make(3);
    struct sCase
    {
        QPoint mPress;
        int mTarget;
    };
    // Dot 0 spans x 105 to 114 and is hit from 91 to 129, dot 1 from 131 to 169; the strip
    // starts below y 200.
    const sCase cases[] = {{{131, 210}, 1}, {{169, 210}, 1}, {{150, 201}, 1}, {{150, 200}, -1},
                           {{130, 210}, -1}, {{129, 210}, 0}, {{91, 210}, 0},  {{90, 210}, -1}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mPress.x() << "," << c.mPress.y());
        QSignalSpy pressed(mPager.get(), &cFlickablePager::PageButtonPressed);
        QTest::mousePress(mPager.get(), Qt::LeftButton, Qt::NoModifier, c.mPress);
        QTest::mouseRelease(mPager.get(), Qt::LeftButton, Qt::NoModifier, c.mPress);
        EXPECT_EQ(pressed.count(), c.mTarget < 0 ? 0 : 1);
        if (c.mTarget >= 0)
        {
            EXPECT_EQ(mPager->GetTargetPage(), c.mTarget);
            RunAnimation();
            ASSERT_TRUE(WaitFor([&] { return State() == QLatin1String("showing"); }));
            EXPECT_EQ(mPager->GetCurrentPage(), c.mTarget);
        }
    }
}

TEST_F(FlickablePagerTest, ATapOnTheCurrentDotCompletesAtTheFirstTick)
{
    Make(3);
    QSignalSpy complete(mPager.get(), &cFlickablePager::PageTransitionComplete);
    PressStrip(mPager->GetPageDotRect(0).center());
    EXPECT_EQ(State(), QLatin1String("animating"));
    EXPECT_EQ(mPager->GetDirection(), 0.0f);
    // Even when no time has passed.
    mNow -= 20;
    EXPECT_EQ(RunAnimation(), 1);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(State(), QLatin1String("showing"));
    EXPECT_EQ(mPager->GetCurrentPage(), 0);
    EXPECT_TRUE(mPager->GetPages().at(0)->isVisible());
    EXPECT_FALSE(mPager->GetTransition()->isVisible());

    // A tap on dot 2 turns forward with page 2 on the face turned to.
    PressStrip(mPager->GetPageDotRect(2).center());
    EXPECT_EQ(mPager->GetDirection(), 1.0f);
    const QImage page2 = mPager->GetPages().at(2)->grab().toImage();
    EXPECT_EQ(mPager->GetTransition()->GetNextPagePixmap().toImage(), page2);
    RunAnimation();
    EXPECT_EQ(mPager->GetCurrentPage(), 2);
}

TEST_F(FlickablePagerTest, ATurnTakes400MillisecondsPerPage)
{
    Make(2);
    cFlickablePagerTransition* transition = mPager->GetTransition();
    QSignalSpy complete(transition, &cFlickablePagerTransition::AnimationComplete);
    transition->StartAnimation(0.0f, 1.0f);
    mNow += 200;
    QMetaObject::invokeMethod(transition, "UpdateAnimation");
    EXPECT_NEAR(transition->GetPosition(), 0.5f, 1e-6);
    // 400 ms in all reaches the page but does not pass it: the turn ends at the next tick.
    mNow += 200;
    QMetaObject::invokeMethod(transition, "UpdateAnimation");
    EXPECT_EQ(complete.count(), 0);
    EXPECT_FLOAT_EQ(transition->GetPosition(), 1.0f);
    mNow += 20;
    QMetaObject::invokeMethod(transition, "UpdateAnimation");
    EXPECT_EQ(complete.count(), 1);
    // A completed turn leaves the position at 0, not at its target.
    EXPECT_EQ(transition->GetPosition(), 0.0f);
    EXPECT_FALSE(transition->IsAnimating());
}

TEST_F(FlickablePagerTest, DragsTurnByTheLastMoveAndWrapRound)
{
    struct sCase
    {
        int mPages;
        std::vector<int> mMoves;
        int mTarget;
    };
    // Pages of 300: a quarter is 75 pixels.
    const sCase cases[] = {
        {3, {100, 70}, 1},        // left past a quarter: the next page
        {3, {200, 230}, 2},       // right past a quarter from the first: the last
        {3, {100, 70, 100}, 0},   // back within a quarter: the page stays
        {3, {100, 70, 290}, 2},   // the last move decides
        {1, {100, 70}, 0},        // one page turns to itself
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mPages << " pages, last move " << c.mMoves.back());
        Make(c.mPages);
        Mouse(QEvent::MouseButtonPress, QPoint(150, 100));
        for (int x : c.mMoves)
            Mouse(QEvent::MouseMove, QPoint(x, 100));
        EXPECT_EQ(State(), QLatin1String("dragging"));
        EXPECT_FALSE(mPager->IsForwardingMouseEvents());
        EXPECT_EQ(mPager->GetTargetPage(), c.mTarget);
        EXPECT_NEAR(mPager->GetPosition(), (150 - c.mMoves.back()) / 300.0, 1e-6);
        Mouse(QEvent::MouseButtonRelease, QPoint(c.mMoves.back(), 100));
        EXPECT_EQ(State(), QLatin1String("animating"));
        EXPECT_GT(RunAnimation(), 0);
        EXPECT_EQ(State(), QLatin1String("showing"));
        EXPECT_EQ(mPager->GetCurrentPage(), c.mTarget);
        EXPECT_TRUE(mPager->GetPages().at(c.mTarget)->isVisible());
    }
}

TEST_F(FlickablePagerTest, LeavingSidewaysReleasesAndAPressResumesTheTurn)
{
    Make(3);
    Mouse(QEvent::MouseButtonPress, QPoint(150, 100));
    Mouse(QEvent::MouseMove, QPoint(60, 100));
    // Out of the pager on the left, the button still held.
    Mouse(QEvent::MouseMove, QPoint(-5, 100));
    EXPECT_EQ(State(), QLatin1String("animating"));
    EXPECT_TRUE(mPager->IsMouseDown());
    EXPECT_EQ(mPager->GetTargetPage(), 1);
    Mouse(QEvent::MouseButtonRelease, QPoint(-5, 100));

    // A press halfway through stops the cube there; the next drag goes on from it.
    mNow += 100;
    QMetaObject::invokeMethod(mPager->GetTransition(), "UpdateAnimation");
    const float reached = mPager->GetTransition()->GetPosition();
    ASSERT_GT(reached, 0.5f);
    Mouse(QEvent::MouseButtonPress, QPoint(150, 100));
    EXPECT_EQ(State(), QLatin1String("dragging"));
    EXPECT_FALSE(mPager->GetTransition()->IsAnimating());
    EXPECT_FLOAT_EQ(mPager->GetResumePosition(), reached);
    Mouse(QEvent::MouseMove, QPoint(180, 100));
    EXPECT_NEAR(mPager->GetPosition(), reached - 0.1f, 1e-5);
}

TEST_F(FlickablePagerTest, TapsReachThePageControlsOnlyWhileNoTurnIsUnderWay)
{
    Make(2);
    QPushButton* button = new QPushButton(QStringLiteral("Go"), mPager->GetPages().at(0));
    button->setGeometry(20, 20, 100, 40);
    button->show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    Mouse(QEvent::MouseButtonPress, QPoint(50, 30));
    Mouse(QEvent::MouseButtonRelease, QPoint(50, 30));
    EXPECT_TRUE(WaitFor([&] { return clicked.count() == 1; }));

    // Once the drag turns the page, nothing more is passed on.
    Mouse(QEvent::MouseButtonPress, QPoint(50, 30));
    Mouse(QEvent::MouseMove, QPoint(200, 30));
    EXPECT_EQ(State(), QLatin1String("dragging"));
    Mouse(QEvent::MouseButtonRelease, QPoint(60, 30));
    QCoreApplication::processEvents();
    RunAnimation();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(FlickablePagerTest, APagerWithoutPagesMakesNoTransition)
{
    Make(0);
    Drag({100, 20});
    PressStrip(QPoint(150, 210));
    EXPECT_EQ(State(), QLatin1String("showing"));
    EXPECT_FALSE(mPager->GetTransition()->isVisible());
    EXPECT_FALSE(mPager->grab().isNull());
}

TEST_F(FlickablePagerTest, TheCubeIsDrawnAtItsEndBeyondAWholePage)
{
    Make(2);
    cFlickablePagerTransition* transition = mPager->GetTransition();
    transition->TakeSnapshots(mPager->GetPages().at(1), mPager->GetPages().at(0), mPager->GetPages().at(1));
    transition->resize(300, 200);
    for (float beyond : {1.7f, -1.6f})
    {
        SCOPED_TRACE(beyond);
        transition->SetPosition(beyond > 0 ? 1.0f : -1.0f);
        const QImage end = transition->grab().toImage();
        transition->SetPosition(beyond);
        EXPECT_EQ(transition->grab().toImage(), end);
    }
    // Flat at 0: the current page whole.
    transition->SetPosition(0.0f);
    EXPECT_EQ(transition->grab().toImage().pixelColor(150, 100),
              mPager->GetPages().at(0)->grab().toImage().pixelColor(150, 100));
}

TEST_F(FlickablePagerTest, RotatePointTurnsClockwiseOnScreen)
{
    const QPointF p = cFlickablePagerTransition::RotatePoint(QPointF(-50, -50), 1.5707964f);
    EXPECT_NEAR(p.x(), -50.0, 1e-4);
    EXPECT_NEAR(p.y(), 50.0, 1e-4);
    const QPointF q = cFlickablePagerTransition::RotatePoint(QPointF(10, 0), 0.0f);
    EXPECT_EQ(q, QPointF(10, 0));
}
} // namespace
