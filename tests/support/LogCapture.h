#pragma once

#include "JXNet/Core/EventLoggerInterface.h"

#include <mutex>
#include <string>
#include <vector>

// An event logger that keeps what it is given, for tests that check reports.
class cLogCapture : public cEventLogger
{
public:
    struct sReport
    {
        int mType;
        std::string mText;
    };

    cLogCapture() { SetEventLogger(this); }
    ~cLogCapture() override { SetEventLogger(nullptr); }

    void ReportNotification(const char* text) override { Add(3, text); }
    void ReportWarning(const char* text) override { Add(1, text); }
    void ReportError(const char* text) override { Add(2, text); }
    void ReportUserError(const char* text) override { Add(4, text); }
    void ReportEvent(const char* text) override { Add(0, text); }
    bool HasErrorOccurred() override { return false; }
    void PermanentlyRemoveAllLogs() override {}
    void CopyEventLogs() override {}
    void ArchiveEventLogs(const char*) override {}

    std::vector<sReport> Reports()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mReports;
    }
    // True when some report of the given type contains the text.
    bool Contains(const std::string& text, int type = 2)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const sReport& r : mReports)
            if (r.mType == type && r.mText.find(text) != std::string::npos)
                return true;
        return false;
    }
    int Count(const std::string& text, int type = 2)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        int n = 0;
        for (const sReport& r : mReports)
            if (r.mType == type && r.mText.find(text) != std::string::npos)
                ++n;
        return n;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReports.clear();
    }

private:
    void Add(int type, const char* text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReports.push_back({type, text});
    }
    std::mutex mMutex;
    std::vector<sReport> mReports;
};
