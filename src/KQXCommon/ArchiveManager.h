#pragma once

#include "KQXCommon/ArchiveProgressListener.h"

#include <QString>
#include <QStringList>

// Packs files and folders into tar archives and unpacks them, on the caller's thread.
class cArchiveManager
{
public:
    enum eCompressionType
    {
        COMPRESSION_NONE = 0,
        COMPRESSION_BZIP2 = 1,
        COMPRESSION_GZIP = 2,
    };

    static constexpr int MAXIMUM_PATH_LENGTH = 1023;
    static constexpr qint64 CHUNK_SIZE = 8192;
    static constexpr int READ_BLOCK_SIZE = 10240;

    cArchiveManager() = delete;

    // Unpacks every entry inside outputFolder. Only tar archives, plain or compressed with gzip
    // or bzip2, are read. Entries with absolute names, ".." components or a path through a
    // symbolic link, and entries other than files and folders, are refused and end the run;
    // set-id, sticky, group- and other-write bits are not restored.
    static bool Extract(QString archivePath, QString outputFolder);
    static QStringList GetFileList(QString archivePath);
    // Packs one file into an archive beside it; true when the whole file went in.
    static bool ArchiveFile(QString filePath, eCompressionType type);
    static bool Archive(const QStringList& inputPaths, qint64 totalBytes, const QStringList& archivePaths,
                        QString archiveFile, eCompressionType type, cArchiveProgressListener* listener);
    static bool ArchiveDirectory(QString sourceFolder, QString archiveFile, eCompressionType type,
                                 cArchiveProgressListener* listener);

    static QString GetFileExtension(eCompressionType type);
    static QStringList ListDirectoryRecursively(QString folder, qint64& totalBytes);
    static QStringList MakePathsRelative(const QStringList& paths, QString baseFolder);
    static unsigned GetArchiveFileType(QString path);
    static unsigned GetArchivePermissions(QString path);

    // The archive path for a file or folder: the extension replaces the complete suffix.
    static QString ArchiveName(QString path, eCompressionType type);
};
