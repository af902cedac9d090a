#pragma once

#include <QtGlobal>

// A stopwatch for ad-hoc timing while debugging; nothing in the running system calls it.
void ResetStartTime();
qint64 GetElapsedTime();
void PrintElapsedTime(const char* file, int line);
