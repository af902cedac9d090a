#include "QtGUIComponents/Widgets/MetricCompatibleFonts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

// Qt's platform plugins, font caches and Qt Quick's render loop (made when a QML view is
// first shown) keep a few allocations for the life of the process; the leak checker is told
// so here, so every way of running a test sees it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen\nleak:libQt5Gui\nleak:libQt5Core\nleak:libQt5Widgets\nleak:libQt5Quick\nleak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Every test process runs with its own temporary HOME, so nothing touches a user's files,
// and with the offscreen platform so widgets and QML need no display.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (home.isValid())
    {
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit().constData(), 1);
    }
    setenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    // Threads with event loops, timers and widgets all need the application object.
    QApplication app(argc, argv);
    // Texts measure as they do in the program, whatever fonts this machine has.
    UseMetricCompatibleFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
