#pragma once

#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

// One folder stands for one machine of a new user: HOME, settings, temporary files (where
// the single-instance key lives) and the working folder of every program started in it.
class cProgramMachine
{
public:
    static constexpr int kStartTimeoutMs = 60000;
    static constexpr int kEndTimeoutMs = 30000;

    // Where the program shows itself: Qt's offscreen platform, no display at all (the program
    // has to find out for itself), or the X display this test runs on.
    enum eDisplay
    {
        DISPLAY_OFFSCREEN,
        DISPLAY_NONE,
        DISPLAY_X11,
    };

    cProgramMachine()
    {
        mConfig = mRoot.path() + "/config";
        QDir().mkpath(mConfig);
        QDir().mkpath(mRoot.path() + "/tmp");
        QDir().mkpath(mRoot.path() + "/work");
        QFile suppressions(mRoot.path() + "/lsan.supp");
        if (suppressions.open(QIODevice::WriteOnly))
            suppressions.write("leak:libqoffscreen\nleak:libQt5Gui\nleak:libQt5Core\nleak:libQt5Widgets\n"
                               "leak:libQt5Qml\nleak:libQt5Quick\nleak:libfontconfig\nleak:libxcb\n");
    }

    QString SettingsFile() const { return mConfig + "/Corvane/Mivra Maestrel 1.72.conf"; }
    QString WorkFolder() const { return mRoot.path() + "/work"; }

    void SetSetting(const QString& key, const QVariant& value)
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    QVariant Setting(const QString& key) const
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        return settings.value(key);
    }

    QProcessEnvironment Environment(eDisplay display) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", mRoot.path());
        env.insert("XDG_CONFIG_HOME", mConfig);
        env.insert("XDG_DATA_HOME", mRoot.path() + "/data");
        env.insert("XDG_RUNTIME_DIR", mRoot.path());
        env.insert("TMPDIR", mRoot.path() + "/tmp");
        env.insert("LSAN_OPTIONS", "suppressions=" + mRoot.path() + "/lsan.supp");
        env.remove("QT_QUICK_BACKEND");
        env.remove("QT_QPA_PLATFORM");
        if (display != DISPLAY_X11)
        {
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
        }
        else
        {
            // A display without a session bus makes the bus library fork a launcher for one;
            // under the sanitizers that child can hang before it runs. Say there is no bus.
            if (!env.contains("DBUS_SESSION_BUS_ADDRESS"))
                env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + mRoot.path() + "/no-session-bus");
            // The OpenGL driver keeps allocations the leak checker cannot name; the program's
            // own leaks are checked on the offscreen platform.
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        }
        if (display == DISPLAY_OFFSCREEN)
        {
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("QT_QUICK_BACKEND", "software");
        }
        return env;
    }

    std::unique_ptr<QProcess> Start(const QString& program, eDisplay display = DISPLAY_OFFSCREEN)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(Environment(display));
        process->setWorkingDirectory(WorkFolder());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program, QStringList());
        process->waitForStarted(kStartTimeoutMs);
        // A process object may reuse the address of one that is gone.
        Outputs().remove(process.get());
        return process;
    }

    // Everything the program has written to its output so far.
    static QByteArray& Output(QProcess& process)
    {
        QByteArray& output = Outputs()[&process];
        output += process.readAll();
        return output;
    }

    static bool WaitForOutput(QProcess& process, const char* text, int timeoutMs = kStartTimeoutMs)
    {
        return WaitFor([&] { return Output(process).contains(text) || process.state() == QProcess::NotRunning; },
                       timeoutMs) &&
               Output(process).contains(text);
    }

    static bool EndWith(QProcess& process, int signal)
    {
        ::kill(static_cast<pid_t>(process.processId()), signal);
        return process.waitForFinished(kEndTimeoutMs);
    }

private:
    static QHash<QProcess*, QByteArray>& Outputs()
    {
        static QHash<QProcess*, QByteArray> outputs;
        return outputs;
    }

    QTemporaryDir mRoot;
    QString mConfig;
};
