#pragma once

class cFileEventLogger;

// The event logger this program installs with SetEventLoggerFactory: a file logger in the
// program's own event-log folders. The controller owns the result.
cFileEventLogger* CreateEventLogger();

// Makes the event logger controller create the logger above.
void InstallEditorEventLoggerFactory();
