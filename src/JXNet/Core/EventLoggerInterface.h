#pragma once

// The logger every part reports through. The logging functions live below the
// event logger's own code, so they reach it through this interface only.
class cEventLogger
{
public:
    virtual void ReportNotification(const char* text) = 0;
    virtual void ReportWarning(const char* text) = 0;
    virtual void ReportError(const char* text) = 0;
    virtual void ReportUserError(const char* text) = 0;
    virtual void ReportEvent(const char* text) = 0;
    virtual bool HasErrorOccurred() = 0;
    virtual void PermanentlyRemoveAllLogs() = 0;
    virtual void CopyEventLogs() = 0;
    virtual void ArchiveEventLogs(const char* archiveFilePath) = 0;
    virtual ~cEventLogger() = default;
};

// The process's event logger, or null while none exists (says so on the Qt debug output).
cEventLogger* GetEventLogger();

// Installed by the event logger's controller when its logger has started, cleared before it goes.
void SetEventLogger(cEventLogger* logger);
