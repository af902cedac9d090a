#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a clean quit of the application's event loop, so that a
// terminal's Ctrl+C or a service stop runs the normal teardown. The handler only writes a
// byte to a socket; the quit happens on the thread that owns this object.
class cUnixSignalManager : public QObject
{
    Q_OBJECT
public:
    explicit cUnixSignalManager(QObject* parent = nullptr);
    ~cUnixSignalManager() override;

private slots:
    void HandleSignal();

private:
    int mSockets[2] = {-1, -1};
    QSocketNotifier* mNotifier = nullptr;
    int mPreviousWriteSocket = -1;
    struct sigaction mPreviousInterrupt;
    struct sigaction mPreviousTerminate;
    bool mInstalled = false;
};
