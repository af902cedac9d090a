#include "KQXCommon/EventLog/FileEventLogger.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/ArchiveManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <climits>

namespace
{
// The rotation number of a log file: 0 for the current file, 1 to n for ".1" to ".n", -1 for
// anything else that merely starts with the log file's name.
int LogFileNumber(const QString& fileName, const QString& logFileName)
{
    if (fileName == logFileName)
        return 0;
    if (!fileName.startsWith(logFileName + '.'))
        return -1;
    const QString digits = fileName.mid(logFileName.length() + 1);
    if (digits.isEmpty() || digits.size() > 4)
        return -1;
    for (const QChar c : digits)
        if (!c.isDigit())
            return -1;
    return digits.toInt();
}
} // namespace

cFileEventLogger::cFileEventLogger(const QDir& logFolder, const QString& logFileName, const QDir& exportFolder,
                                   QObject* parent)
    : cBaseEventLogger(parent)
    , mLogFolder(logFolder)
    , mLogFileName(logFileName)
    , mExportFolder(exportFolder)
    , mLogFileInfo(logFolder, logFileName)
{
}

cFileEventLogger::~cFileEventLogger()
{
    // Reports queued just before the thread quit would otherwise die with this object.
    if (!mFilesReleased && mLogFile != nullptr && thread() == QThread::currentThread())
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (!mFilesReleased)
        ReleaseFiles();
    delete mLogFile;
    mLogFile = nullptr;
}

void cFileEventLogger::InitOnThread()
{
    mLogFile = new QFile(mLogFileInfo.absoluteFilePath());
    cBaseEventLogger::InitOnThread();
    if (!mLogFolder.exists())
        QDir().mkpath(mLogFolder.absolutePath());
    CheckLogFileSize();
    ReadLogFiles();
    connect(this, &cFileEventLogger::RequestingReleaseFiles, this, &cFileEventLogger::ReleaseFile,
            Qt::QueuedConnection);
    SetInitialised();
}

void cFileEventLogger::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId)
    {
        cBaseEventLogger::timerEvent(event);
        return;
    }
    if (mNewEvents)
    {
        Flush();
        if (CheckLogFileSize())
            ReadLogFiles();
    }
}

bool cFileEventLogger::CheckLogFileSize()
{
    if (mLogFile == nullptr)
        return false;
    qint64 size = 0;
    if (mLogFile->isOpen())
    {
        mLogFile->flush();
        size = mLogFile->size();
    }
    else
    {
        // Not opened here: a read-only handle left open would make the next pass's writes fail.
        QFileInfo info(mLogFile->fileName());
        size = info.exists() ? info.size() : 0;
    }
    if (size <= MAXIMUM_LOG_FILE_SIZE)
        return false;
    mLogFile->close();
    RotateFile(0, ROTATION_DEPTH);
    return true;
}

QString cFileEventLogger::RotateFile(short depth, short maxDepth)
{
    QString name = mLogFileInfo.absoluteFilePath();
    if (depth != 0)
        name += '.' + QString::number(depth);
    if (QFileInfo::exists(name))
    {
        if (depth < maxDepth)
        {
            const QString next = RotateFile(static_cast<short>(depth + 1), maxDepth);
            if (!QFile::rename(name, next))
                LogError(JX_HERE, "Failed to move file while rotating event logs");
        }
        else
            QFile::remove(name);
    }
    return name;
}

QFileInfoList cFileEventLogger::GetLogFileList() const
{
    QFileInfoList entries = mLogFolder.entryInfoList(QStringList() << (mLogFileName + '*'),
                                                     QDir::Files | QDir::Hidden | QDir::System);
    // By rotation number, so ".10" sorts as the oldest rather than between ".1" and ".2";
    // strays that only share the prefix come before every numbered file.
    const QString logFileName = mLogFileName;
    std::stable_sort(entries.begin(), entries.end(), [&logFileName](const QFileInfo& a, const QFileInfo& b) {
        int na = LogFileNumber(a.fileName(), logFileName);
        int nb = LogFileNumber(b.fileName(), logFileName);
        na = na < 0 ? INT_MAX : na;
        nb = nb < 0 ? INT_MAX : nb;
        if (na != nb)
            return na > nb;
        return a.fileName() > b.fileName();
    });
    return entries;
}

void cFileEventLogger::ReadLogFiles()
{
    if (mLogFile == nullptr)
        return;
    if (mLogFile->isOpen())
        mLogFile->close();

    QFileInfoList files;
    for (const QFileInfo& info : GetLogFileList())
        if (LogFileNumber(info.fileName(), mLogFileName) >= 0)
            files.append(info);

    // Events not yet in a file stay in memory behind the ones read back.
    const QList<sTraceEvent> unwritten = mWrittenCount < mEvents.size() ? mEvents.mid(mWrittenCount)
                                                                        : QList<sTraceEvent>();
    mEvents.clear();
    for (int i = std::max(0, files.size() - 2); i < files.size(); ++i)
    {
        QFile file(files[i].absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        {
            LogError(JX_HERE, "Could not open file %s", qPrintable(files[i].fileName()));
            continue;
        }
        QTextStream in(&file);
        while (!in.atEnd())
        {
            sTraceEvent event;
            event.mTime = QDateTime();
            event.mType = 0;
            event.mValue = 0;
            in >> event;
            mEvents.append(event);
        }
        file.close();
    }
    mWrittenCount = mEvents.size();
    mEvents.append(unwritten);
    mNewEvents = !unwritten.isEmpty();
    if (mRecentCount > static_cast<unsigned int>(mEvents.size()))
        mRecentCount = static_cast<unsigned int>(mEvents.size());

    if (!OpenForAppending() && !mFilesReleased)
        LogError(JX_HERE, "Failed to open log file: %s\n%s", qPrintable(mLogFileInfo.fileName()),
                 qPrintable(mLogFile->errorString()));
}

bool cFileEventLogger::OpenForAppending()
{
    if (mLogFile == nullptr || mFilesReleased)
        return false;
    if (!mLogFile->open(QIODevice::ReadWrite | QIODevice::Text))
        return false;
    mLogFile->seek(mLogFile->size());
    return true;
}

void cFileEventLogger::Flush()
{
    if (mLogFile == nullptr || mFilesReleased)
        return;
    // A file that could not be opened earlier gets a quiet retry: a report here would itself
    // become an event and repeat every second.
    if (!mLogFile->isOpen() && !OpenForAppending())
        return;

    bool rotated = false;
    while (mWrittenCount < mEvents.size())
    {
        QString line;
        QTextStream out(&line);
        out << mEvents[mWrittenCount];
        out.flush();
        mLogFile->write(line.toLocal8Bit());
        if (mWrittenCount % SIZE_CHECK_INTERVAL == 0 && CheckLogFileSize())
        {
            rotated = true;
            if (!OpenForAppending())
            {
                LogError(JX_HERE, "Failed to open log file");
                ++mWrittenCount;
                break;
            }
        }
        ++mWrittenCount;
    }
    mNewEvents = mWrittenCount < mEvents.size();
    if (rotated)
        ReadLogFiles();
    if (mLogFile->isOpen())
        mLogFile->flush();
}

void cFileEventLogger::CopyEventLogsSlot()
{
    if (mNewEvents)
        Flush();
    QString error;
    if (!CopyFolderTree(mLogFolder.absolutePath(), mExportFolder.absolutePath(), &error))
        LogError(JX_HERE, "%s", qPrintable(error));
    RemoveCrashDumps();
    emit EventLogsCopied();
}

bool cFileEventLogger::CopyFolderTree(const QString& source, const QString& destination, QString* error)
{
    const QDir sourceDir(source);
    for (const QString& name : sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        if (!CopyFolderTree(source + QDir::separator() + name, destination + QDir::separator() + name, error))
            return false;
    }
    if (!QDir(destination).exists() && !QDir().mkpath(destination))
    {
        if (error != nullptr)
            *error = QString("Failed to create directory '%1'").arg(destination);
        return false;
    }
    for (const QFileInfo& info : sourceDir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
    {
        const QString target = destination + QDir::separator() + info.fileName();
        QFile file(info.absoluteFilePath());
        // QFile::copy never overwrites: an existing target fails.
        if (!file.copy(target))
        {
            if (error != nullptr)
                *error = QString("Failed to copy file '%1' to '%2' %3")
                             .arg(info.absoluteFilePath(), target, file.errorString());
            return false;
        }
    }
    return true;
}

void cFileEventLogger::ArchiveEventLogsSlot(QString archiveFilePath)
{
    const QString exportPath = mExportFolder.absolutePath();
    const QString parentPath = QFileInfo(exportPath).absolutePath();

    // A leftover archive from an earlier request must not pass for this one's result.
    if (QFileInfo::exists(archiveFilePath))
        QFile::remove(archiveFilePath);
    cArchiveManager::ArchiveDirectory(parentPath, archiveFilePath, cArchiveManager::COMPRESSION_GZIP, nullptr);

    // Only this logger's own copy goes: the parent may hold logs that other units exported.
    if (!QDir(exportPath).removeRecursively())
        LogError(JX_HERE, "Failed to remove export directory");
    QDir().rmdir(parentPath);

    emit EventLogsArchived(QFileInfo::exists(archiveFilePath));
}

void cFileEventLogger::PermanentlyRemoveAllLogsSlot()
{
    if (mLogFile != nullptr && mLogFile->isOpen())
        mLogFile->close();
    for (const QFileInfo& info : GetLogFileList())
        QFile::remove(info.absoluteFilePath());
    RemoveCrashDumps();
    cBaseEventLogger::PermanentlyRemoveAllLogsSlot();
    mWrittenCount = 0;
    ReadLogFiles();
}

void cFileEventLogger::RemoveCrashDumps()
{
    for (const QFileInfo& info : mLogFolder.entryInfoList(QStringList() << "*.dmp", QDir::Files | QDir::Hidden))
        QFile::remove(info.absoluteFilePath());
}

void cFileEventLogger::ReleaseFile()
{
    if (!mFilesReleased)
        ReleaseFiles();
}

void cFileEventLogger::ReleaseFiles()
{
    // A timer belongs to its thread; a logger that never started has none.
    if (mTimerId != 0 && thread() == QThread::currentThread())
        killTimer(mTimerId);
    mTimerId = 0;
    if (mNewEvents)
    {
        Flush();
        CheckLogFileSize();
    }
    if (mLogFile != nullptr)
        mLogFile->close();
    mFilesReleased = true;
}
