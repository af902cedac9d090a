#pragma once

#include <QString>

class QSharedMemory;

// The program entry's steps, each usable on its own.

// Name of the single-instance guard's shared-memory segment.
extern const char* const kSingleInstanceKey;
// Whether the process now holds the guard. A segment left by a crashed instance (attachable
// but held by nobody) is released first, so it does not block the start.
bool AcquireSingleInstance(QSharedMemory& guard);

// With no display to show on (no DISPLAY, no WAYLAND_DISPLAY) and no platform chosen, runs
// on Qt's offscreen platform and says so. Call before the application object exists.
bool UseOffscreenPlatformWhenHeadless();

// The shell's meta-types and QML types; once, right after the application object exists.
void RegisterShellTypes();

// Shows the start-up error window and runs an event loop until it is closed; 1 when the loop
// ended with a non-zero result, else 0.
int ShowStartupError(const QString& message);

// The refusal text when a build of this word size cannot run, or an empty text when it can.
QString CheckPlatformCanRun(unsigned pointerBytes = sizeof(void*));

// Depth buffer 24, OpenGL (ES) 2.0; OpenGL ES only where the platform has it.
void SetDefaultSurfaceFormat();

void CreateGlobalSingletons();
void DestroyGlobalSingletons();
// Releases the font managers, the image manager, the application fonts and the QML engine manager.
void CleanupShell();

// Shows the initial system setup when "Setup/ShowInitialSetup" (default true) asks for it;
// false when the user rejected it and the program should end.
bool PassInitialSetup();
