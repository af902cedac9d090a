#pragma once

#include <QObject>

class cDiagnosticsWatcher;

// Handles the watcher's pings on the watched thread, so their delay shows how busy it is.
class cEventCatcher : public QObject
{
    Q_OBJECT
public:
    explicit cEventCatcher(cDiagnosticsWatcher* watcher) : mWatcher(watcher) {}

public slots:
    void CatchPing();

private:
    cDiagnosticsWatcher* mWatcher;
};
