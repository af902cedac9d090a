#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/NetworkConnection.h"
#include "KQXEditor/Application.h"
#include "KQXEditor/TouchScreenImageCopy.h"
#include "KQXEditor/UserInterfaceDialogWrapper.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <gtest/gtest.h>
#include <memory>

// An application with its touch-screen widget and nothing else of a life.
class TouchScreenHostingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cProgramSettings().clear();
        cNetworkConnection::SetAvailable(true);
        InitSyscall(0, false);
        SetScreenScalingFactor(1.0);
    }
    void TearDown() override
    {
        if (cApplication* application = cApplication::Instance())
        {
            application->DestroyUserInterface();
            cApplication::DeleteInstance();
        }
        cNetworkConnection::DeleteInstance();
        ShutdownSyscall();
        cProgramSettings().clear();
    }
    // The views are gone by now: the shared QML engine can go too.
    static void TearDownTestSuite() { cQQuickWidgetWithOwnContext::DeleteSharedEngine(); }

    static cApplication* StartTouchScreen(bool windowed)
    {
        cProgramSettings().setValue("Windowed Touchscreen", windowed);
        cApplication::CreateInstance();
        cApplication* application = cApplication::Instance();
        application->CreateUserInterface();
        return application;
    }
};

TEST_F(TouchScreenHostingTest, ImageCopyStateSurvivesButWindowedStartsSmall)
{
    struct sCase
    {
        bool mApplication;
        bool mWindowed;
        const char* mStored;
        const char* mExpected;
    };
    const sCase cases[] = {
        {false, false, nullptr, "small"},
        {false, false, "large", "large"},
        {true, false, "large", "large"},
        {true, true, "large", "small"},
    };
    for (const sCase& c : cases)
    {
        if (c.mApplication)
            StartTouchScreen(c.mWindowed);
        if (c.mStored != nullptr)
            cProgramSettings().setValue("TouchScreenState", c.mStored);
        auto copy = std::make_unique<cTouchScreenImageCopy>();
        EXPECT_EQ(c.mExpected, copy->state()) << c.mStored << c.mWindowed;
        TearDown();
        SetUp();
    }

    auto copy = std::make_unique<cTouchScreenImageCopy>();
    copy->setState("large");
    copy.reset();
    EXPECT_EQ("large", cProgramSettings().value("TouchScreenState").toString());
}

TEST_F(TouchScreenHostingTest, ImageCopyRefreshesOnlyWhileShown)
{
    cApplication* application = StartTouchScreen(false);
    ASSERT_TRUE(application->GetUserInterfaceDialog()->isVisible());
    cTouchScreenImageCopy copy;
    copy.setSize(QSizeF(100.7, 75.2));
    EXPECT_TRUE(copy.IsRefreshing());
    EXPECT_TRUE(copy.GetImage().isNull());

    copy.setVisible(false);
    EXPECT_FALSE(copy.IsRefreshing());
    EXPECT_TRUE(copy.GetImage().isNull());

    // Shown again: a picture at once, scaled to the item's whole pixels.
    copy.setVisible(true);
    EXPECT_TRUE(copy.IsRefreshing());
    EXPECT_EQ(QSize(100, 75), copy.GetImage().size());
}

TEST_F(TouchScreenHostingTest, WrapperMovesTheEmbeddedTouchScreenButNotAWindowedOne)
{
    for (bool windowed : {false, true})
    {
        cApplication* application = StartTouchScreen(windowed);
        QWidget* dialog = application->GetUserInterfaceDialog();
        const QRect before = dialog->geometry();
        QQuickItem parent;
        parent.setPosition(QPointF(10, 20));
        cUserInterfaceDialogWrapper wrapper(&parent);
        wrapper.setSize(QSizeF(400.6, 300.4));

        // The widget keeps its fixed size: its place is what follows the item.
        wrapper.setX(5.9);
        EXPECT_EQ(windowed ? before.topLeft() : QPoint(15, 20), dialog->geometry().topLeft()) << windowed;
        wrapper.setY(7.5);
        EXPECT_EQ(windowed ? before.topLeft() : QPoint(15, 27), dialog->geometry().topLeft()) << windowed;

        // A size change alone is the page's to report.
        const QRect placed = dialog->geometry();
        parent.setPosition(QPointF(30, 40));
        wrapper.setWidth(500);
        EXPECT_EQ(placed, dialog->geometry()) << windowed;
        wrapper.windowGeometryChanged();
        EXPECT_EQ(windowed ? before.topLeft() : QPoint(35, 47), dialog->geometry().topLeft()) << windowed;

        // Not windowed: no separate window to bring up.
        wrapper.showWindowedTouchScreen();
        if (!windowed)
        {
            EXPECT_EQ(nullptr, application->GetWindowedTouchScreenWindow());
        }
        TearDown();
        SetUp();
    }
}
