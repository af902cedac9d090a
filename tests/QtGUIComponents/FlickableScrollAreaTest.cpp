#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"
#include "KQXCommon/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "KQXQtGUIComponents/FormFramework/FormBase.h"
#include "KQXQtGUIComponents/FormFramework/PopupMessage.h"
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"
#include "QtGUIComponents/Widgets/FlickableScrollAreaPermissionBlocking.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "support/CountingGraphicsFactory.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// A control that records the mouse events it receives, with their local positions.
class cRecordingControl : public QWidget
{
public:
    struct sEvent
    {
        QEvent::Type mType;
        QPoint mPosition;
        bool operator==(const sEvent& other) const { return mType == other.mType && mPosition == other.mPosition; }
    };
    using QWidget::QWidget;
    std::vector<sEvent> mEvents;

protected:
    bool event(QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            mEvents.push_back({event->type(), static_cast<QMouseEvent*>(event)->localPos().toPoint()});
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

void PrintTo(const cRecordingControl::sEvent& e, std::ostream* os)
{
    *os << "{" << e.mType << " (" << e.mPosition.x() << "," << e.mPosition.y() << ")}";
}

constexpr QEvent::Type PRESS = QEvent::MouseButtonPress;
constexpr QEvent::Type MOVE = QEvent::MouseMove;
constexpr QEvent::Type RELEASE = QEvent::MouseButtonRelease;
const QPoint FAR_OUTSIDE(-1000, -1000);

// A 200 x 200 area over 1000 x 1000 content scrolled to (500, 500), with a 100 x 50 control
// at (500, 500) of the content, so at (0, 0) of the area. The clock, the cursor and the
// ticks are the test's.
class FlickableScrollAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
        cUIManagerHolder::DeleteInstance();
    }
    void TearDown() override
    {
        mArea.reset();
        mForm.reset();
        cUIManagerHolder::DeleteInstance();
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = nullptr;
    }

    void Build(cFlickableScrollArea* area, QSize contentSize = QSize(1000, 1000))
    {
        mArea.reset(area);
        mArea->resize(200, 200);
        QWidget* content = new QWidget();
        content->resize(contentSize);
        mControl = new cRecordingControl(content);
        const QPoint controlAt(contentSize.width() > 200 ? 500 : 0, contentSize.height() > 200 ? 500 : 0);
        mControl->setGeometry(QRect(controlAt, QSize(100, 50)));
        mArea->SetContentWidget(content);
        mArea->SetClock([this] { return mNow; });
        mArea->SetCursorSource([this] { return mCursor; });
        // Ticks come only when the test runs them.
        mArea->SetTickInterval(3600 * 1000);
        mArea->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mArea.get()));
        mArea->verticalScrollBar()->setValue(controlAt.y());
        mArea->horizontalScrollBar()->setValue(controlAt.x());
    }
    void BuildPlain(QSize contentSize = QSize(1000, 1000))
    {
        cFlickableScrollArea* area = new cFlickableScrollArea(nullptr);
        area->mVerticalFlickEnabled = true;
        area->mVerticalFlickThreshold = 20;
        Build(area, contentSize);
    }
    // A mouse event on the overlay at a point of the area, delivered with the posted events it causes.
    void Mouse(QEvent::Type type, QPoint position)
    {
        QWidget* overlay = mArea->GetOverlayWidget();
        const QPoint local = overlay->mapFrom(mArea.get(), position);
        const Qt::MouseButtons buttons = type == RELEASE ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, local, local, overlay->mapToGlobal(local), type == MOVE ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(overlay, &event);
        QCoreApplication::sendPostedEvents();
    }
    void Tap(QPoint position)
    {
        Mouse(PRESS, position);
        Mouse(RELEASE, position);
    }
    void Tick(qint64 step = 20)
    {
        mNow += step;
        QMetaObject::invokeMethod(mArea.get(), "ScrollTimer");
    }
    int Vertical() const { return mArea->verticalScrollBar()->value(); }
    int Horizontal() const { return mArea->horizontalScrollBar()->value(); }
    // A drag down by distance from the control, past the threshold, left with the finger down.
    void DragDown(int distance)
    {
        Mouse(PRESS, {50, 25});
        for (int y = 25; y <= 25 + distance; y += 10)
            Mouse(MOVE, {50, y});
    }

    cCountingGraphicsFactory mFactory;
    std::unique_ptr<cFormBase> mForm;
    std::unique_ptr<cFlickableScrollArea> mArea;
    cRecordingControl* mControl = nullptr;
    qint64 mNow = 1000;
    QPoint mCursor;
};
} // namespace

TEST_F(FlickableScrollAreaTest, ScrollingStartsOnlyPastTheThreshold)
{
    struct sCase
    {
        int mThreshold;
        int mTravel;
        bool mScrolls;
    };
    for (const sCase& c : {sCase{20, 20, false}, sCase{20, 21, true}, sCase{20, -21, true}, sCase{0, 1, true}})
    {
        SCOPED_TRACE(testing::Message() << "threshold " << c.mThreshold << " travel " << c.mTravel);
        BuildPlain();
        mArea->mVerticalFlickThreshold = c.mThreshold;
        Mouse(PRESS, {50, 25});
        Mouse(MOVE, {50, 25 + c.mTravel});
        EXPECT_EQ(c.mScrolls, mArea->IsScrolling());
        // The content does not jump when scrolling starts.
        EXPECT_EQ(500, Vertical());
        EXPECT_EQ(c.mScrolls ? MOVE : MOVE, mControl->mEvents.at(1).mType);
        EXPECT_EQ(c.mScrolls ? FAR_OUTSIDE : QPoint(50, 25 + c.mTravel), mControl->mEvents.at(1).mPosition);
    }
}

TEST_F(FlickableScrollAreaTest, DragCancelsTheControlsPressThenScrollsTheContent)
{
    BuildPlain();
    QSignalSpy scrolling(mArea.get(), &cFlickableScrollArea::ScrollingSignal);
    Mouse(PRESS, {50, 25});
    Mouse(MOVE, {50, 35});
    Mouse(MOVE, {50, 45});
    EXPECT_FALSE(mArea->IsScrolling());
    Mouse(MOVE, {50, 46});
    EXPECT_TRUE(mArea->IsScrolling());
    EXPECT_TRUE(mArea->GetScrollTimer()->isActive());
    Mouse(MOVE, {50, 86});
    EXPECT_EQ(460, Vertical());
    Mouse(MOVE, {50, 66});
    EXPECT_EQ(480, Vertical());
    Mouse(RELEASE, {50, 66});

    const std::vector<cRecordingControl::sEvent> expected = {
        {PRESS, {50, 25}}, {MOVE, {50, 35}}, {MOVE, {50, 45}}, {MOVE, FAR_OUTSIDE}, {RELEASE, FAR_OUTSIDE}};
    EXPECT_EQ(expected, mControl->mEvents);
    // The press says false, the drag true once.
    ASSERT_EQ(2, scrolling.count());
    EXPECT_FALSE(scrolling.at(0).at(0).toBool());
    EXPECT_TRUE(scrolling.at(1).at(0).toBool());

    // Every press says false, also with nothing going on.
    mArea->SetScrolling(false);
    scrolling.clear();
    Tap({150, 150});
    EXPECT_EQ(1, scrolling.count());
}

TEST_F(FlickableScrollAreaTest, TapReachesTheControlWholeAndNothingFollowsItsRelease)
{
    BuildPlain();
    Mouse(PRESS, {10, 20});
    Mouse(MOVE, {15, 30});
    Mouse(RELEASE, {15, 30});
    // Events after the release belong to no gesture.
    Mouse(MOVE, {16, 31});
    // The press found the control; the gesture stays with it also off it.
    Mouse(PRESS, {10, 20});
    Mouse(MOVE, {150, 30});
    Mouse(RELEASE, {150, 30});
    const std::vector<cRecordingControl::sEvent> expected = {
        {PRESS, {10, 20}}, {MOVE, {15, 30}}, {RELEASE, {15, 30}},
        {PRESS, {10, 20}}, {MOVE, {150, 30}}, {RELEASE, {150, 30}}};
    EXPECT_EQ(expected, mControl->mEvents);
}

TEST_F(FlickableScrollAreaTest, NoScrollingWhereTheBarCannotMoveOrTheAxisIsOff)
{
    BuildPlain(QSize(200, 200));
    ASSERT_EQ(0, mArea->verticalScrollBar()->maximum());
    Mouse(PRESS, {50, 25});
    Mouse(MOVE, {50, 125});
    EXPECT_FALSE(mArea->IsScrolling());
    Mouse(RELEASE, {50, 125});
    EXPECT_EQ(RELEASE, mControl->mEvents.back().mType);
    EXPECT_EQ(QPoint(50, 125), mControl->mEvents.back().mPosition);

    BuildPlain();
    Mouse(PRESS, {50, 25});
    Mouse(MOVE, {150, 25});
    EXPECT_FALSE(mArea->IsScrolling());
}

TEST_F(FlickableScrollAreaTest, DiagonalDragMovesBothBars)
{
    BuildPlain();
    mArea->mHorizontalFlickEnabled = true;
    mArea->mVerticalFlickThreshold = 0;
    mArea->mHorizontalFlickThreshold = 0;
    Mouse(PRESS, {50, 25});
    Mouse(MOVE, {55, 30});
    EXPECT_TRUE(mArea->IsScrolling());
    Mouse(MOVE, {65, 40});
    EXPECT_EQ(490, Vertical());
    EXPECT_EQ(490, Horizontal());
}

TEST_F(FlickableScrollAreaTest, SpeedIsCappedAndAFlingFromTheCapEndsWithinASecond)
{
    BuildPlain();
    mCursor = QPoint(0, 0);
    DragDown(30);
    ASSERT_TRUE(mArea->IsScrolling());
    // 100 px in 20 ms is 5000 px/s, measured as 1000.
    mCursor = QPoint(0, 100);
    Tick();
    EXPECT_FLOAT_EQ(1000, mArea->GetVerticalVelocity());
    mCursor = QPoint(0, 0);
    Tick();
    EXPECT_FLOAT_EQ(-1000, mArea->GetVerticalVelocity());
    mCursor = QPoint(0, 40);
    Tick();
    EXPECT_FLOAT_EQ(1000, mArea->GetVerticalVelocity());
    Mouse(RELEASE, {50, 55});
    EXPECT_TRUE(mArea->IsScrolling());

    // Room for the whole fling.
    mArea->verticalScrollBar()->setValue(mArea->verticalScrollBar()->maximum());
    const int start = Vertical();
    int ticks = 0;
    while (mArea->IsScrolling() && ticks < 100)
    {
        Tick();
        ++ticks;
    }
    EXPECT_LE(ticks * 20, 1000);
    EXPECT_GE(ticks * 20, 900);
    EXPECT_FALSE(mArea->GetScrollTimer()->isActive());
    // Finger moving down: the content goes back towards the start, 20 px/s slower at each tick,
    // 510 px in all, and each step's fraction counts whole as the value falls (truncation).
    EXPECT_GE(start - 510, Vertical());
    EXPECT_LE(start - 510 - 50, Vertical());
}

TEST_F(FlickableScrollAreaTest, StepOfZeroOrLessCountsAsTwentyMilliseconds)
{
    BuildPlain();
    mCursor = QPoint(0, 0);
    DragDown(30);
    mCursor = QPoint(0, 20);
    Tick(0);
    EXPECT_FLOAT_EQ(1000, mArea->GetVerticalVelocity());
    Mouse(RELEASE, {50, 55});
    const int start = Vertical();
    Tick(-5000);
    EXPECT_FLOAT_EQ(980, mArea->GetVerticalVelocity());
    EXPECT_EQ(start - 20, Vertical());
}

TEST_F(FlickableScrollAreaTest, SubPixelFlingStepsMoveOnlyTowardsTheStart)
{
    // One pixel in 50 ms is 20 px/s: 0.4 px per 20-ms tick, which truncation turns into a
    // whole pixel when the value falls and into none when it rises.
    for (int direction : {1, -1})
    {
        SCOPED_TRACE(direction);
        BuildPlain();
        mCursor = QPoint(0, 0);
        DragDown(30);
        mCursor = QPoint(0, direction);
        Tick(50);
        Mouse(RELEASE, {50, 55});
        const int start = Vertical();
        Tick();
        EXPECT_EQ(direction > 0 ? start - 1 : start, Vertical());
    }
}

TEST_F(FlickableScrollAreaTest, ContentGrownLaterCanBeScrolledToItsEnd)
{
    BuildPlain(QSize(200, 200));
    ASSERT_EQ(0, mArea->verticalScrollBar()->maximum());
    mArea->widget()->resize(200, 1000);
    EXPECT_EQ(QSize(200, 1000), mArea->GetOverlayWidget()->size());
    EXPECT_GE(mArea->verticalScrollBar()->maximum(), 800);
}

TEST_F(FlickableScrollAreaTest, PressStopsAFlingAndReachesTheControl)
{
    BuildPlain();
    mCursor = QPoint(0, 0);
    DragDown(30);
    mCursor = QPoint(0, 20);
    Tick();
    Mouse(RELEASE, {50, 55});
    Tick();
    ASSERT_TRUE(mArea->IsScrolling());
    const int stopped = Vertical();
    mControl->mEvents.clear();
    Mouse(PRESS, {10, 40});
    EXPECT_FALSE(mArea->IsScrolling());
    EXPECT_FALSE(mArea->GetScrollTimer()->isActive());
    EXPECT_FLOAT_EQ(0, mArea->GetVerticalVelocity());
    EXPECT_EQ(stopped, Vertical());
    ASSERT_EQ(1u, mControl->mEvents.size());
    EXPECT_EQ(PRESS, mControl->mEvents.front().mType);
}

TEST_F(FlickableScrollAreaTest, FlingStopsOnAnAxisAtItsBarsEnd)
{
    BuildPlain();
    mArea->mHorizontalFlickEnabled = true;
    mArea->mVerticalFlickThreshold = 0;
    mCursor = QPoint(0, 0);
    Mouse(PRESS, {50, 25});
    Mouse(MOVE, {50, 30});
    ASSERT_TRUE(mArea->IsScrolling());
    mArea->verticalScrollBar()->setValue(10);
    mCursor = QPoint(20, 20);
    Tick();
    Mouse(RELEASE, {50, 30});
    Tick();
    Tick();
    // 20 px per tick: the vertical bar reaches 0 at the second tick and stops there.
    EXPECT_EQ(0, Vertical());
    EXPECT_FLOAT_EQ(0, mArea->GetVerticalVelocity());
    EXPECT_GT(mArea->GetHorizontalVelocity(), 900);
    EXPECT_TRUE(mArea->IsScrolling());
    const int horizontal = Horizontal();
    Tick();
    EXPECT_LT(Horizontal(), horizontal);
}

TEST_F(FlickableScrollAreaTest, SuppressedOrBlockedScrollingForwardsTheGesture)
{
    BuildPlain();
    mArea->SetSurpressScrolling(true);
    Mouse(PRESS, {50, 25});
    Mouse(MOVE, {50, 125});
    EXPECT_FALSE(mArea->IsScrolling());
    EXPECT_EQ(QPoint(50, 125), mControl->mEvents.back().mPosition);
    Mouse(RELEASE, {50, 125});

    mArea->SetSurpressScrolling(false);
    Mouse(PRESS, {50, 25});
    mArea->BlockScrolling();
    Mouse(MOVE, {50, 125});
    EXPECT_FALSE(mArea->IsScrolling());
    EXPECT_EQ(QPoint(50, 125), mControl->mEvents.back().mPosition);
}

namespace
{
// The permission area on a form, guarding the configuration permission.
class FlickablePermissionTest : public FlickableScrollAreaTest
{
protected:
    void BuildGuarded(bool onGlobalLayer = false)
    {
        mForm = std::make_unique<cFormBase>(cControlData(nullptr), nullptr);
        mForm->resize(1024, 768);
        mGuarded = new cFlickableScrollAreaPermissionBlocking(nullptr, mForm.get(), USER_PERMISSION_CONFIGURATION,
                                                              onGlobalLayer);
        mGuarded->mVerticalFlickEnabled = true;
        mGuarded->mVerticalFlickThreshold = 20;
        Build(mGuarded);
    }
    cPopupMessage* Popup() const { return dynamic_cast<cPopupMessage*>(mGuarded->GetPopup()); }
    // A user 1 without the permission, logged in.
    void LogInRestrictedUser()
    {
        cUIUserProfileManager* manager = cUIManagerHolder::Instance()->GetUserProfileManager();
        cUserProfile profile;
        profile.SetActive(true);
        profile.SetPermission(false, USER_PERMISSION_CONFIGURATION);
        manager->SetUserProfile(1, profile);
        ASSERT_TRUE(manager->LoginUser(1, profile.GetPasswordDigest(), nullptr));
    }

    cFlickableScrollAreaPermissionBlocking* mGuarded = nullptr;
};
} // namespace

TEST_F(FlickablePermissionTest, WithoutAManagerTapsAreRefusedWithThePopupEachTime)
{
    BuildGuarded();
    EXPECT_TRUE(mGuarded->IsPermissionMissing());
    Mouse(QEvent::MouseButtonDblClick, {50, 25});
    Tap({50, 25});
    EXPECT_TRUE(mControl->mEvents.empty());
    cPopupMessage* popup = Popup();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(QStringLiteral("User Permissions"), popup->GetTitle());
    EXPECT_EQ(QStringList{QStringLiteral("Current user does not have permission to modify these settings")},
              popup->GetMessageLines());
    EXPECT_EQ(QStringList{QStringLiteral("OK")}, popup->GetButtonCaptions());
    EXPECT_TRUE(popup->IsDisplayed());
    ASSERT_EQ(1, mForm->GetLocalLayer().size());
    EXPECT_EQ(popup, mForm->GetLocalLayer().at(0).mWidget);
    EXPECT_EQ(UI_LAYER_13, mForm->GetLocalLayer().at(0).mLayer);
    EXPECT_TRUE(mForm->GetLocalLayer().at(0).mBlocking);
    EXPECT_FALSE(popup->isHidden());

    // OK hides it; the next refused tap shows the same popup again.
    QTest::mouseClick(popup->findChild<QWidget*>(QStringLiteral("OK Button")), Qt::LeftButton);
    EXPECT_FALSE(popup->IsDisplayed());
    Tap({50, 25});
    EXPECT_EQ(popup, Popup());
    EXPECT_TRUE(popup->IsDisplayed());
    EXPECT_TRUE(mControl->mEvents.empty());

    // Scrolling stays possible.
    Mouse(PRESS, {50, 25});
    Mouse(MOVE, {50, 60});
    EXPECT_TRUE(mGuarded->IsScrolling());
}

TEST_F(FlickablePermissionTest, ManagerMadeLaterIsAskedAtTheNextTapAndFollowedFromThen)
{
    BuildGuarded();
    Tap({50, 25});
    EXPECT_TRUE(mControl->mEvents.empty());
    // Nobody logged in: every permission granted.
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    Tap({50, 25});
    ASSERT_EQ(2u, mControl->mEvents.size());
    EXPECT_EQ(RELEASE, mControl->mEvents.back().mType);

    LogInRestrictedUser();
    EXPECT_TRUE(mGuarded->IsPermissionMissing());
    mControl->mEvents.clear();
    Tap({50, 25});
    EXPECT_TRUE(mControl->mEvents.empty());

    // The administrator has it: taps work at once.
    cUIUserProfileManager* manager = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_TRUE(manager->LoginUser(0, manager->GetUserProfile(0).GetPasswordDigest(), nullptr));
    EXPECT_FALSE(mGuarded->IsPermissionMissing());
    Tap({50, 25});
    EXPECT_EQ(2u, mControl->mEvents.size());
}

TEST_F(FlickablePermissionTest, PermissionChangedFollowsOnlyItsOwnPermission)
{
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    BuildGuarded();
    EXPECT_FALSE(mGuarded->IsPermissionMissing());
    mGuarded->PermissionChanged(false, USER_PERMISSION_EQ);
    EXPECT_FALSE(mGuarded->IsPermissionMissing());
    mGuarded->PermissionChanged(false, USER_PERMISSION_CONFIGURATION);
    EXPECT_TRUE(mGuarded->IsPermissionMissing());
    Tap({50, 25});
    EXPECT_TRUE(mControl->mEvents.empty());
    mGuarded->PermissionChanged(true, USER_PERMISSION_CONFIGURATION);
    Tap({50, 25});
    EXPECT_EQ(2u, mControl->mEvents.size());
}

TEST_F(FlickablePermissionTest, PopupSwitchedOffMakesRefusalsSilent)
{
    BuildGuarded();
    Tap({50, 25});
    QPointer<QWidget> popup = Popup();
    ASSERT_FALSE(popup.isNull());
    mGuarded->SetPopupEnabled(false);
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
    Tap({50, 25});
    EXPECT_EQ(nullptr, mGuarded->GetPopup());
    EXPECT_TRUE(mControl->mEvents.empty());
}

TEST_F(FlickablePermissionTest, PermissionLostMidGestureEndsThePressUnclicked)
{
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    BuildGuarded();
    Mouse(PRESS, {50, 25});
    mGuarded->PermissionChanged(false, USER_PERMISSION_CONFIGURATION);
    Mouse(RELEASE, {50, 25});
    const std::vector<cRecordingControl::sEvent> expected = {
        {PRESS, {50, 25}}, {MOVE, FAR_OUTSIDE}, {RELEASE, FAR_OUTSIDE}};
    EXPECT_EQ(expected, mControl->mEvents);
}

TEST_F(FlickablePermissionTest, PopupOnTheGlobalLayerAndWithoutAForm)
{
    BuildGuarded(true);
    Tap({50, 25});
    ASSERT_NE(nullptr, Popup());
    EXPECT_FALSE(Popup()->IsOnLocalLayer());
    EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());

    mGuarded = new cFlickableScrollAreaPermissionBlocking(nullptr, nullptr, USER_PERMISSION_CONFIGURATION, false);
    Build(mGuarded);
    Tap({50, 25});
    EXPECT_EQ(nullptr, mGuarded->GetPopup());
    EXPECT_TRUE(mControl->mEvents.empty());
}
