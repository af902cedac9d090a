#include "KQXCommon/DiskUtilities.h"

#include "JXNet/Core/LogFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

void RecursivelyRemoveDirectory(QString folder)
{
    // A link given as the folder goes as a link: its target's contents are not ours.
    if (QFileInfo(folder).isSymLink())
    {
        if (!QFile::remove(folder))
            LogError(JX_HERE, "Unable to remove file: %s", qPrintable(QFileInfo(folder).absoluteFilePath()));
        return;
    }
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isDir() && !entry.isSymLink())
        {
            RecursivelyRemoveDirectory(entry.filePath());
            continue;
        }
        if (!QFile::remove(entry.absoluteFilePath()))
            LogError(JX_HERE, "Unable to remove file: %s", qPrintable(entry.absoluteFilePath()));
    }
    if (dir.exists() && !QDir().rmpath(dir.path()))
        LogError(JX_HERE, "Unable to remove directory: %s", qPrintable(folder));
}

qint64 GetAvailableDiskSpace(QString path)
{
    // Writers ask before they create their folder: the nearest existing parent answers.
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    while (!info.exists())
    {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return 0;
        info = QFileInfo(parent);
    }
    const QStorageInfo storage(info.absoluteFilePath());
    if (!storage.isValid())
        return 0;
    return storage.bytesAvailable();
}

void SyncFileSystem()
{
}
