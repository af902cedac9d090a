#pragma once

#include "KQXCommon/EventLog/BaseEventLogger.h"

#include <QDir>
#include <QFileInfo>
#include <QFileInfoList>
#include <QString>

class QFile;
class QTimerEvent;

// The event logger that writes its events to text files, rotates them, and serves copies,
// archives and removal of them. Everything here runs on the logger's own thread.
class cFileEventLogger : public cBaseEventLogger
{
    Q_OBJECT
public:
    static constexpr qint64 MAXIMUM_LOG_FILE_SIZE = 25000;
    static constexpr short ROTATION_DEPTH = 10;
    // How often a pass of writes checks the file's size: after the first line and every tenth.
    static constexpr int SIZE_CHECK_INTERVAL = 10;

    cFileEventLogger(const QDir& logFolder, const QString& logFileName, const QDir& exportFolder,
                     QObject* parent = nullptr);
    ~cFileEventLogger() override;

signals:
    // Any thread may emit it: the logger writes what it holds and lets go of its file for good.
    void RequestingReleaseFiles();

protected:
    void timerEvent(QTimerEvent* event) override;

protected slots:
    void InitOnThread() override;
    void PermanentlyRemoveAllLogsSlot() override;
    void CopyEventLogsSlot() override;
    void ArchiveEventLogsSlot(QString archiveFilePath) override;

private slots:
    void ReleaseFile();

private:
    bool CheckLogFileSize();
    QString RotateFile(short depth, short maxDepth);
    void ReadLogFiles();
    void Flush();
    // The current file and its rotated files, oldest first: the highest number first, the
    // current file last.
    QFileInfoList GetLogFileList() const;
    void RemoveCrashDumps();
    void ReleaseFiles();
    bool OpenForAppending();
    static bool CopyFolderTree(const QString& source, const QString& destination, QString* error);

    QDir mLogFolder;
    QString mLogFileName;
    QDir mExportFolder;
    QFileInfo mLogFileInfo;
    QFile* mLogFile = nullptr;
    int mWrittenCount = 0;
    bool mFilesReleased = false;
};
