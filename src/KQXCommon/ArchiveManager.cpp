#include "KQXCommon/ArchiveManager.h"

#include "JXNet/Core/LogFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

namespace
{
constexpr unsigned kTypeRegular = 0x8000;
constexpr unsigned kTypeLink = 0xA000;
constexpr unsigned kTypeFolder = 0x4000;
constexpr mode_t kAllowedPermissions = 0755;

// Restores what a user's files need; ownership, access-control lists and file flags of
// whoever packed the archive are not ours to apply.
constexpr int kExtractFlags = ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                              | ARCHIVE_EXTRACT_UNLINK;

qint64 Seconds(const QDateTime& time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

// An entry name that stays inside the output folder: relative and without "..".
bool IsSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/'))
        return false;
    for (const QString& part : name.split('/'))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

// True when some folder on the way from the output folder to the entry is a symbolic
// link, so that writing the entry would land wherever the link points.
bool PassesThroughLink(const QString& outputFolder, const QString& name)
{
    const QStringList parts = name.split('/', Qt::SkipEmptyParts);
    QString path = outputFolder;
    for (int i = 0; i + 1 < parts.size(); ++i)
    {
        path += '/' + parts[i];
        struct stat info;
        if (lstat(QFile::encodeName(path).constData(), &info) != 0)
            return false; // not there yet: it will be created as a real folder
        if (S_ISLNK(info.st_mode))
            return true;
    }
    return false;
}

// Archives come from USB drives and other users: only plain files and folders are made,
// never links (which could point anywhere), device nodes or FIFOs.
bool IsPlainEntry(archive_entry* entry)
{
    const auto type = archive_entry_filetype(entry);
    return archive_entry_hardlink(entry) == nullptr && (type == AE_IFREG || type == AE_IFDIR);
}

bool CheckEntry(const QString& outputFolder, const QString& name)
{
    if (!IsSafeEntryName(name))
    {
        LogError(JX_HERE, "Refusing archive entry outside the output folder: %s", qPrintable(name));
        return false;
    }
    if (PassesThroughLink(outputFolder, name))
    {
        LogError(JX_HERE, "Refusing archive entry through a symbolic link: %s", qPrintable(name));
        return false;
    }
    return true;
}

archive* CreateReader(const QString& archivePath)
{
    // Only what our own packer writes: tar, compressed with gzip or bzip2 or not at all.
    archive* reader = archive_read_new();
    archive_read_support_filter_gzip(reader);
    archive_read_support_filter_bzip2(reader);
    archive_read_support_filter_none(reader);
    archive_read_support_format_tar(reader);
    if (archive_read_open_filename(reader, QFile::encodeName(archivePath).constData(), cArchiveManager::READ_BLOCK_SIZE)
        != ARCHIVE_OK)
    {
        LogError(JX_HERE, "Could not open tar file %s", qPrintable(archivePath));
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
}

archive* CreateWriter(const QString& archivePath, cArchiveManager::eCompressionType type)
{
    archive* writer = archive_write_new();
    if (type == cArchiveManager::COMPRESSION_BZIP2)
        archive_write_add_filter_bzip2(writer);
    else if (type == cArchiveManager::COMPRESSION_GZIP)
        archive_write_add_filter_gzip(writer);
    else
        archive_write_add_filter_none(writer);
    archive_write_set_format_ustar(writer);
    if (archive_write_open_filename(writer, archivePath.toLocal8Bit().constData()) != ARCHIVE_OK)
    {
        LogError(JX_HERE, "Could not create archive %s: %s", qPrintable(archivePath), archive_error_string(writer));
        archive_write_free(writer);
        return nullptr;
    }
    return writer;
}

// An entry described from the file at inputPath, as the packer writes it.
archive_entry* CreateEntry(const QString& inputPath, const QString& entryName)
{
    const QFileInfo info(inputPath);
    const unsigned type = cArchiveManager::GetArchiveFileType(inputPath);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, entryName.toLocal8Bit().constData());
    archive_entry_set_size(entry, type == kTypeRegular ? info.size() : 0);
    archive_entry_set_uname(entry, info.owner().toLocal8Bit().constData());
    archive_entry_set_gname(entry, info.group().toLocal8Bit().constData());
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    archive_entry_set_atime(entry, Seconds(info.lastRead()), 0);
    archive_entry_set_birthtime(entry, Seconds(created), 0);
    archive_entry_set_ctime(entry, Seconds(created), 0);
    archive_entry_set_mtime(entry, Seconds(info.lastModified()), 0);
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, cArchiveManager::GetArchivePermissions(inputPath));
    if (type == kTypeLink)
        archive_entry_set_symlink(entry, QFile::encodeName(info.symLinkTarget()).constData());
    return entry;
}

// Writes the file's data in mapped chunks of at most 8192 bytes; false when it cannot be opened.
bool WriteFileData(archive* writer, const QString& inputPath, qint64& bytesDone, qint64 totalBytes,
                   cArchiveProgressListener* listener)
{
    QFile file(inputPath);
    if (!file.open(QIODevice::ReadOnly))
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(inputPath));
        return false;
    }
    const qint64 size = file.size();
    for (qint64 offset = 0; offset < size; offset += cArchiveManager::CHUNK_SIZE)
    {
        const qint64 length = qMin(cArchiveManager::CHUNK_SIZE, size - offset);
        uchar* chunk = file.map(offset, length);
        if (chunk == nullptr)
        {
            LogError(JX_HERE, "Could not open file %s", qPrintable(inputPath));
            return false;
        }
        const la_ssize_t written = archive_write_data(writer, chunk, static_cast<size_t>(length));
        file.unmap(chunk);
        if (written != length)
        {
            LogError(JX_HERE, "%s", archive_error_string(writer));
            return false;
        }
        bytesDone += length;
        if (listener != nullptr)
            listener->ArchiveProgress(bytesDone, totalBytes);
    }
    return true;
}

bool CopyEntryData(archive* reader, archive* writer)
{
    const void* buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;)
    {
        const int r = archive_read_data_block(reader, &buffer, &size, &offset);
        if (r == ARCHIVE_EOF)
            return true;
        if (r < ARCHIVE_WARN)
        {
            LogError(JX_HERE, "%s", archive_error_string(reader));
            return false;
        }
        const la_ssize_t w = archive_write_data_block(writer, buffer, size, offset);
        if (w < ARCHIVE_WARN)
        {
            LogError(JX_HERE, "%s", archive_error_string(writer));
            return false;
        }
    }
}
} // namespace

QString cArchiveManager::GetFileExtension(eCompressionType type)
{
    switch (type)
    {
    case COMPRESSION_NONE: return QStringLiteral("tar");
    case COMPRESSION_BZIP2: return QStringLiteral("tar.bz2");
    case COMPRESSION_GZIP: return QStringLiteral("tar.gz");
    }
    return QString();
}

QString cArchiveManager::ArchiveName(QString path, eCompressionType type)
{
    const QString extension = GetFileExtension(type);
    const QString suffix = QFileInfo(path).completeSuffix();
    if (suffix != extension)
    {
        path.chop(suffix.length());
        if (!path.endsWith('.'))
            path += '.';
        path += extension;
    }
    path.replace('\\', '/');
    return path;
}

unsigned cArchiveManager::GetArchiveFileType(QString path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return kTypeRegular;
    if (info.isSymLink())
        return kTypeLink;
    if (info.isDir())
        return kTypeFolder;
    return kTypeRegular;
}

unsigned cArchiveManager::GetArchivePermissions(QString path)
{
    const QFile::Permissions p = QFileInfo(path).permissions();
    unsigned mode = 0;
    mode |= p.testFlag(QFile::ReadUser) ? 0400 : 0;
    mode |= p.testFlag(QFile::WriteUser) ? 0200 : 0;
    mode |= p.testFlag(QFile::ExeUser) ? 0100 : 0;
    mode |= p.testFlag(QFile::ReadGroup) ? 040 : 0;
    mode |= p.testFlag(QFile::WriteGroup) ? 020 : 0;
    mode |= p.testFlag(QFile::ExeGroup) ? 010 : 0;
    mode |= p.testFlag(QFile::ReadOther) ? 04 : 0;
    mode |= p.testFlag(QFile::WriteOther) ? 02 : 0;
    mode |= p.testFlag(QFile::ExeOther) ? 01 : 0;
    return mode;
}

QStringList cArchiveManager::ListDirectoryRecursively(QString folder, qint64& totalBytes)
{
    QStringList paths;
    totalBytes = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        paths << it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isFile())
            totalBytes += info.size();
    }
    return paths;
}

QStringList cArchiveManager::MakePathsRelative(const QStringList& paths, QString baseFolder)
{
    if (!baseFolder.endsWith('/'))
        baseFolder += '/';
    QStringList relative;
    for (const QString& path : paths)
        relative << (path.startsWith(baseFolder) ? path.mid(baseFolder.length()) : path);
    return relative;
}

bool cArchiveManager::Extract(QString archivePath, QString outputFolder)
{
    // Entries are joined to the output folder; the process's working folder is never changed,
    // so other threads can go on relying on it.
    QDir output(outputFolder);
    if (!output.exists() && !QDir().mkpath(outputFolder))
    {
        LogError(JX_HERE, "Could not make output directory %s", qPrintable(output.absolutePath()));
        return false;
    }
    const QString root = QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath());

    archive* reader = CreateReader(archivePath);
    if (reader == nullptr)
        return false;
    archive* writer = archive_write_disk_new();
    archive_write_disk_set_options(writer, kExtractFlags);
    archive_write_disk_set_standard_lookup(writer);

    bool result = true;
    for (;;)
    {
        archive_entry* entry = nullptr;
        int r = archive_read_next_header(reader, &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_OK)
            LogError(JX_HERE, "Error reading header: %s", archive_error_string(reader));
        if (r < ARCHIVE_WARN)
        {
            LogError(JX_HERE, "Fatal error");
            result = false;
            break;
        }

        const QString name = QString::fromLocal8Bit(archive_entry_pathname(entry));
        bool safe = CheckEntry(root, name);
        if (safe && !IsPlainEntry(entry))
        {
            LogError(JX_HERE, "Refusing archive entry that is neither a file nor a folder: %s", qPrintable(name));
            safe = false;
        }
        if (!safe)
        {
            LogError(JX_HERE, "Fatal error");
            result = false;
            break;
        }
        archive_entry_set_pathname(entry, QFile::encodeName(root + '/' + name).constData());
        // No set-id or sticky bits and nothing writable by others, whatever the packer had.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & kAllowedPermissions);

        r = archive_write_header(writer, entry);
        if (r < ARCHIVE_OK)
            LogError(JX_HERE, "%s", archive_error_string(writer));
        if (r < ARCHIVE_WARN || !CopyEntryData(reader, writer))
        {
            LogError(JX_HERE, "Fatal error");
            result = false;
            break;
        }
        r = archive_write_finish_entry(writer);
        if (r < ARCHIVE_OK)
            LogError(JX_HERE, "%s", archive_error_string(writer));
        if (r < ARCHIVE_WARN)
        {
            LogError(JX_HERE, "Fatal error");
            result = false;
            break;
        }
    }
    archive_write_close(writer);
    archive_write_free(writer);
    archive_read_close(reader);
    archive_read_free(reader);
    return result;
}

QStringList cArchiveManager::GetFileList(QString archivePath)
{
    QStringList names;
    archive* reader = CreateReader(archivePath);
    if (reader == nullptr)
        return names;
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK)
    {
        names << QString::fromLocal8Bit(archive_entry_pathname(entry));
        archive_read_data_skip(reader);
    }
    if (archive_read_free(reader) != ARCHIVE_OK)
        LogError(JX_HERE, "Could not release tar file %s", qPrintable(archivePath));
    return names;
}

bool cArchiveManager::Archive(const QStringList& inputPaths, qint64 totalBytes, const QStringList& archivePaths,
                              QString archiveFile, eCompressionType type, cArchiveProgressListener* listener)
{
    if (inputPaths.size() != archivePaths.size())
    {
        LogError(JX_HERE, "InputFilePathList count %d does not match ArchiveFilePathList count %d",
                 static_cast<int>(inputPaths.size()), static_cast<int>(archivePaths.size()));
        return false;
    }
    archive* writer = CreateWriter(archiveFile, type);
    if (writer == nullptr)
    {
        if (listener != nullptr)
            listener->ArchiveFinished();
        return false;
    }
    if (listener != nullptr)
        listener->ArchiveProgress(0, totalBytes);

    bool result = true;
    qint64 bytesDone = 0;
    for (int i = 0; i < inputPaths.size(); ++i)
    {
        const QString& input = inputPaths[i];
        const QString& name = archivePaths[i];
        if (name.length() > MAXIMUM_PATH_LENGTH)
        {
            LogError(JX_HERE, "Path too long '%s'", qPrintable(name));
            result = false;
        }
        archive_entry* entry = CreateEntry(input, name);
        const int r = archive_write_header(writer, entry);
        if (r != ARCHIVE_OK)
        {
            LogError(JX_HERE, "Error %d writing archive header", r);
            result = false;
        }
        const unsigned fileType = GetArchiveFileType(input);
        if (fileType == kTypeRegular && !WriteFileData(writer, input, bytesDone, totalBytes, listener))
            result = false;
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    if (listener != nullptr)
        listener->ArchiveFinished();
    return result;
}

bool cArchiveManager::ArchiveDirectory(QString sourceFolder, QString archiveFile, eCompressionType type,
                                       cArchiveProgressListener* listener)
{
    const QString source = QDir::cleanPath(QFileInfo(sourceFolder).absoluteFilePath());
    if (!QFileInfo(source).isDir())
    {
        LogError(JX_HERE, "Input directory %s does not exist", qPrintable(source));
        return false;
    }
    qint64 totalBytes = 0;
    const QStringList paths = ListDirectoryRecursively(source, totalBytes);
    const QStringList names = MakePathsRelative(paths, QFileInfo(source).absolutePath());

    const QString destinationFolder = QFileInfo(archiveFile).absolutePath();
    if (!QDir(destinationFolder).exists() && !QDir().mkpath(destinationFolder))
    {
        LogError(JX_HERE, "Archive destination doesn't exist. Failed to created it");
        return false;
    }
    return Archive(paths, totalBytes, names, ArchiveName(archiveFile, type), type, listener);
}

bool cArchiveManager::ArchiveFile(QString filePath, eCompressionType type)
{
    const QString archivePath = ArchiveName(filePath, type);
    // Packing a file into itself would truncate it before it is read.
    if (QFileInfo(archivePath).absoluteFilePath() == QFileInfo(filePath).absoluteFilePath())
    {
        LogError(JX_HERE, "Archive of %s would overwrite the file itself", qPrintable(filePath));
        return false;
    }
    // Written beside the final name and renamed when whole, so that a failed or interrupted
    // pack never leaves a damaged archive that a reader would take in place of the file.
    const QString partPath = archivePath + QStringLiteral(".part");
    archive* writer = CreateWriter(partPath, type);
    if (writer == nullptr)
        return false;
    bool result = true;
    const QString name = QFileInfo(filePath).fileName();
    if (name.length() > MAXIMUM_PATH_LENGTH)
    {
        LogError(JX_HERE, "Path too long '%s'", qPrintable(name));
        result = false;
    }
    archive_entry* entry = CreateEntry(filePath, name);
    const int r = archive_write_header(writer, entry);
    if (r != ARCHIVE_OK)
    {
        LogError(JX_HERE, "Error %d writing archive header", r);
        result = false;
    }
    qint64 bytesDone = 0;
    if (!WriteFileData(writer, filePath, bytesDone, 0, nullptr))
        result = false;
    archive_entry_free(entry);
    // Closing writes the last blocks and the compressor's trailer: a full disk shows here.
    if (archive_write_close(writer) != ARCHIVE_OK)
    {
        LogError(JX_HERE, "Could not create archive %s: %s", qPrintable(archivePath), archive_error_string(writer));
        result = false;
    }
    archive_write_free(writer);
    if (result)
    {
        QFile::remove(archivePath);
        if (!QFile::rename(partPath, archivePath))
        {
            LogError(JX_HERE, "Could not create archive %s", qPrintable(archivePath));
            result = false;
        }
    }
    if (!result)
        QFile::remove(partPath);
    return result;
}
