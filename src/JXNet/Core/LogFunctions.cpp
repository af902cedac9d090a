#include "JXNet/Core/LogFunctions.h"

#include "JXNet/Core/EventLoggerInterface.h"

#include <QDebug>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>

namespace
{
constexpr int kTextSize = 512;

std::recursive_mutex& LogMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::atomic<cEventLogger*> gEventLogger{nullptr};
// Reports being handed to the logger right now: the logger is not withdrawn under them.
std::atomic<int> gHandOvers{0};

std::string ConsoleLine(const char* prefix, const char* text, const char* file, int line)
{
    std::ostringstream out;
    out << prefix << text << "\t(" << file << ":" << line << ")";
    return out.str();
}

void WriteConsole(const std::string& line)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

enum class eReport { Error, Warning, Event, Notification };

void HandOver(eReport report, const char* text)
{
    struct sHandOver
    {
        sHandOver() { gHandOvers.fetch_add(1); }
        ~sHandOver() { gHandOvers.fetch_sub(1); }
    } handOver;
    cEventLogger* logger = GetEventLogger();
    if (logger == nullptr)
    {
        qDebug().noquote() << text;
        return;
    }
    switch (report)
    {
    case eReport::Error: logger->ReportError(text); break;
    case eReport::Warning: logger->ReportWarning(text); break;
    case eReport::Event: logger->ReportEvent(text); break;
    case eReport::Notification: logger->ReportNotification(text); break;
    }
}

void ConsoleAndLogger(eReport report, const char* prefix, const char* file, int line,
                      const char* format, va_list args)
{
    char text[kTextSize];
    vsnprintf(text, sizeof(text), format, args);
    const std::string whole = ConsoleLine(prefix, text, file, line);
    WriteConsole(whole);
    HandOver(report, report == eReport::Error ? whole.c_str() : text);
}
} // namespace

cEventLogger* GetEventLogger()
{
    cEventLogger* logger = gEventLogger.load();
    if (logger == nullptr)
        qDebug().noquote() << "Event Logger has not been created yet!";
    return logger;
}

void SetEventLogger(cEventLogger* logger)
{
    gEventLogger.store(logger);
    if (logger != nullptr)
        return;
    // The one being withdrawn is deleted next: let reports already holding it finish,
    // for a second at most (a hand-over only queues the text).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (gHandOvers.load() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

void LogError(const char* file, int line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleAndLogger(eReport::Error, "ERROR: ", file, line, format, args);
    va_end(args);
}

void LogWarning(const char* file, int line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleAndLogger(eReport::Warning, "Notification: ", file, line, format, args);
    va_end(args);
}

void LogEvent(const char* file, int line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleAndLogger(eReport::Event, "Notification: ", file, line, format, args);
    va_end(args);
}

void LogNotification(const char*, int, const char*, const char* format, ...)
{
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    HandOver(eReport::Notification, text);
}

void LogTrace(const char* file, int line, const char*, const char* format, ...)
{
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    WriteConsole(ConsoleLine("", text, file, line));
}
