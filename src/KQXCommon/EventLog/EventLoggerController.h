#pragma once

#include "JXNet/QT/ThreadController.h"

class QObject;
class cBaseEventLogger;

// Makes the logger the controller runs; the program installs one that writes files.
typedef cBaseEventLogger* (*tEventLoggerFactory)();
void SetEventLoggerFactory(tEventLoggerFactory factory);

// Owns the event logger's thread. The logger is published as the process's logger while
// the controller lives, and is deleted on its own thread when that thread finishes.
class cEventLoggerController : public cThreadController
{
    Q_OBJECT
public:
    cEventLoggerController();
    ~cEventLoggerController() override;

    cBaseEventLogger* GetLogger() const { return mLogger; }

private:
    cBaseEventLogger* mLogger;
};

// Creates the controller and returns once the logger has started on its thread, or after
// the timeout (reported) when it does not.
cEventLoggerController* CreateEventLoggerController(int startTimeoutMs = 10000);

// The process's logger as a QObject, to connect to its signals; null when there is none.
QObject* GetEventLoggerObject();
