// The launcher with real application lives: what the user sees once a life has started.
#include "Common/Qt/ProgramSettings.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "KQXEditor/Application.h"
#include "KQXEditor/ApplicationLauncher.h"
#include "KQXEditor/ShellStartup.h"
#include "KQXEditor/TouchScreenImageCopy.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "StageBox/Core/QuentaBox.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QQuickItem>
#include <QRectF>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace
{
constexpr int kLifeTimeoutMs = 10000;

class LauncherWithApplicationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShellTypes(); }

    void SetUp() override
    {
        cProgramSettings().clear();
        // Any free ports: the program tests beside this one need the fixed JXNet and MIDI ones.
        cApplication::SetTCPServerPort(0);
        cQuentaBox::SetTCPMidiServerPort(0);
        // The boot marker is written into the working folder.
        mPreviousFolder = QDir::currentPath();
        ASSERT_TRUE(mFolder.isValid());
        QDir::setCurrent(mFolder.path());
    }
    void TearDown() override
    {
        // What the program entry releases after its launcher.
        CleanupShell();
        cQuentaBox::SetTCPMidiServerPort(cQuentaBox::DEFAULT_TCP_MIDI_PORT);
        cApplication::SetTCPServerPort(cJXNetTCPServer::kPort);
        QDir::setCurrent(mPreviousFolder);
        cProgramSettings().clear();
    }

    // Runs one life of a new launcher, looking at it on every turn of its event loop until
    // `seen` holds (then the life ends as when the user closes the window) or the time is up.
    // Whether it was seen.
    static bool RunLifeUntil(const std::function<bool(cApplicationLauncher&, cApplication&)>& seen)
    {
        cApplicationLauncher launcher;
        bool wasSeen = false;
        QTimer look;
        look.setInterval(10);
        QObject::connect(&look, &QTimer::timeout, [&] {
            cApplication* application = cApplication::Instance();
            if (!wasSeen && application != nullptr && launcher.IsApplicationRunning() && seen(launcher, *application))
            {
                wasSeen = true;
                launcher.GetMainWindow()->close();
            }
        });
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::quit(); });
        look.start();
        deadline.start(kLifeTimeoutMs);
        launcher.Run(qApp);
        return wasSeen;
    }

    static QObject* Item(cApplication& application, const char* name)
    {
        QObject* root = application.GetQMLView() != nullptr ? application.GetQMLView()->GetRootObject() : nullptr;
        return root != nullptr ? root->findChild<QObject*>(QLatin1String(name)) : nullptr;
    }

    // The widget the user sees at the middle of the touch-screen dialog's place.
    static bool DialogIsOnTop(QWidget* mainWindow, QWidget* dialog)
    {
        QWidget* top = mainWindow->childAt(dialog->geometry().center());
        return top != nullptr && (top == dialog || dialog->isAncestorOf(top));
    }

    QTemporaryDir mFolder;
    QString mPreviousFolder;
};

TEST_F(LauncherWithApplicationTest, FirstLifeShowsTheWindowMaximisedWithTheMainViewLoaded)
{
    bool maximised = false, loaded = false, connected = false;
    QString rootName;
    const bool seen = RunLifeUntil([&](cApplicationLauncher& launcher, cApplication& application) {
        QObject* root = application.GetQMLView()->GetRootObject();
        if (!launcher.GetMainWindow()->isVisible() || root == nullptr)
            return false;
        maximised = launcher.GetMainWindow()->windowState() & Qt::WindowMaximized;
        loaded = application.GetQMLView()->GetSource() == QUrl("qrc:///qml/main.qml");
        connected = application.GetTouchscreenApplicationState() == TSAS_CONNECTED_OK &&
                    application.GetSurfaceApplicationState() == SAS_CONNECTED_OK;
        rootName = root->objectName();
        return true;
    });
    ASSERT_TRUE(seen);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(connected);
    EXPECT_EQ("mainView", rootName);
    EXPECT_FALSE(cProgramSettings().value("MainWindowGeometry").toByteArray().isEmpty());
}

TEST_F(LauncherWithApplicationTest, NextLifeShowsTheWindowAtItsStoredGeometry)
{
    // The user moves and sizes the window, then closes it.
    const QRect chosen(40, 50, 900, 700);
    ASSERT_TRUE(RunLifeUntil([&](cApplicationLauncher& launcher, cApplication&) {
        QWidget* window = launcher.GetMainWindow();
        if (!window->isVisible())
            return false;
        window->showNormal();
        window->setGeometry(chosen);
        return true;
    }));

    QRect shown;
    QRectF picturePlace;
    bool maximised = true;
    ASSERT_TRUE(RunLifeUntil([&](cApplicationLauncher& launcher, cApplication& application) {
        QWidget* window = launcher.GetMainWindow();
        QQuickItem* copy = qobject_cast<QQuickItem*>(Item(application, "touchScreenCopy"));
        if (!window->isVisible() || copy == nullptr)
            return false;
        shown = window->geometry();
        maximised = window->windowState() & Qt::WindowMaximized;
        picturePlace = copy->mapRectToScene(QRectF(0, 0, copy->width(), copy->height()));
        return true;
    }));
    EXPECT_EQ(chosen, shown);
    EXPECT_FALSE(maximised);
    // Whatever size the user gives the window, the touch screen's picture sits on whole
    // pixels: a fraction left unpainted would show as a dark line along its edge.
    EXPECT_EQ(QRectF(picturePlace.toRect()), picturePlace)
        << picturePlace.x() << ", " << picturePlace.y() << " " << picturePlace.width() << " x "
        << picturePlace.height();
}

// Docked, the touch-screen widget lies under the opaque main view: the view shows a picture
// of it while small, and while large raises the widget itself over the place kept for it.
TEST_F(LauncherWithApplicationTest, DockedTouchScreenIsSeenInTheMainView)
{
    for (const char* state : {"small", "large"})
    {
        cProgramSettings().setValue("TouchScreenState", state);
        bool onTop = false, pictured = false;
        QRect place, dialogGeometry;
        QRgb pictureMiddle = 0, dialogColour = 0;
        const bool seen = RunLifeUntil([&](cApplicationLauncher& launcher, cApplication& application) {
            cTouchScreenImageCopy* copy = qobject_cast<cTouchScreenImageCopy*>(Item(application, "touchScreenCopy"));
            QQuickItem* wrapper = qobject_cast<QQuickItem*>(Item(application, "touchScreenPlace"));
            QWidget* dialog = application.GetUserInterfaceDialog();
            if (!launcher.GetMainWindow()->isVisible() || copy == nullptr || wrapper == nullptr)
                return false;
            onTop = DialogIsOnTop(launcher.GetMainWindow(), dialog);
            place = wrapper->mapRectToScene(QRectF(0, 0, wrapper->width(), wrapper->height())).toRect();
            dialogGeometry = dialog->geometry();
            pictured = !copy->GetImage().isNull();
            if (pictured)
            {
                const QImage picture = copy->GetImage().toImage();
                pictureMiddle = picture.pixel(picture.width() / 2, picture.height() / 2);
                dialogColour = dialog->palette().color(QPalette::Window).rgb();
            }
            // The picture comes with the copy's first refresh.
            return std::string(state) == "large" || pictured;
        });
        ASSERT_TRUE(seen) << state;
        if (std::string(state) == "large")
        {
            EXPECT_TRUE(onTop);
            EXPECT_EQ(place, dialogGeometry);
        }
        else
        {
            EXPECT_FALSE(onTop);
            EXPECT_TRUE(pictured);
            // The picture is the touch screen's own drawing, not what lay beneath it.
            EXPECT_EQ(dialogColour, pictureMiddle);
        }
        EXPECT_EQ(state, cProgramSettings().value("TouchScreenState").toString());
    }
}

TEST_F(LauncherWithApplicationTest, WindowedTouchScreenShowsItsWindowAndPanelsAtTheStoredPlace)
{
    cProgramSettings().setValue("Windowed Touchscreen", true);
    // The user moves the touch screen's window, then closes the program.
    const QPoint chosen(60, 70);
    ASSERT_TRUE(RunLifeUntil([&](cApplicationLauncher&, cApplication& application) {
        QWidget* window = application.GetWindowedTouchScreenWindow();
        if (window == nullptr || !window->isVisible())
            return false;
        window->move(chosen);
        return true;
    }));
    ASSERT_FALSE(cProgramSettings().value("Windowed Touchscreen Geometry").toByteArray().isEmpty());

    QPoint position;
    bool shown = false, panelsLoaded = false, mainShown = false;
    ASSERT_TRUE(RunLifeUntil([&](cApplicationLauncher& launcher, cApplication& application) {
        QWidget* window = application.GetWindowedTouchScreenWindow();
        if (window == nullptr || !window->isVisible())
            return false;
        position = window->pos();
        shown = application.GetLeftPanelView()->isVisible() && application.GetRightPanelView()->isVisible() &&
                application.GetUserInterfaceDialog()->isVisible();
        panelsLoaded = application.GetLeftPanelView()->GetRootObject() != nullptr &&
                       application.GetRightPanelView()->GetRootObject() != nullptr;
        mainShown = launcher.GetMainWindow()->isVisible();
        return true;
    }));
    EXPECT_EQ(chosen, position);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(panelsLoaded);
    EXPECT_TRUE(mainShown);
}
} // namespace
