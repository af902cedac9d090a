#include "JXNet/QT/ActionTickDriver.h"
#include "KQXCommon/EventLog/EventLogServer.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/EventLog/FileEventLogger.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// What the scripted logger serves; the factory hook takes a plain function.
QList<sTraceEvent> gHistoric;
std::atomic<int> gArchiveSize{0};
std::atomic<int> gArchiveCalls{0};
QString gLogFolder;
QString gExportFolder;

QByteArray ArchiveBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7) % 251);
    return bytes;
}

// A logger with a fixed history whose archive is a file of a chosen size (negative: failure).
class cScriptedLogger : public cBaseEventLogger
{
protected:
    void InitOnThread() override
    {
        cBaseEventLogger::InitOnThread();
        mEvents = gHistoric;
        SetInitialised();
    }
    void ArchiveEventLogsSlot(QString path) override
    {
        const int size = gArchiveSize.load();
        if (size >= 0)
        {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(ArchiveBytes(size));
        }
        ++gArchiveCalls;
        emit EventLogsArchived(size >= 0);
    }
};

cBaseEventLogger* MakeScriptedLogger()
{
    return new cScriptedLogger();
}

cBaseEventLogger* MakeFileLogger()
{
    auto* logger = new cFileEventLogger(QDir(gLogFolder), "TestEventLog.log", QDir(gExportFolder));
    logger->SetTimerPeriodMs(20);
    return logger;
}

QByteArray RecordLine(const sTraceEvent& event)
{
    QString line;
    QTextStream out(&line);
    out << event;
    out.flush();
    return line.toLocal8Bit();
}

class EventLogServer : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        ASSERT_TRUE(mTemp.isValid());
        gLogFolder = mTemp.filePath("logs");
        gExportFolder = mTemp.filePath("export/ExportedEventLogs/Test");
        gHistoric.clear();
        mArchivePath = mTemp.filePath("EventLogs.tar.gz");
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mClient.reset();
            mServer.reset();
        }
        EnableActionTicks(false);
        {
            cRegistryLocker lock;
            mTicks.reset();
        }
        mCapture.reset();
        mController.reset();
        SetEventLoggerFactory(nullptr);
        cRegistryFixture::TearDown();
    }

    void Build(tEventLoggerFactory factory, bool captureReports = true)
    {
        SetEventLoggerFactory(factory);
        mController.reset(CreateEventLoggerController(5000));
        mController->SetFinishTimeoutMs(5000);
        if (captureReports)
            mCapture = std::make_unique<cLogCapture>();
        StartDispatch();
        {
            cRegistryLocker lock;
            mServer = std::make_unique<cEventLogServer>("Event Log Server");
            mServer->SetArchiveFilePath(mArchivePath);
            mClient = std::make_unique<cRecordingObject>("Client");
            mClient->mEchoSets = false;
            mTicks.reset(new cActionTickDriver(nullptr, 2));
        }
        mTicks->Start();
        EnableActionTicks(true);
    }

    cBaseEventLogger* Logger() { return mController->GetLogger(); }

    void Subscribe(UWORD sourceMethod, UWORD destinationMethod, bool sync)
    {
        cJXNetMessage m = MakeMessage(mServer->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10, mClient->GetHandle(), 0);
        m.SetUWORD(0, 0);
        m.SetUWORD(mClient->GetHandle(), 2);
        m.SetUWORD(destinationMethod, 4);
        m.SetUWORD(sourceMethod, 6);
        m.SetUBYTE(0, 8);
        m.SetUBYTE(sync ? 1 : 0, 9);
        Send(m);
    }
    UWORD Subscribers(UWORD method)
    {
        cRegistryLocker lock;
        return mServer->GetNumberOfInformListItems(method);
    }
    void Command(UWORD method) { Send(MakeMessage(mServer->GetHandle(), method, 0, mClient->GetHandle(), 0)); }

    std::vector<cJXNetMessage> Received(UWORD method)
    {
        std::vector<cJXNetMessage> result;
        for (const cJXNetMessage& m : mClient->Received())
            if (m.mMethod == method)
                result.push_back(m);
        return result;
    }
    bool WaitForCount(UWORD method, size_t count) { return WaitFor([&] { return Received(method).size() >= count; }); }

    // The archive parts received so far: each part's "remaining" and the bytes joined.
    std::vector<ULONG> ArchiveParts(QByteArray* joined)
    {
        std::vector<ULONG> remaining;
        for (const cJXNetMessage& m : Received(cEventLogServer::M_EVENT_LOG_ARCHIVE_PART))
        {
            EXPECT_GE(m.mLength, 4);
            EXPECT_LE(m.mLength, 40000);
            EXPECT_EQ(m.mSource, mServer->GetHandle());
            remaining.push_back(m.GetULONG(0));
            if (joined != nullptr)
                joined->append(reinterpret_cast<const char*>(m.GetPointer(4)), m.mLength - 4);
        }
        return remaining;
    }

    QTemporaryDir mTemp;
    QString mArchivePath;
    std::unique_ptr<cEventLoggerController> mController;
    std::unique_ptr<cLogCapture> mCapture;
    std::unique_ptr<cEventLogServer> mServer;
    std::unique_ptr<cRecordingObject> mClient;
    std::unique_ptr<cActionTickDriver, cActionTickDriver::sDeleter> mTicks;
};

TEST_F(EventLogServer, ListsGoOutInPartsOfAtMost39996CharactersToTheRightRequests)
{
    // 100 record lines of exactly 500 characters, newline included.
    sTraceEvent event;
    event.mTime = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0));
    event.mType = TRACE_EVENT;
    const int frame = RecordLine(event).size();
    QByteArray allLines;
    for (int i = 0; i < 100; ++i)
    {
        QByteArray text(500 - frame, static_cast<char>('a' + i % 26));
        event.SetText(text.constData());
        ASSERT_EQ(RecordLine(event).size(), 500);
        gHistoric.append(event);
        allLines += RecordLine(event);
    }
    Build(&MakeScriptedLogger);

    const UWORD recent = cEventLogServer::M_EVENT_LOG_RECENT_LIST;
    const UWORD historic = cEventLogServer::M_EVENT_LOG_HISTORIC_LIST;
    Subscribe(historic, historic, true);
    Subscribe(recent, historic, true);                                 // the historic list, as asked for
    Subscribe(recent, recent, true);                                   // the recent list is empty: nothing
    Subscribe(recent, cEventLogServer::M_EVENT_LOG_NEW_EVENT, true);   // no list at all
    Command(cEventLogServer::M_EVENT_LOG_REQUEST_LISTS);               // empty recent, then historic
    ASSERT_TRUE(WaitForCount(historic, 6));

    const std::vector<cJXNetMessage> parts = Received(historic);
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_TRUE(Received(recent).empty());
    EXPECT_TRUE(Received(cEventLogServer::M_EVENT_LOG_NEW_EVENT).empty());
    for (size_t i = 0; i < parts.size(); i += 2)
    {
        const cJXNetMessage& first = parts[i];
        const cJXNetMessage& second = parts[i + 1];
        EXPECT_EQ(first.GetUBYTE(0), 0);
        EXPECT_EQ(first.GetUWORD(1), 79);
        ASSERT_EQ(first.mLength, 3 + 79 * 500 + 1);
        EXPECT_EQ(second.GetUBYTE(0), 1);
        EXPECT_EQ(second.GetUWORD(1), 21);
        ASSERT_EQ(second.mLength, 3 + 21 * 500 + 1);
        EXPECT_EQ(first.GetUBYTE(first.mLength - 1), 0);
        EXPECT_EQ(second.GetUBYTE(second.mLength - 1), 0);
        EXPECT_EQ(first.mSource, mServer->GetHandle());
        const QByteArray joined = QByteArray(reinterpret_cast<const char*>(first.GetPointer(3)), 79 * 500)
                                + QByteArray(reinterpret_cast<const char*>(second.GetPointer(3)), 21 * 500);
        EXPECT_EQ(joined, allLines);
    }
    EXPECT_TRUE(mCapture->Reports().empty());
}

TEST_F(EventLogServer, NewEventsReachSubscribersAndClearingIsAnnounced)
{
    Build(&MakeScriptedLogger);
    Subscribe(cEventLogServer::M_EVENT_LOG_NEW_EVENT, cEventLogServer::M_EVENT_LOG_NEW_EVENT, false);
    Subscribe(cEventLogServer::M_EVENT_LOG_CLEARED, cEventLogServer::M_EVENT_LOG_CLEARED, false);
    ASSERT_TRUE(WaitFor([&] { return Subscribers(cEventLogServer::M_EVENT_LOG_CLEARED) == 1; }));

    Logger()->ReportEvent("one");
    Logger()->ReportUserError("two & :: three");
    ASSERT_TRUE(WaitForCount(cEventLogServer::M_EVENT_LOG_NEW_EVENT, 2));
    const std::vector<cJXNetMessage> events = Received(cEventLogServer::M_EVENT_LOG_NEW_EVENT);
    const char* endings[] = {" :: one :: 0 :: -1\n", " :: two &amp;&delim;three :: 4 :: -1\n"};
    for (size_t i = 0; i < 2; ++i)
    {
        const char* text = reinterpret_cast<const char*>(events[i].GetPointer(0));
        ASSERT_EQ(events[i].GetUBYTE(events[i].mLength - 1), 0);
        EXPECT_EQ(std::strlen(text) + 1, events[i].mLength);
        EXPECT_TRUE(QByteArray(text).endsWith(endings[i])) << text;
        EXPECT_EQ(events[i].mSource, mServer->GetHandle());
    }

    Command(cEventLogServer::M_EVENT_LOG_REMOVE_ALL);
    ASSERT_TRUE(WaitForCount(cEventLogServer::M_EVENT_LOG_CLEARED, 1));
    EXPECT_EQ(Received(cEventLogServer::M_EVENT_LOG_CLEARED)[0].mLength, 0);
}

TEST_F(EventLogServer, ArchivesTravelInPartsAndTheTemporaryFileIsRemoved)
{
    Build(&MakeScriptedLogger);
    struct sCase
    {
        int size; // negative: the logger could not pack
        std::vector<ULONG> remaining;
    };
    const sCase cases[] = {
        {39996, {0}}, {39997, {1, 0}}, {2 * 39996 + 5, {39996 + 5, 5, 0}}, {0, {}}, {-1, {}},
    };
    for (const sCase& c : cases)
    {
        mClient->Clear();
        mCapture->Clear();
        gArchiveSize = c.size;
        const int calls = gArchiveCalls.load() + 1;
        Command(cEventLogServer::M_EVENT_LOG_REQUEST_ARCHIVE);
        ASSERT_TRUE(WaitFor([&] {
            if (gArchiveCalls.load() < calls || QFileInfo::exists(mArchivePath))
                return false;
            if (c.size < 0)
                return !Received(cEventLogServer::M_EVENT_LOG_ARCHIVE_FAILED).empty();
            return ArchiveParts(nullptr).size() >= c.remaining.size();
        })) << c.size;
        QByteArray joined;
        EXPECT_EQ(ArchiveParts(&joined), c.remaining) << c.size;
        if (c.size >= 0)
        {
            EXPECT_EQ(joined, ArchiveBytes(c.size)) << c.size;
            EXPECT_TRUE(mCapture->Reports().empty()) << c.size;
        }
        else
        {
            EXPECT_TRUE(mCapture->Contains("Cannot open logs export file"));
            EXPECT_EQ(Received(cEventLogServer::M_EVENT_LOG_ARCHIVE_FAILED)[0].mLength, 0);
        }
    }

    // An archive nobody asked the server for is refused and its file removed.
    mClient->Clear();
    gArchiveSize = 10;
    Logger()->ArchiveEventLogs(mArchivePath.toLocal8Bit().constData());
    EXPECT_TRUE(WaitFor([&] { return mCapture->Contains("Invalid reply destination for event log archive"); }));
    EXPECT_TRUE(WaitFor([&] { return !QFileInfo::exists(mArchivePath); }));
    EXPECT_TRUE(ArchiveParts(nullptr).empty());
}

TEST_F(EventLogServer, CopiedLogsArriveAsAGzipTarTheSystemTarReads)
{
    Build(&MakeFileLogger, false);
    Subscribe(cEventLogServer::M_EVENT_LOG_COPIED, cEventLogServer::M_EVENT_LOG_COPIED, false);
    Logger()->ReportEvent("exported event");
    ASSERT_TRUE(WaitFor([&] { return Subscribers(cEventLogServer::M_EVENT_LOG_COPIED) == 1; }));

    Command(cEventLogServer::M_EVENT_LOG_COPY);
    ASSERT_TRUE(WaitForCount(cEventLogServer::M_EVENT_LOG_COPIED, 1));
    Command(cEventLogServer::M_EVENT_LOG_REQUEST_ARCHIVE);
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<ULONG> parts = ArchiveParts(nullptr);
        return !parts.empty() && parts.back() == 0;
    }));
    EXPECT_TRUE(WaitFor([&] { return !QFileInfo::exists(mArchivePath); }));

    QByteArray joined;
    ArchiveParts(&joined);
    const QString received = mTemp.filePath("received.tar.gz");
    {
        QFile file(received);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(joined), joined.size());
    }
    const QString member = "ExportedEventLogs/Test/TestEventLog.log";
    QProcess list;
    list.start("/bin/tar", {"-tzf", received});
    ASSERT_TRUE(list.waitForFinished(20000));
    EXPECT_EQ(list.exitCode(), 0) << list.readAllStandardError().toStdString();
    EXPECT_TRUE(list.readAllStandardOutput().split('\n').contains(member.toLatin1()));

    QProcess extract;
    extract.start("/bin/tar", {"-xzOf", received, member});
    ASSERT_TRUE(extract.waitForFinished(20000));
    EXPECT_EQ(extract.exitCode(), 0);
    EXPECT_TRUE(extract.readAllStandardOutput().contains(" :: exported event :: 0 :: -1\n"));
}
} // namespace
