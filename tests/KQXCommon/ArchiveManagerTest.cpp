#include "KQXCommon/ArchiveManager.h"
#include "KQXCommon/DiskUtilities.h"
#include "support/LogCapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class cRecordingListener : public cArchiveProgressListener
{
public:
    void ArchiveProgress(qint64 done, qint64 total) override { mProgress.push_back({done, total}); }
    void ArchiveFinished() override { ++mFinished; }
    std::vector<std::pair<qint64, qint64>> mProgress;
    int mFinished = 0;
};

// One entry of a hand-made archive: a file with content, or a symbolic link.
struct sRawEntry
{
    QString mName;
    QByteArray mContent;
    QString mLinkTarget;
    QString mHardlinkTarget;
    int mMode = 0644;
    int mOwner = -1;
};

sRawEntry File(const QString& name, const QByteArray& content, int mode = 0644, int owner = -1)
{
    sRawEntry e;
    e.mName = name;
    e.mContent = content;
    e.mMode = mode;
    e.mOwner = owner;
    return e;
}

sRawEntry HardLink(const QString& name, const QString& target)
{
    sRawEntry e;
    e.mName = name;
    e.mHardlinkTarget = target;
    return e;
}

sRawEntry Link(const QString& name, const QString& target)
{
    sRawEntry e;
    e.mName = name;
    e.mLinkTarget = target;
    return e;
}

void WriteRawArchive(const QString& path, const std::vector<sRawEntry>& entries)
{
    archive* writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_pax_restricted(writer);
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const sRawEntry& raw : entries)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, raw.mName.toLocal8Bit().constData());
        archive_entry_set_mtime(entry, 1500000000, 0);
        if (raw.mOwner >= 0)
        {
            archive_entry_set_uid(entry, raw.mOwner);
            archive_entry_set_gid(entry, raw.mOwner);
            archive_entry_set_uname(entry, "stranger");
            archive_entry_set_gname(entry, "strangers");
        }
        if (!raw.mHardlinkTarget.isEmpty())
        {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_hardlink(entry, raw.mHardlinkTarget.toLocal8Bit().constData());
            archive_write_header(writer, entry);
        }
        else if (!raw.mLinkTarget.isEmpty())
        {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, raw.mLinkTarget.toLocal8Bit().constData());
            archive_write_header(writer, entry);
        }
        else
        {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, raw.mMode);
            archive_entry_set_size(entry, raw.mContent.size());
            archive_write_header(writer, entry);
            archive_write_data(writer, raw.mContent.constData(), raw.mContent.size());
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

class ArchiveManager : public ::testing::Test
{
protected:
    QString In(const QString& relative) const { return mDir.path() + "/" + relative; }
    QTemporaryDir mDir;
    cLogCapture mLog;
};
} // namespace

TEST_F(ArchiveManager, ShowFolderPacksAndUnpacksWithoutTouchingTheWorkingFolder)
{
    WriteFile(In("Work/Show/Version.dat"), "10");
    WriteFile(In("Work/Show/Scenes/Scene1.dat"), QByteArray(3000, 'S'));
    WriteFile(In("Work/Show/.hidden"), "x");
    const QString cwd = QDir::currentPath();

    cRecordingListener listener;
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(In("Work/Show"), In("Shows/Gala"), cArchiveManager::COMPRESSION_GZIP,
                                                  &listener));
    ASSERT_TRUE(QFileInfo::exists(In("Shows/Gala.tar.gz")));
    EXPECT_EQ(listener.mFinished, 1);
    EXPECT_EQ(listener.mProgress.front(), std::make_pair(qint64(0), qint64(3002)));
    EXPECT_EQ(listener.mProgress.back(), std::make_pair(qint64(3002), qint64(3002)));

    const QStringList names = cArchiveManager::GetFileList(In("Shows/Gala.tar.gz"));
    EXPECT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains("Show/Version.dat"));
    // The tar format marks the folder entry with a trailing "/".
    EXPECT_GE(names.indexOf("Show/Scenes/"), 0);
    EXPECT_LT(names.indexOf("Show/Scenes/"), names.indexOf("Show/Scenes/Scene1.dat"));

    ASSERT_TRUE(cArchiveManager::Extract(In("Shows/Gala.tar.gz"), In("T/deeper")));
    EXPECT_EQ(ReadFile(In("T/deeper/Show/Version.dat")), "10");
    EXPECT_EQ(ReadFile(In("T/deeper/Show/Scenes/Scene1.dat")), QByteArray(3000, 'S'));
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(ArchiveManager, ArchiveNameRule)
{
    const std::vector<std::pair<QString, QString>> gzip = {
        {"C:/x/Show", "C:/x/Show.tar.gz"},
        {"C:/x/Scene1.dat", "C:/x/Scene1.tar.gz"},
        {"C:/x/a.tar.gz", "C:/x/a.tar.gz"},
        {"C:\\x\\Scene2.dat", "C:/x/Scene2.tar.gz"},
        {"/x/Gala.v2.show", "/x/Gala.tar.gz"},
        {"/x/Trailing.", "/x/Trailing.tar.gz"},
    };
    for (const auto& c : gzip)
        EXPECT_EQ(cArchiveManager::ArchiveName(c.first, cArchiveManager::COMPRESSION_GZIP), c.second);
    EXPECT_EQ(cArchiveManager::ArchiveName("/x/Show", cArchiveManager::COMPRESSION_NONE), "/x/Show.tar");
    EXPECT_EQ(cArchiveManager::ArchiveName("/x/Show", cArchiveManager::COMPRESSION_BZIP2), "/x/Show.tar.bz2");
    EXPECT_EQ(cArchiveManager::GetFileExtension(static_cast<cArchiveManager::eCompressionType>(7)), "");
    EXPECT_EQ(cArchiveManager::MakePathsRelative({"/a/b/Show/x", "/a/b/Show", "/elsewhere"}, "/a/b"),
              (QStringList{"Show/x", "Show", "/elsewhere"}));
}

TEST_F(ArchiveManager, PackingFailures)
{
    WriteFile(In("a"), "a");
    EXPECT_FALSE(cArchiveManager::Archive({In("a"), In("a"), In("a")}, 3, {"a", "b"}, In("out.tar.gz"),
                                          cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_TRUE(mLog.Contains("InputFilePathList count 3 does not match ArchiveFilePathList count 2"));
    EXPECT_FALSE(QFileInfo::exists(In("out.tar.gz")));

    const QString longName(1024, 'n');
    EXPECT_FALSE(cArchiveManager::Archive({In("a")}, 1, {longName}, In("long.tar.gz"), cArchiveManager::COMPRESSION_GZIP,
                                          nullptr));
    EXPECT_TRUE(mLog.Contains("Path too long 'nnnnnnnnnnnnnnnn")); // the report itself is cut at 511 characters
    EXPECT_TRUE(QFileInfo::exists(In("long.tar.gz")));

    // A missing input is reported; the other entries are still packed.
    EXPECT_FALSE(cArchiveManager::Archive({In("missing"), In("a")}, 1, {"missing", "a"}, In("partial.tar.gz"),
                                          cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_TRUE(mLog.Contains("Could not open file "));
    EXPECT_TRUE(cArchiveManager::GetFileList(In("partial.tar.gz")).contains("a"));

    EXPECT_FALSE(cArchiveManager::ArchiveDirectory(In("NoSuchShow"), In("x"), cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_TRUE(mLog.Contains("Input directory " + In("NoSuchShow").toStdString() + " does not exist"));

    // No entries: an empty archive and a finished listener.
    cRecordingListener listener;
    EXPECT_TRUE(cArchiveManager::Archive({}, 0, {}, In("empty.tar.gz"), cArchiveManager::COMPRESSION_GZIP, &listener));
    EXPECT_EQ(listener.mFinished, 1);
    EXPECT_TRUE(cArchiveManager::GetFileList(In("empty.tar.gz")).isEmpty());
}

TEST_F(ArchiveManager, LargeFileGoesInChunksOf8192)
{
    QByteArray content(20000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    WriteFile(In("big.dat"), content);
    cRecordingListener listener;
    ASSERT_TRUE(cArchiveManager::Archive({In("big.dat")}, 20000, {"big.dat"}, In("big.tar.bz2"),
                                         cArchiveManager::COMPRESSION_BZIP2, &listener));
    const std::vector<std::pair<qint64, qint64>> expected = {{0, 20000}, {8192, 20000}, {16384, 20000}, {20000, 20000}};
    EXPECT_EQ(listener.mProgress, expected);
    EXPECT_EQ(listener.mFinished, 1);
    ASSERT_TRUE(cArchiveManager::Extract(In("big.tar.bz2"), In("out")));
    EXPECT_EQ(ReadFile(In("out/big.dat")), content);
}

TEST_F(ArchiveManager, SingleFileArchiveBesideIt)
{
    WriteFile(In("Scenes/Scene1.dat"), "scene");
    cArchiveManager::ArchiveFile(In("Scenes/Scene1.dat"), cArchiveManager::COMPRESSION_GZIP);
    EXPECT_EQ(cArchiveManager::GetFileList(In("Scenes/Scene1.tar.gz")), QStringList{"Scene1.dat"});

    // A file that already carries the extension is not packed into itself.
    WriteFile(In("Scenes/Old.tar.gz"), "keep me");
    cArchiveManager::ArchiveFile(In("Scenes/Old.tar.gz"), cArchiveManager::COMPRESSION_GZIP);
    EXPECT_EQ(ReadFile(In("Scenes/Old.tar.gz")), "keep me");
    EXPECT_TRUE(mLog.Contains("would overwrite the file itself"));
}

TEST_F(ArchiveManager, ExtractRestoresModeAndTimeButNotOwner)
{
    WriteRawArchive(In("raw.tar.gz"), {File("run.sh", "#!/bin/sh\n", 0750, 4321)});
    ASSERT_TRUE(cArchiveManager::Extract(In("raw.tar.gz"), In("out")));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(In("out/run.sh")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    EXPECT_EQ(info.st_mtime, 1500000000);
    EXPECT_EQ(info.st_uid, geteuid());
}

TEST_F(ArchiveManager, MissingArchive)
{
    const QString cwd = QDir::currentPath();
    EXPECT_FALSE(cArchiveManager::Extract(In("none.tar.gz"), In("out")));
    EXPECT_TRUE(mLog.Contains("Could not open tar file " + In("none.tar.gz").toStdString()));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(cArchiveManager::GetFileList(In("none.tar.gz")).isEmpty());
}

TEST_F(ArchiveManager, HostileArchivesWriteNothingOutsideTheOutputFolder)
{
    const QString outside = In("outside");
    QDir().mkpath(outside);
    WriteFile(In("outside/victim"), "victim");
    const std::vector<std::pair<const char*, std::vector<sRawEntry>>> cases = {
        {"dot-dot", {File("good.txt", "ok"), File("../outside/evil.txt", "evil")}},
        {"nested dot-dot", {File("good.txt", "ok"), File("a/../../outside/evil.txt", "evil")}},
        {"absolute", {File("good.txt", "ok"), File(outside + "/evil.txt", "evil")}},
        {"through a link", {File("good.txt", "ok"), Link("escape", outside), File("escape/evil.txt", "evil")}},
        {"hard link out", {File("good.txt", "ok"), HardLink("hl", "../outside/victim")}},
        {"through a relative link", {File("good.txt", "ok"), Link("up", "../outside"), File("up/evil.txt", "evil")}},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const QString archive = In(QString("hostile%1.tar.gz").arg(n));
        const QString output = In(QString("out%1").arg(n++));
        WriteRawArchive(archive, c.second);
        mLog.Clear();
        EXPECT_FALSE(cArchiveManager::Extract(archive, output)) << c.first;
        EXPECT_TRUE(mLog.Contains("Fatal error")) << c.first;
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"victim"})
            << c.first;
        EXPECT_FALSE(QFileInfo::exists(output + "/hl")) << c.first;
        EXPECT_EQ(ReadFile(output + "/good.txt"), "ok") << c.first; // what came before stays
    }

    // A file entry over a link entry of the same name replaces the link instead of writing
    // through it.
    WriteRawArchive(In("relink.tar.gz"), {Link("target", outside + "/victim"), File("target", "evil")});
    EXPECT_TRUE(cArchiveManager::Extract(In("relink.tar.gz"), In("relink")));
    EXPECT_EQ(ReadFile(outside + "/victim"), "victim");
    EXPECT_EQ(ReadFile(In("relink/target")), "evil");
    EXPECT_FALSE(QFileInfo(In("relink/target")).isSymLink());
}

TEST_F(ArchiveManager, RemovalLeavesLinkTargetsAndTakesEmptyParents)
{
    WriteFile(In("R/keep.txt"), "r");
    WriteFile(In("R/Tmp/TempShow/Show/Version.dat"), "10");
    WriteFile(In("R/Tmp/TempShow/Show/Scenes/.hidden"), "h");
    WriteFile(In("Target/precious.txt"), "precious");
    ASSERT_TRUE(QFile::link(In("Target"), In("R/Tmp/TempShow/Show/Scenes/link")));
    ASSERT_TRUE(QFile::link(In("Target/precious.txt"), In("R/Tmp/TempShow/Show/filelink")));

    RecursivelyRemoveDirectory(In("R/Tmp/TempShow/Show"));
    EXPECT_FALSE(QFileInfo::exists(In("R/Tmp")));
    EXPECT_TRUE(QFileInfo::exists(In("R/keep.txt")));
    EXPECT_EQ(ReadFile(In("Target/precious.txt")), "precious");

    // A link given as the folder itself goes as a link.
    ASSERT_TRUE(QFile::link(In("Target"), In("DirLink")));
    RecursivelyRemoveDirectory(In("DirLink"));
    EXPECT_FALSE(QFileInfo(In("DirLink")).isSymLink());
    EXPECT_EQ(ReadFile(In("Target/precious.txt")), "precious");
}

TEST_F(ArchiveManager, RemovalReportsWhatCannotBeDeleted)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may delete anything";
    WriteFile(In("R/Locked/stuck.txt"), "s");
    WriteFile(In("R/free.txt"), "f");
    QFile::setPermissions(In("R/Locked"), QFile::ReadOwner | QFile::ExeOwner);
    RecursivelyRemoveDirectory(In("R"));
    QFile::setPermissions(In("R/Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(mLog.Contains("Unable to remove file: " + In("R/Locked/stuck.txt").toStdString()));
    EXPECT_TRUE(mLog.Contains("Unable to remove directory: "));
    EXPECT_FALSE(QFileInfo::exists(In("R/free.txt")));
    EXPECT_TRUE(QFileInfo::exists(In("R/Locked/stuck.txt")));
}

TEST_F(ArchiveManager, AvailableDiskSpace)
{
    EXPECT_GT(GetAvailableDiskSpace(mDir.path()), 0);
    EXPECT_GT(GetAvailableDiskSpace(In("not/yet/made")), 0); // answered by the nearest existing parent
    SyncFileSystem();
}
