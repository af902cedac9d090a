#pragma once

// Failure, event and trace reports. Nothing in the system throws: a failed check is
// reported here and the caller carries on with a neutral value.
void LogError(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogWarning(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogEvent(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogNotification(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogTrace(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The caller's position as the build gives it.
#define JX_HERE __FILE__, __LINE__, __PRETTY_FUNCTION__
