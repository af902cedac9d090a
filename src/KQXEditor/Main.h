#pragma once

// The program's main function: single-instance guard, application object, settings names,
// global UI singletons and the launcher's restart loop. Returns the process exit code.
int qMain(int argc, char* argv[]);
