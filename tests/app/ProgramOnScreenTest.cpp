// The program started as a new user starts it, on a real (virtual) X display: its window has
// to appear, show something and close like any other window. Runs under xvfb-run.
#include "support/ProgramMachine.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

// Xlib's macros (None, Bool, Status, ...) clash with Qt's and the test framework's names: it
// comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
constexpr int kShowTimeoutMs = 10000;

int gLastXError = 0;

// A window may go between asking for it and reading it: the X error is noted, not fatal.
int NoteXError(Display*, XErrorEvent* event)
{
    gLastXError = event->error_code;
    return 0;
}

// The X display the test runs on, as far as a user's eye and hand reach it.
class cXDisplay
{
public:
    cXDisplay() : mDisplay(XOpenDisplay(nullptr))
    {
        if (mDisplay != nullptr)
            XSetErrorHandler(NoteXError);
    }
    ~cXDisplay()
    {
        if (mDisplay != nullptr)
            XCloseDisplay(mDisplay);
    }

    bool IsOpen() const { return mDisplay != nullptr; }

    // The program's top-level windows that are mapped and can be seen.
    std::vector<Window> VisibleWindowsOf(qint64 pid)
    {
        std::vector<Window> found;
        const Atom pidAtom = XInternAtom(mDisplay, "_NET_WM_PID", False);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count) == 0)
            return found;
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(mDisplay, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            if (WindowPid(children[i], pidAtom) == pid)
                found.push_back(children[i]);
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

    QRect Geometry(Window window)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(mDisplay, window, &attributes) == 0)
            return QRect();
        return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }

    // What the window shows on the screen now (X hands out only what lies on the screen).
    QImage Grab(Window window)
    {
        const QRect screen(0, 0, DisplayWidth(mDisplay, DefaultScreen(mDisplay)),
                           DisplayHeight(mDisplay, DefaultScreen(mDisplay)));
        const QRect geometry = Geometry(window);
        const QRect seen = geometry.intersected(screen);
        if (seen.isEmpty())
            return QImage();
        XImage* image = XGetImage(mDisplay, window, seen.x() - geometry.x(), seen.y() - geometry.y(),
                                  static_cast<unsigned>(seen.width()), static_cast<unsigned>(seen.height()),
                                  AllPlanes, ZPixmap);
        if (image == nullptr)
            return QImage();
        QImage result(seen.size(), QImage::Format_RGB32);
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                result.setPixel(x, y, qRgb(static_cast<int>((pixel & image->red_mask) >> 16),
                                           static_cast<int>((pixel & image->green_mask) >> 8),
                                           static_cast<int>(pixel & image->blue_mask)));
            }
        XDestroyImage(image);
        return result;
    }

    // What a window manager sends when the user clicks the window's close button.
    void Close(Window window)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay, window, False, NoEventMask, &event);
        XFlush(mDisplay);
    }

private:
    qint64 WindowPid(Window window, Atom pidAtom)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        qint64 pid = -1;
        if (XGetWindowProperty(mDisplay, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &remaining, &data) == Success &&
            data != nullptr && items == 1 && format == 32)
            pid = static_cast<qint64>(*reinterpret_cast<unsigned long*>(data));
        if (data != nullptr)
            XFree(data);
        return pid;
    }

    Display* mDisplay;
};

// A window that never drew, or drew only its background, is one colour all over.
bool HasMoreThanOneColour(const QImage& image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// The program as the test build makes it, or another build of it (scripts/run.sh's Release
// build, say) named in MM_PROGRAM.
QString ProgramPath()
{
    const QByteArray chosen = qgetenv("MM_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(MM_PROGRAM_PATH) : QString::fromLocal8Bit(chosen);
}

// Where the screenshots are kept for a person to look at: MM_SCREENSHOT_DIR, or the folder
// the test runs in.
QString ScreenshotPath(const char* name)
{
    const QByteArray folder = qgetenv("MM_SCREENSHOT_DIR");
    return QDir(folder.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(folder)).filePath(name);
}

class ProgramOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!mX.IsOpen())
            GTEST_SKIP() << "no X display: run under xvfb-run";
        mMachine.SetSetting("Setup/ShowInitialSetup", false);
    }

    // Starts the program and waits until its one window is mapped and has drawn more than one
    // colour; the window, or 0.
    Window StartAndSee(std::unique_ptr<QProcess>& program, const char* screenshot)
    {
        QElapsedTimer sinceStart;
        sinceStart.start();
        program = mMachine.Start(ProgramPath(), cProgramMachine::DISPLAY_X11);
        const qint64 pid = program->processId();
        std::vector<Window> windows;
        if (!WaitFor([&] { return !(windows = mX.VisibleWindowsOf(pid)).empty(); }, kShowTimeoutMs))
            return 0;
        const Window window = windows.front();
        QImage shot;
        const bool drawn = WaitFor([&] { return HasMoreThanOneColour(shot = mX.Grab(window)); }, kShowTimeoutMs);
        // How long a user waits for the window, for whoever watches start-up times.
        std::cout << screenshot << ": window drawn " << sinceStart.elapsed() << " ms after the start" << std::endl;
        shot.save(ScreenshotPath(screenshot));
        EXPECT_EQ(1u, windows.size());
        return drawn ? window : 0;
    }

    cXDisplay mX;
    cProgramMachine mMachine;
};

TEST_F(ProgramOnScreenTest, WindowAppearsOnEveryStartAndClosesCleanly)
{
    // First start: nothing stored, the window opens maximised; the user closes it.
    std::unique_ptr<QProcess> first;
    const Window firstWindow = StartAndSee(first, "program-first-start.png");
    ASSERT_NE(0u, firstWindow) << cProgramMachine::Output(*first).constData();
    const QRect firstGeometry = mX.Geometry(firstWindow);
    EXPECT_GE(firstGeometry.width(), 800);
    EXPECT_GE(firstGeometry.height(), 600);
    mX.Close(firstWindow);
    ASSERT_TRUE(first->waitForFinished(cProgramMachine::kEndTimeoutMs));
    EXPECT_EQ(QProcess::NormalExit, first->exitStatus());
    EXPECT_EQ(0, first->exitCode()) << cProgramMachine::Output(*first).constData();
    EXPECT_EQ(1, cProgramMachine::Output(*first).count("Booted in: "));
    ASSERT_FALSE(mMachine.Setting("MainWindowGeometry").toByteArray().isEmpty());

    // Second start: the stored geometry; the session ends it with a terminate.
    std::unique_ptr<QProcess> second;
    const Window secondWindow = StartAndSee(second, "program-second-start.png");
    ASSERT_NE(0u, secondWindow) << cProgramMachine::Output(*second).constData();
    // Restored, it keeps its size; its place may differ, since with no window manager to
    // tell the frame's size Qt moves a restored window down by a guessed title bar.
    EXPECT_EQ(firstGeometry.size(), mX.Geometry(secondWindow).size());
    ASSERT_TRUE(cProgramMachine::EndWith(*second, SIGTERM));
    EXPECT_EQ(QProcess::NormalExit, second->exitStatus());
    EXPECT_EQ(0, second->exitCode()) << cProgramMachine::Output(*second).constData();
    EXPECT_EQ(1, cProgramMachine::Output(*second).count("Booted in: "));
}
} // namespace
