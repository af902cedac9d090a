#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "support/LogCapture.h"
#include "support/RepaintCounter.h"
#include "support/WaitFor.h"

#include <QGraphicsDropShadowEffect>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// The least a value control does: keeps its position, repaints, and signals user changes.
class cTestControl : public cUserControl
{
public:
    explicit cTestControl(int flags) : cUserControl(flags, nullptr) {}
    ~cTestControl() override { EmitAboutToBeDeleted(); }

    void SetPosition(float position) override
    {
        const float old = mPosition.exchange(position);
        Repaint();
        if (old != position)
            emit PositionChanged(position);
    }
    void SetPositionNoSignal(float position) override
    {
        mPosition.store(position);
        Repaint();
    }
    void TouchBegin(QPoint) override {}
    void TouchUpdate(QPoint) override {}
    void TouchEnd(QPoint) override {}

    bool ExternalControlEnabled() const { return mExternalControlEnabled; }
    bool ShowsConnectedWhileTouched() const { return mShowConnectedWhileTouched; }
    QGraphicsDropShadowEffect* Glow() const { return mGlowEffect; }
};

class UserControlTest : public ::testing::Test
{
protected:
    void SetUp() override { gUISettings = new cUISettings(); }
    void TearDown() override
    {
        delete gUISettings;
        gUISettings = nullptr;
    }
};

TEST_F(UserControlTest, ExternalControlFlags)
{
    struct sCase
    {
        int mFlags;
        bool mExternal;
        bool mTouchedLook;
    };
    for (const sCase& c : {sCase{0, false, false}, sCase{1, true, false}, sCase{2, false, true}, sCase{3, true, false}})
    {
        cTestControl control(c.mFlags);
        EXPECT_EQ(c.mExternal, control.ExternalControlEnabled()) << c.mFlags;
        EXPECT_EQ(c.mTouchedLook, control.ShowsConnectedWhileTouched()) << c.mFlags;
        EXPECT_FALSE(control.IsConnectedToExternalControl());
        EXPECT_FALSE(control.IsDisplayedAsConnected());
        EXPECT_FALSE(control.IsDragging());
    }
}

TEST_F(UserControlTest, ConnectionRequestsFollowTheFlags)
{
    cTestControl control(1);
    QSignalSpy toggles(&control, &cUserControl::ToggleConnection);
    QSignalSpy requests(&control, &cUserControl::ConnectionRequested);
    QSignalSpy disconnections(&control, &cUserControl::DisconnectionRequested);

    // Connect-only toggling: a toggle may connect but never disconnect.
    control.SetConnectOnlyToggle(true);
    control.PublicToggleConnection();
    EXPECT_EQ(1, toggles.count());
    control.ConnectedToExternalControl();
    control.PublicToggleConnection();
    EXPECT_EQ(1, toggles.count());

    // Blocking while connected asks for the disconnection.
    control.SetConnectionBlocked(true);
    EXPECT_EQ(1, disconnections.count());
    control.DisconnectedFromExternalControl();
    control.SetConnectionBlocked(true);
    EXPECT_EQ(1, disconnections.count());
    control.PublicRequestConnection();
    control.SetConnectOnlyToggle(false);
    control.PublicToggleConnection();
    EXPECT_EQ(0, requests.count());
    EXPECT_EQ(1, toggles.count());
    // Blocking does not stop a disconnection request.
    control.PublicRequestDisconnection();
    EXPECT_EQ(2, disconnections.count());
    control.SetConnectionBlocked(false);
    control.PublicRequestConnection();
    EXPECT_EQ(1, requests.count());

    // Without external control nothing is asked for.
    cTestControl plain(2);
    QSignalSpy plainSignals(&plain, &cUserControl::DisconnectionRequested);
    QSignalSpy plainRequests(&plain, &cUserControl::ConnectionRequested);
    plain.PublicRequestConnection();
    plain.PublicRequestDisconnection();
    EXPECT_EQ(0, plainSignals.count() + plainRequests.count());
}

TEST_F(UserControlTest, ConnectedLookAndGlow)
{
    cTestControl control(1);
    control.SetGlowWhenConnected(true);
    QSignalSpy looks(&control, &cUserControl::DisplayAsConnected);
    QSignalSpy changes(&control, &cUserControl::ConnectionChanged);

    control.ConnectedToExternalControl();
    control.ConnectedToExternalControl();
    ASSERT_EQ(1, looks.count());
    EXPECT_TRUE(looks.at(0).at(0).toBool());
    ASSERT_EQ(1, changes.count());
    EXPECT_TRUE(control.property("ControlConnected").toBool());
    ASSERT_NE(nullptr, control.Glow());
    EXPECT_EQ(control.Glow(), control.graphicsEffect());
    EXPECT_TRUE(control.Glow()->isEnabled());
    EXPECT_EQ(20, control.Glow()->blurRadius());
    EXPECT_EQ(QPointF(0, 0), control.Glow()->offset());
    EXPECT_EQ(QColor(247, 173, 52, 255), control.Glow()->color());

    control.DisconnectedFromExternalControl();
    ASSERT_EQ(2, looks.count());
    EXPECT_FALSE(looks.at(1).at(0).toBool());
    ASSERT_EQ(2, changes.count());
    EXPECT_FALSE(changes.at(1).at(0).toBool());
    EXPECT_FALSE(control.Glow()->isEnabled());

    // The look alone, as while touched.
    control.SetDisplayAsConnectedToExternalControl(true);
    EXPECT_TRUE(control.IsDisplayedAsConnected());
    EXPECT_FALSE(control.IsConnectedToExternalControl());
    control.SetDisplayAsConnectedToExternalControl(false);
    EXPECT_FALSE(control.IsDisplayedAsConnected());
    EXPECT_EQ(4, looks.count());
}

TEST_F(UserControlTest, WithoutTheSettingsObjectConnectingShowsNoLook)
{
    delete gUISettings;
    gUISettings = nullptr;
    cLogCapture log;
    cTestControl control(1);
    QSignalSpy looks(&control, &cUserControl::DisplayAsConnected);
    QSignalSpy changes(&control, &cUserControl::ConnectionChanged);
    control.ConnectedToExternalControl();
    EXPECT_TRUE(control.IsConnectedToExternalControl());
    EXPECT_EQ(1, changes.count());
    EXPECT_EQ(0, looks.count());
    EXPECT_EQ(nullptr, control.Glow());
    EXPECT_TRUE(log.Contains("gUISettings is NULL"));
}

TEST_F(UserControlTest, PositionPropertyOnTheTestScale)
{
    cTestControl control(0);
    QSignalSpy changes(&control, &cUserControl::PositionChanged);
    struct sCase
    {
        int mWritten;
        float mPosition;
        const char* mReport;
    };
    const sCase cases[] = {
        {300, 1.0f, "Pos 300 is greater than 255"},
        {-1, 0.0f, "Pos -1 is negative"},
        {128, 128.0f / 255.0f, nullptr},
    };
    for (const sCase& c : cases)
    {
        cLogCapture log;
        EXPECT_TRUE(control.setProperty("Position", c.mWritten));
        EXPECT_FLOAT_EQ(c.mPosition, control.GetPosition()) << c.mWritten;
        if (c.mReport != nullptr)
            EXPECT_TRUE(log.Contains(c.mReport)) << c.mWritten;
        else
            EXPECT_TRUE(log.Reports().empty());
    }
    EXPECT_EQ(3, changes.count());
    control.SetPositionNoSignal(0.5f);
    EXPECT_EQ(128, control.property("Position").toInt());
    EXPECT_EQ(3, changes.count());

    EXPECT_FALSE(control.property("MousePressRedirect").toBool());
    EXPECT_TRUE(control.setProperty("MousePressRedirect", true));
    EXPECT_TRUE(control.GetMousePressRedirect());
    EXPECT_TRUE(control.setProperty("MouseReleaseRedirect", true));
    EXPECT_TRUE(control.GetMouseReleaseRedirect());
    EXPECT_TRUE(control.setProperty("MousePressRedirect", false));
    EXPECT_FALSE(control.GetMousePressRedirect());
}

// A driver on another thread moves the control: the value is stored at once, the repaint and
// a show request reach the control on its own thread, and no signal is given.
TEST_F(UserControlTest, DriverOnAnotherThread)
{
    SetThreadSafeWidgetUpdateEnabled(true);
    auto control = std::make_unique<cTestControl>(1);
    control->resize(40, 40);
    cRepaintCounter counter(control.get());
    QSignalSpy changes(control.get(), &cUserControl::PositionChanged);

    std::thread shower([&] { control->ThreadSafeShow(); });
    shower.join();
    ASSERT_TRUE(WaitFor([&] { return control->isVisible() && counter.mPaints > 0; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    const int paints = counter.mPaints;

    std::thread driver([&] {
        control->SetPositionNoSignal(0.25f);
        control->Repaint();
    });
    driver.join();
    EXPECT_FLOAT_EQ(0.25f, control->GetPosition());
    EXPECT_TRUE(WaitFor([&] { return counter.mPaints > paints; }));
    EXPECT_EQ(0, changes.count());
    EXPECT_FALSE(counter.mOffThread);

    std::thread hider([&] { control->ThreadSafeHide(); });
    hider.join();
    EXPECT_TRUE(WaitFor([&] { return !control->isVisible(); }));
}

TEST_F(UserControlTest, DeletionAndMissingTextDisplay)
{
    auto control = std::make_unique<cTestControl>(0);
    cLogCapture log;
    EXPECT_EQ(nullptr, control->GetTextDisplay());
    EXPECT_TRUE(log.Contains("GetTextDisplay was not overloaded"));
    QSignalSpy deleted(control.get(), &cUserControl::AboutToBeDeleted);
    control.reset();
    // Once from the derived destructor, once from the base.
    EXPECT_EQ(2, deleted.count());
}

TEST(OpaquePaintStyleTest, ShowsGreenWhereTheWidgetFailsToPaint)
{
    QWidget widget;
    SetOpaquePaintStyle(&widget);
    EXPECT_EQ("background-color: rgb(50, 250, 50);", widget.styleSheet());
    EXPECT_TRUE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
}
} // namespace
