#include "KQXCommon/ArchiveManager.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/EventLog/FileEventLogger.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
const char* const kLogName = "TestEventLog.log";

// The factory hook takes a plain function, so the folders of the running test live here.
QString gLogFolder;
QString gExportFolder;
int gTimerPeriodMs = 20;

cBaseEventLogger* MakeFileLogger()
{
    auto* logger = new cFileEventLogger(QDir(gLogFolder), kLogName, QDir(gExportFolder));
    logger->SetTimerPeriodMs(gTimerPeriodMs);
    return logger;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray RecordLines(const QString& prefix, int count)
{
    QString text;
    QTextStream out(&text);
    for (int i = 0; i < count; ++i)
    {
        sTraceEvent event;
        event.mTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
        event.SetText(qPrintable(prefix + QString::number(i)));
        out << event;
    }
    out.flush();
    return text.toLocal8Bit();
}

std::vector<std::string> Texts(const QList<sTraceEvent>& events)
{
    std::vector<std::string> texts;
    for (const sTraceEvent& e : events)
        texts.push_back(e.mText);
    return texts;
}

class FileEventLogger : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mTemp.isValid());
        gLogFolder = mTemp.filePath("logs");
        gExportFolder = mTemp.filePath("export/ExportedEventLogs/Test");
        gTimerPeriodMs = 20;
        SetEventLoggerFactory(&MakeFileLogger);
    }
    void TearDown() override
    {
        mController.reset();
        SetEventLoggerFactory(nullptr);
    }

    QString LogPath(int number = 0) const
    {
        QString path = gLogFolder + "/" + kLogName;
        return number == 0 ? path : path + "." + QString::number(number);
    }

    cBaseEventLogger* Start()
    {
        mController.reset(CreateEventLoggerController(5000));
        mController->SetFinishTimeoutMs(5000);
        cBaseEventLogger* logger = mController->GetLogger();
        QObject::connect(logger, &cBaseEventLogger::EventLogsCopied, logger, [this] { Bump(mCopied); },
                         Qt::DirectConnection);
        QObject::connect(logger, &cBaseEventLogger::EventLogsCleared, logger, [this] { Bump(mCleared); },
                         Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::EventLogsArchived, logger,
            [this](bool ok) {
                std::lock_guard<std::mutex> lock(mMutex);
                mArchived.push_back(ok);
            },
            Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::ErrorEventOccurred, logger,
            [this](sTraceEvent e) {
                std::lock_guard<std::mutex> lock(mMutex);
                mErrors.push_back(e.mText);
            },
            Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::HistoricEventList, logger,
            [this](QList<sTraceEvent> list, UWORD, UWORD, UWORD) {
                std::lock_guard<std::mutex> lock(mMutex);
                mLists.push_back(list);
            },
            Qt::DirectConnection);
        QObject::connect(
            logger, &cBaseEventLogger::RecentEventList, logger,
            [this](QList<sTraceEvent> list, UWORD, UWORD, UWORD) {
                std::lock_guard<std::mutex> lock(mMutex);
                mLists.push_back(list);
            },
            Qt::DirectConnection);
        return logger;
    }

    void Bump(int& counter)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++counter;
    }
    int Read(const int& counter)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return counter;
    }
    bool HasError(const std::string& part)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const std::string& e : mErrors)
            if (e.find(part) != std::string::npos)
                return true;
        return false;
    }
    QList<sTraceEvent> List(bool historic)
    {
        size_t before;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            before = mLists.size();
        }
        if (historic)
            mController->GetLogger()->RequestHistoricEventList(0, 0, 0);
        else
            mController->GetLogger()->RequestRecentEventList(0, 0, 0);
        if (!WaitFor([&] {
                std::lock_guard<std::mutex> lock(mMutex);
                return mLists.size() > before;
            }))
            return {};
        std::lock_guard<std::mutex> lock(mMutex);
        return mLists.back();
    }

    QTemporaryDir mTemp;
    std::unique_ptr<cEventLoggerController> mController;
    std::mutex mMutex;
    int mCopied = 0;
    int mCleared = 0;
    std::vector<bool> mArchived;
    std::vector<std::string> mErrors;
    std::vector<QList<sTraceEvent>> mLists;
};

TEST_F(FileEventLogger, StartRotatesOnlyAFileLargerThanTheLimit)
{
    struct sCase
    {
        int size; // -1: no log folder at all
        bool rotated;
    };
    const sCase cases[] = {{-1, false}, {0, false}, {25000, false}, {25001, true}};
    for (const sCase& c : cases)
    {
        QDir(gLogFolder).removeRecursively();
        QByteArray content;
        if (c.size >= 0)
        {
            content = QByteArray(c.size, 'x');
            for (int i = 99; i < c.size; i += 100)
                content[i] = '\n';
            WriteBytes(LogPath(), content);
        }
        Start();
        EXPECT_EQ(QFileInfo::exists(LogPath(1)), c.rotated) << c.size;
        ASSERT_TRUE(QFileInfo::exists(LogPath())) << c.size;
        EXPECT_EQ(QFileInfo(LogPath()).size(), c.rotated ? 0 : std::max(c.size, 0)) << c.size;
        if (c.rotated)
        {
            EXPECT_EQ(ReadAll(LogPath(1)), content);
        }
        if (c.size <= 0)
        {
            EXPECT_TRUE(List(true).isEmpty());
            EXPECT_TRUE(List(false).isEmpty());
        }
        mController.reset();
    }
}

TEST_F(FileEventLogger, RotationShiftsEveryFileUpAndDropsTheTenth)
{
    const QByteArray current = RecordLines("cur ", 600);
    ASSERT_GT(current.size(), cFileEventLogger::MAXIMUM_LOG_FILE_SIZE);
    WriteBytes(LogPath(), current);
    for (int n = 1; n <= 10; ++n)
        WriteBytes(LogPath(n), RecordLines("file " + QString::number(n) + " #", 1));

    Start();
    EXPECT_EQ(QFileInfo(LogPath()).size(), 0);
    EXPECT_EQ(ReadAll(LogPath(1)), current);
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(ReadAll(LogPath(n)), RecordLines("file " + QString::number(n - 1) + " #", 1)) << n;
    EXPECT_FALSE(QFileInfo::exists(LogPath(11)));

    // Read back right after the rotation, before the current file is made again: the two
    // newest files are ".2" and ".1", oldest first.
    const std::vector<std::string> texts = Texts(List(true));
    ASSERT_EQ(texts.size(), 601u);
    EXPECT_EQ(texts[0], "file 1 #0");
    EXPECT_EQ(texts[1], "cur 0");
    EXPECT_EQ(texts.back(), "cur 599");
}

TEST_F(FileEventLogger, WithoutACurrentFileTheTwoNewestNumberedFilesAreRead)
{
    for (int n = 1; n <= 10; ++n)
        WriteBytes(LogPath(n), RecordLines("file " + QString::number(n) + " #", 1));
    Start();
    // ".10" is the oldest file, not one of the two newest.
    EXPECT_EQ(Texts(List(true)), (std::vector<std::string>{"file 2 #0", "file 1 #0"}));
}

TEST_F(FileEventLogger, WritesRotateMidPassAndTheLastEventsAreWrittenOnRelease)
{
    QByteArray nearlyFull;
    for (int i = 0;; ++i)
    {
        const QByteArray line = RecordLines("old " + QString::number(i) + " #", 1);
        if (nearlyFull.size() + line.size() > 24950)
            break;
        nearlyFull += line;
    }
    WriteBytes(LogPath(), nearlyFull);

    cBaseEventLogger* logger = Start();
    for (int i = 0; i < 25; ++i)
        logger->ReportEvent(qPrintable(QString("new %1").arg(i)));
    ASSERT_TRUE(WaitFor([&] { return (ReadAll(LogPath(1)) + ReadAll(LogPath())).contains(" :: new 24 :: "); }));
    // Checked every tenth line, the size passes the limit mid-pass: the last lines land in a new file.
    EXPECT_TRUE(ReadAll(LogPath()).contains(" :: new 24 :: "));
    const QByteArray both = ReadAll(LogPath(1)) + ReadAll(LogPath());
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(both.count(QString(" :: new %1 :: ").arg(i).toLatin1()), 1) << i;
    EXPECT_LE(QFileInfo(LogPath(1)).size(), cFileEventLogger::MAXIMUM_LOG_FILE_SIZE + 2000);
    mController.reset();

    // A long timer never fires here: only the release at the thread's end writes.
    gTimerPeriodMs = 60000;
    logger = Start();
    logger->ReportWarning("last words");
    mController.reset();
    EXPECT_TRUE(ReadAll(LogPath()).contains(" :: last words :: 1 :: -1\n"));
}

TEST_F(FileEventLogger, CopyTwiceFailsTheSecondTimeAndArchiveKeepsOtherExports)
{
    WriteBytes(gLogFolder + "/crash.dmp", "dump");
    const QString stageBoxLog = QFileInfo(gExportFolder).absolutePath() + "/StageBox/unit.log";
    WriteBytes(stageBoxLog, "stage box log");

    cBaseEventLogger* logger = Start();
    logger->ReportEvent("before the copy");
    logger->CopyEventLogs();
    ASSERT_TRUE(WaitFor([&] { return Read(mCopied) == 1; }));
    EXPECT_TRUE(ReadAll(gExportFolder + "/" + kLogName).contains(" :: before the copy :: "));
    EXPECT_EQ(ReadAll(gExportFolder + "/crash.dmp"), "dump");
    EXPECT_FALSE(QFileInfo::exists(gLogFolder + "/crash.dmp"));
    EXPECT_FALSE(HasError("Failed to copy"));

    logger->CopyEventLogs();
    ASSERT_TRUE(WaitFor([&] { return Read(mCopied) == 2; }));
    const std::string target = QString(gExportFolder + "/" + kLogName).toStdString();
    EXPECT_TRUE(WaitFor([&] { return HasError("Failed to copy file '") && HasError("' to '" + target + "'"); }));

    const QString archive = mTemp.filePath("out/EventLogs.tar.gz");
    logger->ArchiveEventLogs(archive.toLocal8Bit().constData());
    ASSERT_TRUE(WaitFor([&] { return Read(static_cast<int>(mArchived.size())) == 1; }));
    EXPECT_TRUE(mArchived[0]);
    const QStringList names = cArchiveManager::GetFileList(archive);
    EXPECT_TRUE(names.contains(QString("ExportedEventLogs/Test/") + kLogName)) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains("ExportedEventLogs/StageBox/unit.log")) << names.join(',').toStdString();
    // Only this logger's copy is removed; the other unit's export stays.
    EXPECT_FALSE(QFileInfo::exists(gExportFolder));
    EXPECT_EQ(ReadAll(stageBoxLog), "stage box log");

    // Without a new copy the stale archive is not reported as a fresh one.
    QDir(QFileInfo(gExportFolder).absolutePath()).removeRecursively();
    logger->ArchiveEventLogs(archive.toLocal8Bit().constData());
    ASSERT_TRUE(WaitFor([&] { return Read(static_cast<int>(mArchived.size())) == 2; }));
    EXPECT_FALSE(mArchived[1]);
    EXPECT_FALSE(QFileInfo::exists(archive));
}

TEST_F(FileEventLogger, RemoveAllLeavesOneEmptyCurrentFile)
{
    WriteBytes(LogPath(), RecordLines("cur ", 3));
    WriteBytes(LogPath(1), RecordLines("one ", 3));
    WriteBytes(LogPath(2), RecordLines("two ", 3));
    WriteBytes(gLogFolder + "/old.dmp", "dump");
    WriteBytes(gLogFolder + "/notes.txt", "keep");

    cBaseEventLogger* logger = Start();
    logger->ReportError("broken");
    EXPECT_TRUE(logger->HasErrorOccurred());
    EXPECT_EQ(List(true).size(), 6);
    logger->PermanentlyRemoveAllLogs();
    ASSERT_TRUE(WaitFor([&] { return Read(mCleared) == 1; }));
    EXPECT_FALSE(logger->HasErrorOccurred());
    // The lists travel through the logger's thread, so the removal has finished once they arrive.
    EXPECT_TRUE(List(true).isEmpty());
    EXPECT_TRUE(List(false).isEmpty());
    EXPECT_EQ(QDir(gLogFolder).entryList(QDir::Files, QDir::Name).join(','), "TestEventLog.log,notes.txt");
    EXPECT_EQ(QFileInfo(LogPath()).size(), 0);

    // The logger goes on writing into the new file.
    logger->ReportEvent("after");
    EXPECT_TRUE(WaitFor([&] { return ReadAll(LogPath()).contains(" :: after :: "); }));
}
} // namespace
